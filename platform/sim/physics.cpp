/*
 * Mirrors registered Rigidbody and Collider components in a Bullet world, steps it and tells
 * components about new contacts. Registering marks the set dirty, and the next flush builds what
 * is missing: a Handle per body, static or trigger, owning the Bullet object with its shapes. A
 * step flushes, copies in transforms the game changed, runs the controllers, flushes again,
 * simulates, copies moved bodies out, finds pairs that began to touch and calls the hooks last.
 * Handles carry growing ids, and events refer to them by id, so an event whose object has left is
 * skipped.
 */
#include "platform/sim/physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/world.h"

namespace platform {

namespace {

// Collision groups: moving bodies meet everything; statics and triggers meet moving bodies only,
// so land, shallows and quays never test against each other.
constexpr int kDynamicGroup = 1;
// Kinematic bodies are put in this group too, so they meet moving bodies but not statics or
// triggers.
constexpr int kStaticGroup = 2;
constexpr int kTriggerGroup = 4;
// Bullet keeps contact points for pairs that are merely close. Gaps up to this count as touching;
// overlap shows as a negative distance.
constexpr float kContactDistance = 0.02f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 vec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat quat(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
// Exact on purpose: it tells whether something wrote to a rotation, not whether two rotations look
// alike. q and -q count as different.
bool same(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

btTransform pose(const Vec3& p, const Quat& r) { return btTransform(bt(r), bt(p)); }

}  // namespace

// One object in the simulation: a body with its compound shape, or one static or trigger collider.
struct Handle {
    // Key in byId and in the contact pairs. A rebuilt object gets a new one.
    uint64_t id = 0;
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;         // static or trigger handle
    std::vector<Collider*> colliders;     // a body's shapes, in compound child order
    // Bullet holds plain pointers to shapes, so they live here as long as the object. A compound
    // sits in the same list as its children.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btStridingMeshInterface> mesh;
    // Bullet reads this array, the indices and the heights in place instead of copying them, so
    // they must not be resized while the shape is in use.
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::vector<float> heights;
    // Declared after the shapes and their data, so it is destroyed before them. Null for a
    // collider that had nothing to collide.
    std::unique_ptr<btCollisionObject> object;
    // The pose last exchanged with Bullet. syncIn takes a difference from the transform as a move
    // by game code.
    Vec3 lastPosition;
    Quat lastRotation;
    bool inWorld = false;

    bool stale = false;                   // lost one of its shapes: rebuilt at the next flush
    Object& owner() const { return body ? body->object() : collider->object(); }
    // The cast holds because a handle with `body` set is given a btRigidBody in buildBody. Null
    // for statics and triggers.
    btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

struct Physics::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Uses the four parts above by pointer, so it comes after them: constructed later, destroyed
    // earlier.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Rigidbody*> bodies;       // registered (active and enabled)
    std::vector<Collider*> colliders;
    // Handles are allocated one by one so that their addresses stay fixed. Bullet's user pointers,
    // byId and Rigidbody::handle_ all point at them.
    std::map<Rigidbody*, std::unique_ptr<Handle>> bodyHandles;
    std::map<Collider*, std::unique_ptr<Handle>> colliderHandles;  // statics and triggers
    std::map<uint64_t, Handle*> byId;
    std::set<std::pair<uint64_t, uint64_t>> touching;  // pairs in contact after the last step
    uint64_t nextId = 1;
    // Set when a component registers or unregisters; flush does nothing without it.
    bool dirty = false;

    Impl() { world.setGravity({0, -9.81f, 0}); }
    // The maps below the world are destroyed before it, and the world's destructor goes through
    // the objects it still holds. They have to be taken out first.
    ~Impl() {
        for (auto& [b, h] : bodyHandles) removeFromWorld(*h);
        for (auto& [c, h] : colliderHandles) removeFromWorld(*h);
    }

    void removeFromWorld(Handle& h) {
        if (!h.inWorld) return;
        if (auto* rb = h.rigid())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(h.object.get());
        h.inWorld = false;
    }

    // Leaves the map slot to the caller. With the id gone, events still waiting for this handle
    // are skipped.
    void dropHandle(Handle& h) {
        removeFromWorld(h);
        byId.erase(h.id);
    }

    // Ids go up and are not handed out again. A rebuilt body therefore counts as new, and a
    // contact it still has is reported as entered once more.
    std::unique_ptr<Handle> makeHandle() {
        auto h = std::make_unique<Handle>();
        h->id = nextId++;
        byId[h->id] = h.get();
        return h;
    }

    // The shape of one collider, its data kept by the handle. Null when it has nothing to collide.
    btCollisionShape* shapeOf(Collider& c, Handle& h, btTransform& local) {
        // The collider's offset within its own object. The heightfield branch replaces it.
        local = btTransform(btQuaternion::getIdentity(), bt(c.center));
        std::unique_ptr<btCollisionShape> s;
        if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
            // Bullet wants half sizes: (2, 4, 6) becomes (1, 2, 3). A negative size counts as its
            // absolute value.
            s = std::make_unique<btBoxShape>(btVector3(std::fabs(b->size.x), std::fabs(b->size.y), std::fabs(b->size.z)) * 0.5f);
        } else if (auto* sp = dynamic_cast<SphereCollider*>(&c)) {
            s = std::make_unique<btSphereShape>(std::fabs(sp->radius));
        } else if (auto* m = dynamic_cast<MeshCollider*>(&c)) {
            if (m->indices.size() < 3 || m->vertices.empty()) return nullptr;
            // An index outside the vertices would make Bullet read past the array, so such a mesh
            // gets no shape at all.
            for (int i : m->indices)
                if (i < 0 || size_t(i) >= m->vertices.size()) return nullptr;
            h.meshVertices.clear();
            for (auto& v : m->vertices) h.meshVertices.insert(h.meshVertices.end(), {v.x, v.y, v.z});
            // Indices left over after the last whole triangle are cut off: 8 indices give 8 / 3 *
            // 3 = 6.
            h.meshIndices.assign(m->indices.begin(), m->indices.begin() + std::ptrdiff_t(m->indices.size() / 3 * 3));
            auto arr = std::make_unique<btTriangleIndexVertexArray>(int(h.meshIndices.size() / 3), h.meshIndices.data(),
                                                                    int(3 * sizeof(int)), int(m->vertices.size()),
                                                                    h.meshVertices.data(), int(3 * sizeof(float)));
            s = std::make_unique<btBvhTriangleMeshShape>(arr.get(), true);
            // The shape points at the index array without owning it, so the handle keeps it.
            h.mesh = std::move(arr);
        } else if (auto* f = dynamic_cast<HeightfieldCollider*>(&c)) {
            // A single row or column has no surface between its samples, and too few heights would
            // be read past their end.
            if (f->columns < 2 || f->rows < 2 || f->heights.size() < size_t(f->columns) * size_t(f->rows)) return nullptr;
            h.heights.assign(f->heights.begin(), f->heights.begin() + std::ptrdiff_t(f->columns) * f->rows);
            // Bullet takes the shape's vertical bounds from these two values and centres the shape
            // between them.
            auto [lo, hi] = std::minmax_element(h.heights.begin(), h.heights.end());
            const float minH = *lo, maxH = *hi;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(f->columns, f->rows, h.heights.data(), 1.0f, minH, maxH,
                                                                  1, PHY_FLOAT, false);
            // Bullet spaces the samples one unit apart, and the scaling spreads them to cellSize.
            // With 5 columns of 10 units and heights from -4 to 2, the offset below comes to 20 in
            // x and -1 in y.
            hf->setLocalScaling({f->cellSize, 1.0f, f->cellSize});
            // The shape is centred on its bounds; the grid starts at the object's origin.
            local.setOrigin(bt(c.center) + btVector3((f->columns - 1) * f->cellSize * 0.5f, (minH + maxH) * 0.5f,
                                                     (f->rows - 1) * f->cellSize * 0.5f));
            s = std::move(hf);
        }
        if (!s) return nullptr;
        btCollisionShape* raw = s.get();
        h.shapes.push_back(std::move(s));
        return raw;
    }

    // The body of a collider: the nearest registered Rigidbody on its object or above.
    Rigidbody* ownerBody(Collider& c) {
        // A Rigidbody that is not registered is passed over and the search goes on upward.
        // Colliders of a switched-off body thus join a body above it, or become statics.
        for (Object* o = &c.object(); o; o = o->parent())
            if (auto* rb = o->get<Rigidbody>(); rb && rb->registered_) return rb;
        return nullptr;
    }

    // Builds the body anew from the component's current settings. The caller decides when this is
    // needed; velocities are carried across.
    void buildBody(Rigidbody& rb, std::vector<Collider*> list) {
        auto& slot = bodyHandles[&rb];
        Vec3 v = rb.pendingVelocity_, w = rb.pendingAngular_;
        if (slot) {
            // The running body knows its motion better than the pending values, which hold what
            // was last set or saved.
            if (auto* old = slot->rigid()) v = vec(old->getLinearVelocity()), w = vec(old->getAngularVelocity());
            dropHandle(*slot);
        }
        // Assigning destroys the old handle, which dropHandle has already taken out of the world.
        slot = makeHandle();
        Handle& h = *slot;
        h.body = &rb;
        rb.handle_ = &h;
        Object& o = rb.object();
        const Quat r = o.transform.rotation();
        const Vec3 p = o.transform.position();
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* c : list) {
            btTransform local;
            btCollisionShape* s = shapeOf(*c, h, local);
            if (!s) continue;
            if (&c->object() != &o) {
                // A descendant's shape, placed relative to the body's object.
                Vec3 cp = o.transform.inverseTransformPoint(c->object().transform.position());
                Quat cr = r.inverse() * c->object().transform.rotation();
                // Right to left: first the collider's offset within its own object, then that
                // object's place relative to the body.
                local = pose(cp, cr) * local;
            }
            compound->addChildShape(local, s);
            h.colliders.push_back(c);
            c->body_ = &rb;
        }
        const bool empty = compound->getNumChildShapes() == 0;
        btCollisionShape* shape = compound.get();
        // Bullet needs a shape even for a body without colliders. The dot stands in, and the zero
        // mask and the flag below keep it from meeting anything.
        if (empty) {
            auto dot = std::make_unique<btSphereShape>(0.01f);
            shape = dot.get();
            h.shapes.push_back(std::move(dot));
        }
        h.shapes.push_back(std::move(compound));

        // Zero mass means immovable to Bullet, which suits a kinematic body. The floor keeps a
        // moving body with zero mass from turning into one.
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            // A tensor with a positive component wins over the shape's own. A body without shapes
            // gets a tenth of its mass on each axis, 2 for a mass of 20; the dot's own inertia,
            // 0.4 * 20 * 0.01² = 0.0008, would let the slightest torque spin it.
            if (rb.inertiaTensor.x > 0 || rb.inertiaTensor.y > 0 || rb.inertiaTensor.z > 0)
                inertia = bt(rb.inertiaTensor);
            else if (!empty)
                shape->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        // No motion state is given: syncIn and syncOut carry the poses instead.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose(p, r);
        info.m_linearDamping = rb.linearDamping;
        info.m_angularDamping = rb.angularDamping;
        // Bullet keeps one friction and one restitution per body, so the first collider's values
        // stand for the whole compound.
        info.m_friction = list.empty() ? 0.5f : list.front()->friction;
        info.m_restitution = list.empty() ? 0.2f : list.front()->restitution;
        auto body = std::make_unique<btRigidBody>(info);
        // The way back from a Bullet object to its handle, for contacts and rays.
        body->setUserPointer(&h);
        // The body does not fall asleep, so a force or velocity set from outside acts without
        // waking it first.
        body->setActivationState(DISABLE_DEACTIVATION);
        if (rb.isKinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (empty) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!rb.useGravity) {
            // Must be set before the body is added: adding it, and each later setGravity on the
            // world, hands the world's gravity to bodies without this flag.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        if (rb.freezeRotation_) body->setAngularFactor(0);
        h.object = std::move(body);
        btRigidBody* raw = h.rigid();
        // Two objects meet when the mask of each holds the group of the other, so both sides have
        // to agree. A body without shapes has mask 0 and meets nothing.
        if (rb.isKinematic)
            world.addRigidBody(raw, kStaticGroup, empty ? 0 : kDynamicGroup);
        else
            world.addRigidBody(raw, kDynamicGroup, empty ? 0 : (kDynamicGroup | kStaticGroup | kTriggerGroup));
        if (!rb.useGravity) raw->setGravity({0, 0, 0});
        raw->setLinearVelocity(bt(v));
        raw->setAngularVelocity(bt(w));
        h.inWorld = true;
        // Marks the pose as known, so the next syncIn leaves the new body alone.
        h.lastPosition = p;
        h.lastRotation = r;
    }

    void buildCollider(Collider& c) {
        auto& slot = colliderHandles[&c];
        if (slot) dropHandle(*slot);
        slot = makeHandle();
        Handle& h = *slot;
        h.collider = &c;
        c.body_ = nullptr;
        btTransform local;
        btCollisionShape* s = shapeOf(c, h, local);
        // The handle stays in the map without an object, so later flushes do not try this collider
        // again.
        if (!s) return;
        btCollisionShape* shape = s;
        // A collision object carries its shape at its own origin. An offset therefore needs a
        // compound around the shape; without one the extra layer is spared.
        if (!(local == btTransform::getIdentity())) {
            auto compound = std::make_unique<btCompoundShape>();
            compound->addChildShape(local, s);
            shape = compound.get();
            h.shapes.push_back(std::move(compound));
        }
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape);
        obj->setUserPointer(&h);
        obj->setFriction(c.friction);
        obj->setRestitution(c.restitution);
        const Vec3 p = c.object().transform.position();
        const Quat r = c.object().transform.rotation();
        obj->setWorldTransform(pose(p, r));
        // Contacts are still found, but nothing is pushed.
        if (c.isTrigger) obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        h.object = std::move(obj);
        world.addCollisionObject(h.object.get(), c.isTrigger ? kTriggerGroup : kStaticGroup, kDynamicGroup);
        h.inWorld = true;
        h.lastPosition = p;
        h.lastRotation = r;
    }

