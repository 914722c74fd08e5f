#pragma once

// Rigid-body physics. Components describe bodies and shapes; the World's `physics` runs them in
// each fixed step, after every FixedUpdate:
//   1. the registered step controllers (ship controllers) in the order they registered,
//   2. one simulation step of the fixed time,
//   3. the collision-enter and trigger-enter callbacks found in that step, buffered, so game
//      code never runs inside the simulation.
//
// A `Rigidbody` moves its object: each step writes the body's pose into the object's transform,
// and a transform that game code changed between steps moves the body there (a teleport that
// keeps the velocities; `teleport` can also clear them). Colliders on the body's object and its
// descendants (without a body of their own) form its shape; a collider without a body is static
// and follows its object's transform if that moves. A trigger never pushes; it reports the
// colliders that begin to overlap it. An object that is inactive (or a disabled component) takes
// its bodies and colliders out of the simulation until it is active again.
//
// Sizes are in world units and ignore the objects' scale.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Physics;
class Rigidbody;
struct Handle;

class Collider : public Component {
 public:
    bool isTrigger = false;
    Vec3 center;  // offset of the shape in the object's local space
    float friction = 0.5f;
    float restitution = 0.2f;

    Rigidbody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

 private:
    friend class Physics;
    Rigidbody* body_ = nullptr;  // set while the collider is part of a body's shape
    bool registered_ = false;
};

class BoxCollider : public Collider {
 public:
    Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
    float radius = 0.5f;
};

// Static triangles (local space of the object).
class MeshCollider : public Collider {
 public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
};

// A height grid, static: `columns` x `rows` samples `cellSize` apart, row-major (row = z), its
// first sample at the object's position; heights are local y.
class HeightfieldCollider : public Collider {
 public:
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    std::vector<float> heights;
    float heightAt(float localX, float localZ) const;  // bilinear, clamped at the edges
};

class Rigidbody : public Component {
 public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    Vec3 inertiaTensor;  // principal moments; all 0 means computed from the shape

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& w);
    // Forces are summed over the step and applied by it.
    void addForce(const Vec3& f);
    void addForceAtPosition(const Vec3& f, const Vec3& worldPoint);
    void addTorque(const Vec3& t);
    void addRelativeTorque(const Vec3& t);  // local axes
    // Velocity of the body at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // Puts the body at a pose at once; velocities kept unless told otherwise.
    void teleport(const Vec3& position, const Quat& rotation, bool keepVelocity = true);
    Vec3 localInertia() const;  // principal moments in use

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

 private:
    friend class Physics;
    friend struct RigidbodyAccess;
    struct Handle* handle_ = nullptr;  // its place in the simulation while registered
    bool freezeRotation_ = false;
    bool registered_ = false;
    Vec3 pendingVelocity_, pendingAngular_;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points from the other object toward this one
    float separation = 0;
};

// What a collision-enter callback gets: the other side and the contacts of the first touch.
struct Collision {
    Object* gameObject = nullptr;  // the other object (its body's object, or the collider's)
    Collider* collider = nullptr;  // the other collider
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Object* object() const { return collider ? &collider->object() : nullptr; }
};

// Work run at the start of each physics step (the ship controllers).
class StepController {
 public:
    virtual ~StepController() = default;
    virtual void physicsStep(double dt) = 0;
};

class Physics {
 public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    // One fixed step (the World calls it).
    void step(double dt);

    void addController(StepController* c);
    void removeController(StepController* c);

    // Closest hit along a ray, up to maxDistance; triggers only when asked.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 bool hitTriggers = false);

    // Seconds spent in the last step's simulation (controllers and callbacks not counted), and
    // in its controllers.
    double lastSimulationSeconds() const { return lastSimSeconds_; }
    double lastControllerSeconds() const { return lastControllerSeconds_; }
    // The same, summed over every step so far.
    double simulationSeconds() const { return totalSimSeconds_; }
    double controllerSeconds() const { return totalControllerSeconds_; }
    size_t bodyCount() const;
    size_t colliderCount() const;

    struct Impl;

 private:
    friend class Rigidbody;
    friend class Collider;
    friend struct RigidbodyAccess;
    void registerBody(Rigidbody& b);
    void unregisterBody(Rigidbody& b);
    void registerCollider(Collider& c);
    void unregisterCollider(Collider& c);
    void flush();

    std::unique_ptr<Impl> impl_;
    std::vector<StepController*> controllers_;
    double lastSimSeconds_ = 0;
    double lastControllerSeconds_ = 0;
    double totalSimSeconds_ = 0;
    double totalControllerSeconds_ = 0;
};

}  // namespace platform
