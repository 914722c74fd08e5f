/*
 * Spawns a short-lived particle object at the first contact point of a collision, its up axis
 * turned onto the contact normal. A helper component on it removes it again.
 */
#include "sailing/boat/BoatHit.h"

#include <cmath>

#include "platform/core/world.h"

namespace game {

namespace {
// Removes its object after a while.
class DestroyAfter : public platform::Component {
 public:
    explicit DestroyAfter(double s) : seconds(s) {}
    void Start() override { startRoutine(Expire()); }

 private:
    platform::Routine Expire() {
        co_await wait(seconds);
        world().destroy(object());
    }
    double seconds;
};
}  // namespace

platform::Quat fromToRotation(const platform::Vec3& from, const platform::Vec3& to) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float d = std::clamp(platform::Vec3::dot(from, to), -1.0f, 1.0f);
    platform::Vec3 axis = platform::Vec3::cross(from, to);
    // Parallel vectors give no usable cross product. Equal ones need no turn; opposite ones take a
    // perpendicular axis, so (0,1,0) onto (0,-1,0) turns 180 degrees about (0,0,-1).
    if (axis.length() < 1e-6f) {
        if (d > 0) return {};
        axis = std::fabs(from.x) < 0.9f ? platform::Vec3::cross(from, {1, 0, 0}) : platform::Vec3::cross(from, {0, 0, 1});
    }
    return platform::Quat::axisAngle(axis, std::acos(d) * 180.0f / 3.14159265358979f);
}

void BoatHit::OnCollisionEnter(platform::Collision& collision) {
    if (!explosion || collision.contacts.empty()) return;
    const platform::ContactPoint& c = collision.contacts.front();
    platform::Object& copy = world().createObject(explosion->name());
    copy.transform.setPosition(c.point);
    copy.transform.setRotation(fromToRotation({0, 1, 0}, c.normal));
    auto& fx = copy.add<platform::ParticleSystem>();
    if (auto* t = explosion->get<platform::ParticleSystem>()) fx.emissionRate = t->emissionRate;
    copy.add<DestroyAfter>(1.5);
}

}  // namespace game