    // Brings the simulation in line with the registered components.
    void flush() {
        if (!dirty) return;
        dirty = false;
        std::map<Rigidbody*, std::vector<Collider*>> wanted;
        // Creates an empty list, so that bodies without colliders are built too.
        for (Rigidbody* rb : bodies) wanted[rb];
        std::vector<Collider*> loose;
        for (Collider* c : colliders) {
            // A trigger stays an object of its own even below a body, and follows its transform
            // through syncIn.
            Rigidbody* rb = c->isTrigger ? nullptr : ownerBody(*c);
            if (rb)
                wanted[rb].push_back(c);
            else
                loose.push_back(c);
        }
        // Bodies: drop the gone, rebuild those whose shapes changed.
        for (auto it = bodyHandles.begin(); it != bodyHandles.end();) {
            if (!wanted.count(it->first)) {
                // The colliders outlive the body here, and must not go on pointing at it.
                for (Collider* c : it->second->colliders) c->body_ = nullptr;
                dropHandle(*it->second);
                it = bodyHandles.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [rb, list] : wanted) {
            auto it = bodyHandles.find(rb);
            // The list comparison misses a shape that was unregistered, because unregisterCollider
            // has already taken it out of the handle's list. The stale flag covers that case.
            if (it == bodyHandles.end() || it->second->stale || it->second->colliders != list) buildBody(*rb, list);
        }
        // Statics and triggers.
        std::set<Collider*> keep(loose.begin(), loose.end());
        // A collider that has since joined a body leaves here, or it would be in the world twice.
        for (auto it = colliderHandles.begin(); it != colliderHandles.end();) {
            if (!keep.count(it->first)) {
                dropHandle(*it->second);
                it = colliderHandles.erase(it);
            } else {
                ++it;
            }
        }
        for (Collider* c : loose)
            if (!colliderHandles.count(c)) buildCollider(*c);
    }

    // Transforms moved by game code since the last step move their bodies and colliders.
    void syncIn() {
        for (auto& [rb, h] : bodyHandles) {
            const Vec3 p = rb->object().transform.position();
            const Quat r = rb->object().transform.rotation();
            // Nothing was written since the last exchange, so Bullet's own state stands.
            if (p == h->lastPosition && same(r, h->lastRotation)) continue;
            btRigidBody* body = h->rigid();
            body->setWorldTransform(pose(p, r));
            // A kinematic body keeps its last pose for the step to take its velocity from the
            // move, so what it meets is pushed aside rather than pried out of it.
            if (!rb->isKinematic) body->setInterpolationWorldTransform(body->getWorldTransform());
            // Moves the bounds in the broadphase at once, so a ray cast before the next step finds
            // the body in its new place.
            world.updateSingleAabb(body);
            h->lastPosition = p;
            h->lastRotation = r;
        }
        for (auto& [c, h] : colliderHandles) {
            if (!h->object) continue;
            const Vec3 p = c->object().transform.position();
            const Quat r = c->object().transform.rotation();
            if (p == h->lastPosition && same(r, h->lastRotation)) continue;
            h->object->setWorldTransform(pose(p, r));
            world.updateSingleAabb(h->object.get());
            h->lastPosition = p;
            h->lastRotation = r;
        }
    }

    void syncOut() {
        for (auto& [rb, h] : bodyHandles) {
            // A kinematic body is led by its transform, so there is nothing to bring back.
            if (rb->isKinematic) continue;
            const btTransform& t = h->rigid()->getWorldTransform();
            Transform& tr = rb->object().transform;
            tr.setPosition(vec(t.getOrigin()));
            tr.setRotation(quat(t.getRotation()));
            // Read back from the transform, not from Bullet: syncIn compares exactly, and any
            // rounding on the way through would look like a move by game code.
            h->lastPosition = tr.position();
            h->lastRotation = tr.rotation();
        }
    }

    struct Event {
        bool trigger;
        // Ids instead of pointers, since a hook may remove a handle while events are still
        // waiting. a is the smaller id.
        uint64_t a, b;
        std::vector<ContactPoint> contacts;  // as seen from a
    };

    // Compares the pairs touching now with those after the previous step and returns the new ones.
    // A pair that parts is forgotten, so it is reported again when it next meets.
    std::vector<Event> findEnters() {
        std::set<std::pair<uint64_t, uint64_t>> now;
        std::vector<Event> events;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* ha = static_cast<Handle*>(m->getBody0()->getUserPointer());
            auto* hb = static_cast<Handle*>(m->getBody1()->getUserPointer());
            if (!ha || !hb) continue;
            std::vector<ContactPoint> pts;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& cp = m->getContactPoint(k);
                if (cp.getDistance() > kContactDistance) continue;
                ContactPoint p;
                // Halfway between the two surfaces, which differ by the gap or the overlap.
                p.point = vec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                p.normal = vec(cp.m_normalWorldOnB);  // from b toward a
                p.separation = float(cp.getDistance());
                pts.push_back(p);
            }
            // The pair is near but has no point close enough to count as contact.
            if (pts.empty()) continue;
            uint64_t a = ha->id, b = hb->id;
            // Sorting the ids gives a pair the same key whichever way round Bullet lists it. With
            // ids 7 and 3 they change places, and the normals turn so that they still point toward
            // a.
            if (a > b) {
                std::swap(a, b);
                for (auto& p : pts) p.normal = -p.normal;
            }
            auto key = std::make_pair(a, b);
            // Bullet may keep several manifolds for one pair. The first with close points makes
            // the event.
            if (!now.insert(key).second) continue;
            if (touching.count(key)) continue;
            Handle* first = byId[a];
            Handle* second = byId[b];
            const bool trigger = (first->collider && first->collider->isTrigger) ||
                                 (second->collider && second->collider->isTrigger);
            events.push_back({trigger, a, b, std::move(pts)});
        }
        // Replaced after the loop, which still needs the previous pairs for its comparison.
        touching = std::move(now);
        return events;
    }

