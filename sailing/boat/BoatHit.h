#pragma once

// Two small effects of a collision: BoatHit puts a copy of its explosion where the hull was
// struck, facing out of the surface, for 1.5 s; CollisionEffect plays its particle system.

#include "platform/sim/physics.h"
#include "platform/core/render.h"

namespace game {

class BoatHit : public platform::Component {
 public:
    platform::Object* explosion = nullptr;  // the template

    void OnCollisionEnter(platform::Collision& collision) override;
};

class CollisionEffect : public platform::Component {
 public:
    platform::ParticleSystem* effect = nullptr;

    void OnCollisionEnter(platform::Collision&) override {
        if (effect) effect->play();
    }
};

// The rotation that turns `from` onto `to` (unit vectors).
platform::Quat fromToRotation(const platform::Vec3& from, const platform::Vec3& to);

}  // namespace game
