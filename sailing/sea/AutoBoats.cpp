#include "sailing/sea/AutoBoats.h"

#include <cmath>

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

void AutoBoats::Start() {
    agent = barca ? barca->get<platform::NavMeshAgent>() : nullptr;
    if (agent) cruise_ = agent->speed;
    player_ = playerBoat(world());
}

namespace {
// Where `other` lies from `self`, along self's heading (ahead) and across it (to starboard).
struct Bearing {
    float ahead, side;
};
Bearing bearing(const platform::Object& self, const platform::Object& other) {
    const platform::Vec3 d = other.transform.position() - self.transform.position();
    const platform::Vec3 f = self.transform.forward(), r = self.transform.right();
    return {d.x * f.x + d.z * f.z, d.x * r.x + d.z * r.z};
}
}  // namespace

void AutoBoats::Update() {
    if (!agent || !barca || !player_ || !player_->activeInHierarchy()) return;
    const Bearing seen = bearing(*barca, *player_);   // the player's boat from this one
    const Bearing mine = bearing(*player_, *barca);   // this one from the player's boat
    const bool playerAhead = seen.ahead > 0 && seen.ahead < kLookAhead && std::fabs(seen.side) < kLane;
    const bool inPlayersLane = mine.ahead > -kLane && mine.ahead < kLookAhead && std::fabs(mine.side) < kLane;
    agent->speed = playerAhead || inPlayersLane ? 0 : cruise_;
    if (!inPlayersLane) return;
    // Out of the lane sideways, to the side it already lies on (to the player's port when dead
    // ahead, as boats meeting head-on both turn to starboard), as far as the water goes.
    const float away = mine.side > 1 ? 1.0f : -1.0f;
    agent->move(player_->transform.right() * (away * cruise_ * float(world().time.deltaTime)));
}

void AutoBoats::MoveNow() {
    const int k = world().random.range(1, 7);
    pozitie = k;
    platform::Object* wp = k >= 1 && k <= 6 ? pos[size_t(k - 1)] : nullptr;
    const platform::Vec3 offset = destinationNear(world(), {});
    if (wp) sendTo(wp->transform.position() + offset);
}

}  // namespace game
