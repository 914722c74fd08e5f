/*
 * Places the camera from its target's transform each frame, then turns it.
 */
#include "sailing/cameras/CamOrbit.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/cameras/cameraKit.h"

namespace game {

void CamOrbit::Update() {
    // A target that is missing or switched off is looked up again, so the rig moves on to the boat
    // now active.
    if (followPlayer && (!target || !target->activeInHierarchy())) target = playerBoat(world());
    if (!target) return;
    const platform::Transform& t = target->transform;
    transform().setPosition(offsetPositionSpace == Space::Self ? t.transformPoint(offsetPosition)
                                                               : t.position() + offsetPosition);
    // The position comes first because lookAngles reads it.
    if (lookAt)
        transform().setEulerAngles(lookAngles(transform().position(), t.position()));
    else
        transform().setRotation(t.rotation());
}

}  // namespace game
