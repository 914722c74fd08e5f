#include "sailing/sea/bobbing.h"

#include <cmath>

#include "platform/core/world.h"

namespace game {

void Bobbing::Start() { x = transform().position().y; }

// Hiding the prop ended its routine: showing it again starts it afresh (one copy, as the
// component may also have been only disabled, which leaves a routine running).
void Bobbing::OnEnable() {
    stopAllRoutines();
    startRoutine(delayed_ ? ShakeIt1() : ShakeIt());
}

void Bobbing::SetTransformX(float n) {
    platform::Vec3 p = transform().position();
    transform().setPosition({p.x, n, p.z});
}

platform::Routine Bobbing::ShakeIt1() {
    co_await wait(1);
    startRoutine(ShakeIt());
}

// One routine for the prop's life: each pass waits and moves once, as a fresh copy started after
// every move would, without making a new routine every frame.
platform::Routine Bobbing::ShakeIt() {
    for (;;) {
        co_await wait(0.01);
        SetTransformX(x + amount * float(std::sin(world().time.time * speed)));
    }
}

}  // namespace game
