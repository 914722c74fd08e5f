#pragma once

// What the dolphins and the background boats share: a first move just after the component is
// enabled, a check every 1.5 s that starts the next move when none waits, and a move that idles
// and then sends the navigation agent to a fresh destination near a centre.

#include "platform/core/math.h"
#include "platform/sim/navigation.h"
#include "platform/core/object.h"

namespace game {

class Roaming : public platform::Component {
 public:
    platform::NavMeshAgent* agent = nullptr;
    bool inMove = false;
    platform::Vec3 target;  // the last destination sent

    void OnEnable() override;
    platform::Routine MoveItFirst();
    platform::Routine MoveIt();
    platform::Routine CheckLoop();

    // The destination near a centre: whole-unit offsets of -70..79 in x and z, 2 units up.
    static platform::Vec3 destinationNear(platform::World& world, const platform::Vec3& centre);

 protected:
    Roaming(float idleMin, float idleMax) : idleMin_(idleMin), idleMax_(idleMax) {}
    virtual void MoveNow() = 0;
    void sendTo(const platform::Vec3& t);

 private:
    float idleMin_, idleMax_;
};

}  // namespace game
