/*
 * Draws one of the waypoints and sends the boat to an offset from it; a draw whose waypoint is
 * unbound leaves the course alone.
 */
#include "sailing/AutoBoats.h"

#include "platform/world.h"

namespace game {

void AutoBoats::Start() { agent = barca ? barca->get<platform::NavMeshAgent>() : nullptr; }

void AutoBoats::MoveNow() {
    const int k = world().random.range(1, 7);
    pozitie = k;
    platform::Object* wp = k >= 1 && k <= 6 ? pos[size_t(k - 1)] : nullptr;
    const platform::Vec3 offset = destinationNear(world(), {});
    if (wp) sendTo(wp->transform.position() + offset);
}

}  // namespace game