    static Collider* colliderOf(Handle& h) {
        // Bullet knows a body as one object, so the first of its colliders speaks for it,
        // whichever was touched. Null for a body without shapes.
        if (h.collider) return h.collider;
        return h.colliders.empty() ? nullptr : h.colliders.front();
    }

    // Calls the hook on every active, enabled component of the handle's object.
    template <class Fn>
    static void deliver(Handle& h, Fn&& fn) {
        Object& o = h.owner();
        if (!o.activeInHierarchy()) return;
        // A hook may add components and so change the list being walked, hence the copy of the
        // pointers.
        std::vector<Component*> list;
        for (auto& c : o.components()) list.push_back(c.get());
        for (Component* c : list)
            if (c->isActiveAndEnabled()) fn(*c);
    }

    void dispatch(const std::vector<Event>& events) {
        for (const Event& e : events) {
            auto ia = byId.find(e.a), ib = byId.find(e.b);
            if (ia == byId.end() || ib == byId.end()) continue;  // left the simulation meanwhile
            Handle& a = *ia->second;
            Handle& b = *ib->second;
            if (e.trigger) {
                Collider* ca = colliderOf(a);
                Collider* cb = colliderOf(b);
                if (cb) deliver(a, [&](Component& c) { c.OnTriggerEnter(*cb); });
                // The first hook may have switched off or destroyed either object, so both ids are
                // looked up again before the second side is told.
                if (byId.count(e.a) && byId.count(e.b) && ca) deliver(b, [&](Component& c) { c.OnTriggerEnter(*ca); });
                continue;
            }
            // Bullet expects the point relative to the centre of mass and adds the part that comes
            // from turning. Statics and triggers count as standing still.
            auto velocityAt = [](Handle& h, const btVector3& p) {
                btRigidBody* rb = h.rigid();
                return rb ? rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition()) : btVector3(0, 0, 0);
            };
            const btVector3 at = bt(e.contacts.front().point);
            // Motion of a as seen from b at the first contact point, as it stands after the step.
            // With a at 3 and b at -1 along x, a is told 4 and b is told -4.
            const Vec3 rel = vec(velocityAt(a, at) - velocityAt(b, at));
            Collision forA;
            forA.gameObject = &b.owner();
            forA.collider = colliderOf(b);
            forA.rigidbody = b.body;
            forA.contacts = e.contacts;
            forA.relativeVelocity = rel;
            Collision forB;
            forB.gameObject = &a.owner();
            forB.collider = colliderOf(a);
            forB.rigidbody = a.body;
            forB.contacts = e.contacts;
            // Each side gets normals that point toward itself.
            for (auto& p : forB.contacts) p.normal = -p.normal;
            forB.relativeVelocity = -rel;
            deliver(a, [&](Component& c) { c.OnCollisionEnter(forA); });
            if (byId.count(e.a) && byId.count(e.b)) deliver(b, [&](Component& c) { c.OnCollisionEnter(forB); });
        }
    }
};

