/*
 * Holds the orbit as yaw x, pitch y and distance. Touches change these three, and Update then
 * rebuilds the camera's rotation and position from them. The slider and StartDelay only write
 * values, which show at the next Update that gets past the touch checks.
 */
#include "sailing/cameras/CameraMovee1.h"

#include <algorithm>

#include "common/keys.h"
#include "platform/core/render.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/cameras/cameraKit.h"

namespace game {

using platform::Touch;
using platform::Vec3;

void CameraMovee1::Start() {
    const Vec3 e = transform().eulerAngles();
    // Yaw is the Euler y but is kept in x, since sideways finger movement drives it.
    x = e.y;
    y = e.x;
    startRoutine(StartDelay());
}

platform::Routine CameraMovee1::StartDelay() {
    co_await wait(0.3);
    if (!isGarage) target = playerBoat(world());
    x = newXValue;
}

void CameraMovee1::OnValueChanged(float newValue) {
    // A slider value of 0 gives 12, 0.5 gives 18 and 1 gives 24.
    distance = std::clamp(12 + 12 * newValue, kMinDistance, kMaxDistance);
}

void CameraMovee1::Update() {
    auto& w = world();
    const auto& in = w.input;
    if (in.pointerOverUI || keys::get(w.store, keys::customize) == 1) return;
    const int n = in.touchCount();
    if (n < 2) pinching_ = false;
    if (n == 0) {
        tinut = 0;
        return;
    }
    ++tinut;
    // The first nine frames of a touch do nothing, so a short tap does not turn the camera.
    if (!canDrag || !target || !object().get<platform::Camera>() || tinut < 10) return;
    const auto& t = in.touches();
    if (n == 1 && t[0].phase == Touch::Phase::Moved) {
        touch = t[0];
        x += t[0].dx * xSpeed * 0.02f;
        y -= t[0].dy * ySpeed * 0.02f;
    }
    if (n >= 2 && (t[0].phase == Touch::Phase::Moved || t[1].phase == Touch::Phase::Moved)) {
        curDist = std::hypot(t[0].x - t[1].x, t[0].y - t[1].y);
        // This length has no sign, so the comparison of curDist with lastDist below decides
        // between nearer and farther. Two fingers moving alike give 0 and no zoom.
        const float d = std::hypot(t[0].dx - t[1].dx, t[0].dy - t[1].dy);
        // A new two-finger gesture starts from its own spacing, not the last gesture's.
        if (pinching_) distance += (curDist > lastDist ? 1 : -1) * d * pinchSpeed / 10;
        distance = std::clamp(distance, kMinDistance, kMaxDistance);
        lastDist = curDist;
        pinching_ = true;
    }
    if (n == 2) {
        x += in.getAxis("Mouse X") * xSpeed;
        y -= in.getAxis("Mouse Y") * ySpeed;
    }
    y = ClampAngle(y, float(yMinLimit), float(yMaxLimit));
    x = ClampAngle(x, float(xLimMin), float(xLimMax));
    const platform::Quat r = platform::Quat::euler(y, x, 0);
    const Vec3 goal = r.rotate({0, 0, -distance}) + target->transform.position() + Vec3{0, yOffset, 0};
    const Vec3 at = transform().position();
    // cameraSpeed is a whole number, so the clamp gives 0 or 1: the default 4 puts the camera
    // right on the goal, and 0 holds its position.
    transform().setPosition(at + (goal - at) * float(std::clamp(cameraSpeed, 0, 1)));
    transform().setRotation(r);
}

}  // namespace game
