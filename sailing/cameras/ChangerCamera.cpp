/*
 * Picks the stored boat's group and leaves the stepping to CameraButton::press.
 */
#include "sailing/cameras/ChangerCamera.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

void ChangerCamera::ChangeCamera() {
    const int32_t vapor = keys::get(world().store, keys::vapor);
    // Boat 1 uses v[0].
    press(vapor >= 1 && vapor <= 14 ? v[size_t(vapor - 1)] : nullptr);
}

}  // namespace game