// ---- Components ----

void Collider::OnEnable() { world().physics.registerCollider(*this); }
void Collider::OnDisable() { world().physics.unregisterCollider(*this); }
// A collider destroyed while registered would leave its pointer behind in the lists and handles.
Collider::~Collider() {
    if (registered_) world().physics.unregisterCollider(*this);
}

// Blends the four samples around the point, with x and z counted from the first sample. At a cell
// size of 10, x = 25 lies halfway between columns 2 and 3. Points outside get the height at the
// nearest edge, and an unusable grid gives 0. Bullet splits its cells into triangles, so inside a
// cell its surface can differ slightly.
float HeightfieldCollider::heightAt(float x, float z) const {
    if (columns < 1 || rows < 1 || heights.size() < size_t(columns) * size_t(rows) || cellSize <= 0) return 0;
    float fx = std::clamp(x / cellSize, 0.0f, float(columns - 1));
    float fz = std::clamp(z / cellSize, 0.0f, float(rows - 1));
    int x0 = int(fx), z0 = int(fz);
    // On the last column or row both samples are the same one, which keeps the reads inside the
    // grid.
    int x1 = std::min(x0 + 1, columns - 1), z1 = std::min(z0 + 1, rows - 1);
    float tx = fx - float(x0), tz = fz - float(z0);
    auto at = [&](int cx, int cz) { return heights[size_t(cz) * size_t(columns) + size_t(cx)]; };
    float top = at(x0, z0) + (at(x1, z0) - at(x0, z0)) * tx;
    float bottom = at(x0, z1) + (at(x1, z1) - at(x0, z1)) * tx;
    return top + (bottom - top) * tz;
}

