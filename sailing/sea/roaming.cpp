/*
 * Keeps an object wandering: CheckLoop restarts itself and launches MoveIt unless inMove says a
 * move is already waiting. The derived class supplies MoveNow, which runs after the idle time.
 */
#include "sailing/sea/roaming.h"

#include "platform/core/world.h"

namespace game {

void Roaming::OnEnable() {
    startRoutine(MoveItFirst());
    startRoutine(CheckLoop());
}

platform::Routine Roaming::MoveItFirst() {
    inMove = true;
    co_await wait(0.01);
    MoveNow();
    inMove = false;
}

platform::Routine Roaming::CheckLoop() {
    co_await wait(1.5);
    // inMove covers the idle wait, not the journey, so a new destination can be sent while the
    // agent still travels.
    if (!inMove) startRoutine(MoveIt());
    startRoutine(CheckLoop());
}

platform::Routine Roaming::MoveIt() {
    inMove = true;
    co_await wait(world().random.range(idleMin_, idleMax_));
    MoveNow();
    inMove = false;
}

platform::Vec3 Roaming::destinationNear(platform::World& world, const platform::Vec3& centre) {
    const int a = world.random.range(-70, 80);
    const int b = world.random.range(-70, 80);
    return centre + platform::Vec3{float(a), 2, float(b)};
}

void Roaming::sendTo(const platform::Vec3& t) {
    target = t;
    if (agent) agent->setDestination(t);
}

}  // namespace game
