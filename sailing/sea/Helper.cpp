/*
 * Turns an arrow toward the marker that the stored number cursa selects, refreshed every tenth of
 * a second by a routine that restarts itself. A number of zero or less hides the arrow.
 */
#include "sailing/sea/Helper.h"

#include <cmath>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/quest/questRules.h"
#include "sailing/sea/seaKit.h"

namespace game {

platform::Vec3 arrowAngles(const platform::Vec3& p) {
    return {0, 180, arrowRoll(p)};  // the same bearing as the quest's arrow
}

void Helper::Start() {
    player = playerBoat(world());
    startRoutine(HelperZone());
}

void Helper::point() {
    const int32_t cursa = keys::get(world().store, keys::cursa);
    if (cursa <= 0) {
        setActive(arroww, false);
        return;
    }
    setActive(arroww, true);
    // Looks the boat up again on each pass until one is found.
    if (!player) player = playerBoat(world());
    // Numbers 1..15 map to d[0]..d[14]; above 15 the arrow stays visible but is not turned.
    platform::Object* marker = cursa <= 15 ? d[size_t(cursa - 1)] : nullptr;
    if (!marker || !player || !arrow) return;
    const platform::Vec3 p = player->transform.inverseTransformPoint(marker->transform.position());
    arrow->transform.setLocalEulerAngles(arrowAngles(p));
}

platform::Routine Helper::HelperZone() {
    co_await wait(0.1);
    point();
    startRoutine(HelperZone());
}

}  // namespace game