namespace {
btRigidBody* live(Handle* h) { return h ? h->rigid() : nullptr; }
}  // namespace

// A body registered since the last step is put into the simulation on first use.
struct RigidbodyAccess {
    static btRigidBody* live(const Rigidbody& rb) {
        // Without a handle the component is waiting for a flush, and this one brings in whatever
        // else is waiting as well. An unregistered body has no handle and gives null, so getters
        // fall back on stored values and forces are dropped.
        if (!rb.handle_ && rb.registered_) rb.world().physics.flush();
        return platform::live(rb.handle_);
    }
};

void Rigidbody::OnEnable() { world().physics.registerBody(*this); }
void Rigidbody::OnDisable() { world().physics.unregisterBody(*this); }
// Needed for a body destroyed while registered, since the simulation keeps plain pointers to it.
Rigidbody::~Rigidbody() {
    if (registered_) world().physics.unregisterBody(*this);
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = RigidbodyAccess::live(*this)) return vec(b->getLinearVelocity());
    return pendingVelocity_;
}
void Rigidbody::setVelocity(const Vec3& v) {
    // Stored even when a live body takes the value, so that a body outside the simulation starts
    // with it once it is built.
    pendingVelocity_ = v;
    if (auto* b = RigidbodyAccess::live(*this)) b->setLinearVelocity(bt(v));
}
Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = RigidbodyAccess::live(*this)) return vec(b->getAngularVelocity());
    return pendingAngular_;
}
void Rigidbody::setAngularVelocity(const Vec3& w) {
    pendingAngular_ = w;
    if (auto* b = RigidbodyAccess::live(*this)) b->setAngularVelocity(bt(w));
}
// Bullet sums up forces until the next step and then clears them, so a lasting push has to be
// added for each step.
void Rigidbody::addForce(const Vec3& f) {
    if (auto* b = RigidbodyAccess::live(*this)) b->applyCentralForce(bt(f));
}
void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p) {
    // Bullet takes the lever arm from the centre of mass, not a world position.
    if (auto* b = RigidbodyAccess::live(*this)) b->applyForce(bt(f), bt(p) - b->getCenterOfMassPosition());
}
void Rigidbody::addTorque(const Vec3& t) {
    if (auto* b = RigidbodyAccess::live(*this)) b->applyTorque(bt(t));
}
void Rigidbody::addRelativeTorque(const Vec3& t) {
    // Turns the torque from the object's axes into world axes, which addTorque expects.
    addTorque(object().transform.rotation().rotate(t));
}
Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    if (auto* b = RigidbodyAccess::live(*this)) return vec(b->getVelocityInLocalPoint(bt(p) - b->getCenterOfMassPosition()));
    // Without a live body the part from turning is left out.
    return pendingVelocity_;
}
void Rigidbody::setFreezeRotation(bool on) {
    // Stored as well, because a rebuild reads it to set up the new body.
    freezeRotation_ = on;
    if (auto* b = RigidbodyAccess::live(*this)) {
        b->setAngularFactor(on ? 0.0f : 1.0f);
        // The zero factor stops new torque from acting but leaves existing spin alone, so that is
        // cleared here.
        if (on) b->setAngularVelocity({0, 0, 0});
    }
}
void Rigidbody::teleport(const Vec3& p, const Quat& r, bool keepVelocity) {
    object().transform.setPosition(p);
    object().transform.setRotation(r);
    if (!keepVelocity) {
        setVelocity({});
        setAngularVelocity({});
    }
    // The transform changed: the next step moves the body there before it simulates.
}
Vec3 Rigidbody::localInertia() const {
    if (auto* b = RigidbodyAccess::live(*this)) {
        // Bullet stores the inverse, but what this call returns is the inertia itself, with 0 on
        // an axis that cannot turn, as for a kinematic body.
        btVector3 inv = b->getLocalInertia();
        return vec(inv);
    }
    return inertiaTensor;
}

