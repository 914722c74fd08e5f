/*
 * Places the camera at an offset from its target, then turns it. Position comes first because the
 * look angles are computed from it.
 */
#include "sailing/CamOrbit.h"

#include "sailing/cameraKit.h"

namespace game {

void CamOrbit::Update() {
    if (!target) return;
    const platform::Transform& t = target->transform;
    transform().setPosition(offsetPositionSpace == Space::Self ? t.transformPoint(offsetPosition)
                                                               : t.position() + offsetPosition);
    if (lookAt)
        transform().setEulerAngles(lookAngles(transform().position(), t.position()));
    else
        transform().setRotation(t.rotation());
}

}  // namespace game
