/*
 * Closes a fraction of the remaining way to currentView each frame; ChangeCam only swaps that
 * goal, so a press in mid-glide bends the path without a jump.
 */
#include "sailing/cameras/CameraCMove.h"

#include <algorithm>

#include "platform/core/world.h"
#include "sailing/cameras/cameraKit.h"

namespace game {

void CameraCMove::Start() {
    camid = 0;
    currentView = view(0);
}

void CameraCMove::OnEnable() {
    if (viewsbutton) viewsbutton->setActive(true);
}

void CameraCMove::OnDisable() {
    // The button may already be destroyed when this camera is switched off.
    if (viewsbutton && !viewsbutton->destroyed()) viewsbutton->setActive(false);
}

void CameraCMove::ChangeCam() {
    if (camid < 0 || camid > 7) return;
    camid = (camid + 1) % 8;
    currentView = view(camid);
}

void CameraCMove::LateUpdate() {
    if (!currentView) return;
    // The clamp prevents overshooting: at speed 2 a frame of 0.6 s gives 1.2, cut to 1, which
    // lands on the view.
    const float t = std::clamp(float(world().time.deltaTime) * transitionSpeed, 0.0f, 1.0f);
    const platform::Vec3 at = transform().position();
    transform().setPosition(at + (currentView->transform.position() - at) * t);
    const platform::Vec3 a = transform().eulerAngles(), b = currentView->transform.eulerAngles();
    transform().setEulerAngles({lerpAngle(a.x, b.x, t), lerpAngle(a.y, b.y, t), lerpAngle(a.z, b.z, t)});
}

}  // namespace game