// ---- Physics ----

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type that unique_ptr can delete.
Physics::~Physics() = default;

// Just notes the body. Building waits for the flush, so components switched on together are built
// in one go with their final shapes.
void Physics::registerBody(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    impl_->bodies.push_back(&b);
    impl_->dirty = true;
}

void Physics::unregisterBody(Rigidbody& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    // Keep what it was doing, for when it comes back.
    if (auto* rb = live(b.handle_)) {
        b.pendingVelocity_ = vec(rb->getLinearVelocity());
        b.pendingAngular_ = vec(rb->getAngularVelocity());
    }
    std::erase(impl_->bodies, &b);
    auto it = impl_->bodyHandles.find(&b);
    if (it != impl_->bodyHandles.end()) {
        for (Collider* c : it->second->colliders) c->body_ = nullptr;
        // Dropped at once and not at the next flush, since the component may be in the middle of
        // its destructor.
        impl_->dropHandle(*it->second);
        impl_->bodyHandles.erase(it);
    }
    b.handle_ = nullptr;
    // The colliders it leaves behind need a new place, in a body further up or among the statics.
    impl_->dirty = true;
}

void Physics::registerCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    impl_->colliders.push_back(&c);
    impl_->dirty = true;
}

void Physics::unregisterCollider(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    std::erase(impl_->colliders, &c);
    auto it = impl_->colliderHandles.find(&c);
    if (it != impl_->colliderHandles.end()) {
        impl_->dropHandle(*it->second);
        impl_->colliderHandles.erase(it);
    }
    // A body that had this shape is rebuilt without it.
    for (auto& [rb, h] : impl_->bodyHandles) {
        auto& list = h->colliders;
        if (std::find(list.begin(), list.end(), &c) != list.end()) {
            // The pointer goes now, because the collider may be about to be destroyed. Its Bullet
            // shape stays in the body until the flush rebuilds it.
            std::erase(list, &c);
            h->stale = true;
        }
    }
    c.body_ = nullptr;
    impl_->dirty = true;
}

