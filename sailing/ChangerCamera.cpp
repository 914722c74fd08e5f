/*
 * A press reads the stored boat number afresh and steps that boat's cameras: vapor 3 picks v[2]. A
 * number outside 1..14 or an unbound group just clicks.
 */
#include "sailing/ChangerCamera.h"

#include "common/keys.h"
#include "platform/world.h"
#include "sailing/cameraCycle.h"
#include "sailing/seaKit.h"

namespace game {

void ChangerCamera::Start() {
    source = object().get<platform::AudioSource>();
    i = 0;
    int2 = 1;
}

void ChangerCamera::ChangeCamera() {
    sea::oneShot(source, click);
    const int32_t vapor = keys::get(world().store, keys::vapor);
    platform::Object* group = vapor >= 1 && vapor <= 14 ? v[size_t(vapor - 1)] : nullptr;
    if (group) stepCameraChild(*group, i, int2, number);
}

}  // namespace game
