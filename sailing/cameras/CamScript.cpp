/*
 * Turns one finger's movement into yaw x and pitch y, then rebuilds the camera's rotation and
 * position from them. Without such a movement it returns early, and the camera stays where it was.
 */
#include "sailing/cameras/CamScript.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/cameras/cameraKit.h"

namespace game {

void CamScript::LateUpdate() {
    if (followPlayer && (!target || !target->activeInHierarchy())) target = playerBoat(world());
    if (!target) return;
    auto& w = world();
    const auto& t = w.input.touches();
    const float middle = float(w.screen.width / 2);
    auto orbits = [&](const platform::Touch& f) { return f.x > middle && f.phase == platform::Touch::Phase::Moved; };
    const platform::Touch* f = nullptr;
    if (t.size() == 1 && orbits(t[0])) {
        w.log.info("Orbiting! 1 touch");
        f = &t[0];
    } else if (t.size() == 2) {
        // The first touch that qualifies orbits, so a finger resting on the left half does not
        // block the other.
        f = orbits(t[0]) ? &t[0] : orbits(t[1]) ? &t[1] : nullptr;
    }
    if (!f) return;
    // A dx of 10 at xSpeed 60 adds 10 * 60 * 0.02 = 12 degrees.
    x += f->dx * xSpeed * 0.02f;
    y -= f->dy * ySpeed * 0.02f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const platform::Quat r = platform::Quat::euler(y, x, 0);
    transform().setRotation(r);
    transform().setPosition(r.rotate({0, 0, -distance}) + target->transform.position());
}

}  // namespace game
