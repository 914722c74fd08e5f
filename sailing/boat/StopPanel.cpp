#include "sailing/boat/StopPanel.h"

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

bool boatHeld(platform::World& world) {
    bool held = false;
    world.forEachObject([&](platform::Object& o) {
        if (held || !o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (auto* p = dynamic_cast<StopPanel*>(c.get()); p && p->holdsBoat()) held = true;
    });
    return held;
}

void StopPanel::Awake() { registerRoutine("CanvasShow", &StopPanel::CanvasShow); }

void StopPanel::holdBoat(platform::Object* player) {
    holding = true;
    keys::set(world().store, keys::stopfinish, 1);
    if (auto* sc = shipOf(player)) sc->setOn(false);
    if (CanvasObject) CanvasObject->setEnabled(false);
}

void StopPanel::releaseBoat(platform::Object* player) {
    holding = false;
    if (boatHeld(world())) return;  // the other panel still holds it
    keys::set(world().store, keys::stopfinish, 0);
    if (auto* sc = shipOf(player)) sc->setOn(true);
    startRoutine("CanvasShow");
}

platform::Routine StopPanel::CanvasShow() {
    co_await wait(1);
    if (CanvasObject && !boatHeld(world())) CanvasObject->setEnabled(true);
}

}  // namespace game