void Physics::flush() { impl_->flush(); }

void Physics::addController(StepController* c) {
    // Adding a controller twice has no effect, so it is stepped once.
    if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) controllers_.push_back(c);
}
void Physics::removeController(StepController* c) { std::erase(controllers_, c); }

size_t Physics::bodyCount() const {
    // Brings in waiting registrations first, so the count matches the components and not the last
    // step.
    impl_->flush();
    return impl_->bodyHandles.size();
}
size_t Physics::colliderCount() const {
    impl_->flush();
    size_t n = impl_->colliderHandles.size();
    for (auto& [rb, h] : impl_->bodyHandles) n += h->colliders.size();
    return n;
}

void Physics::step(double dt) {
    using Clock = std::chrono::steady_clock;
    // Set before the flush, so that bodies added there start with the current gravity.
    impl_->world.setGravity(bt(gravity));
    impl_->flush();
    if (controllers_.empty() && impl_->world.getNumCollisionObjects() == 0) {
        // Nothing to move and nothing to touch (the title, the hub): the step would only cost time.
        impl_->touching.clear();
        lastControllerSeconds_ = lastSimSeconds_ = 0;
        return;
    }
    // Before the controllers run, so what they ask of the simulation matches the transforms.
    impl_->syncIn();
    auto t0 = Clock::now();
    // Walks a copy because a controller may add or remove others. One removed meanwhile is
    // skipped, and one added meanwhile starts with the next step.
    for (StepController* c : std::vector(controllers_))
        if (std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end()) c->physicsStep(dt);
    impl_->flush();  // a controller may have switched something on or off
    auto t1 = Clock::now();
    // With 0 substeps Bullet makes one step of exactly dt and does not interpolate, so the length
    // of the step is up to the caller.
    impl_->world.stepSimulation(btScalar(dt), 0);
    impl_->syncOut();
    // After syncOut, so by the time the hooks run the transforms already show the result of the
    // step.
    auto events = impl_->findEnters();
    auto t2 = Clock::now();
    lastControllerSeconds_ = std::chrono::duration<double>(t1 - t0).count();
    lastSimSeconds_ = std::chrono::duration<double>(t2 - t1).count();
    totalSimSeconds_ += lastSimSeconds_;
    totalControllerSeconds_ += lastControllerSeconds_;
    // Comes last, when the results are in place, so hooks may switch objects on or off freely.
    // Their time is not part of either measurement.
    impl_->dispatch(events);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    // Both calls bring the world up to date, so a ray sees objects added or moved since the last
    // step.
    impl_->flush();
    impl_->syncIn();
    const float len = direction.length();
    // Written as a negation so that a NaN distance is turned away too. `hit` stays untouched when
    // the result is false.
    if (len <= 0 || !(maxDistance > 0)) return false;
    const btVector3 from = bt(origin);
    // The direction need not have length 1: (0, 0, 2) with a distance of 50 is scaled by 25. The
    // cap turns an infinite distance into an end point Bullet can work with.
    const btVector3 to = bt(origin + direction * (std::min(maxDistance, 1e7f) / len));
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        bool triggers;
        Callback(const btVector3& a, const btVector3& b, bool t) : ClosestRayResultCallback(a, b), triggers(t) {}
        // Takes the place of Bullet's test by groups, so statics and bodies are met alike. The
        // flag marks triggers, and also bodies without shapes, so both are left out unless
        // triggers are asked for.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
            return true;
        }
    } cb(from, to, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        auto* h = static_cast<Handle*>(cb.m_collisionObject->getUserPointer());
        hit->point = vec(cb.m_hitPointWorld);
        hit->normal = vec(cb.m_hitNormalWorld.normalized());
        // The fraction refers to the capped length: 0.25 of a ray of 50 units is 12.5.
        hit->distance = float(cb.m_closestHitFraction) * (std::min(maxDistance, 1e7f));
        // For a body this is its first collider, not necessarily the one the ray met.
        hit->collider = h ? Impl::colliderOf(*h) : nullptr;
    }
    return true;
}

}  // namespace platform
