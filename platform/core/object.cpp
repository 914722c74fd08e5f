/*
 * Implements the object tree: transforms relative to a parent, components with methods callable by
 * name, and objects switched on and off as subtrees. World positions and rotations are not cached
 * but worked out by walking up the parents on each call. Components pass routines and timed calls
 * to the world's scheduler with themselves as the owner. Objects report changes of name, tag,
 * structure and activity to the world, so fields behind those setters must not be changed
 * directly.
 */
#include "platform/core/object.h"

#include "platform/core/world.h"

namespace platform {

// ---- Transform ----

Vec3 Transform::position() const {
    Object* p = owner_.parent();
    return p ? p->transform.transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& pos) {
    Object* p = owner_.parent();
    // The world position is brought into the parent's space, since only local values are stored.
    localPosition = p ? p->transform.inverseTransformPoint(pos) : pos;
}

Quat Transform::rotation() const {
    Object* p = owner_.parent();
    return p ? p->transform.rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& q) {
    Object* p = owner_.parent();
    // Undoes the parent's rotation on the left, so that rotation() multiplies it back and yields
    // q.
    localRotation = p ? p->transform.rotation().inverse() * q : q;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    // Scale, then rotation, then offset; inverseTransformPoint undoes these in reverse order, so
    // change both together.
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = localRotation.rotate(scaled) + localPosition;
    Object* p = owner_.parent();
    return p ? p->transform.transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    Object* p = owner_.parent();
    Vec3 inParent = p ? p->transform.inverseTransformPoint(world) : world;
    Vec3 v = localRotation.inverse().rotate(inParent - localPosition);
    // An axis scaled to 0 cannot be undone, so it reads 0 instead of dividing by zero.
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(v.x, localScale.x), safe(v.y, localScale.y), safe(v.z, localScale.z)};
}

// ---- Component ----

World& Component::world() const { return object_->world(); }
Transform& Component::transform() const { return object_->transform; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attach() there is no object and so no world to tell; the flag alone is kept.
    if (object_) world().componentEnabledChanged(*this);
}

uint64_t Component::startRoutine(std::string_view name) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        world().log.warn("no routine named " + std::string(name) + " on " + object_->path());
        return 0;
    }
    // A name registered both ways starts its routine here, whereas call() prefers the plain
    // method.
    if (it->second.routine) {
        return world().routines.start(this, std::string(name), it->second.routine(), world().time.frameCount);
    }
    if (it->second.method) it->second.method();  // a plain method runs at once
    return 0;
}

uint64_t Component::startRoutine(Routine r) { return world().routines.start(this, {}, std::move(r), world().time.frameCount); }

void Component::stopRoutine(std::string_view name) { world().routines.stop(this, name); }
void Component::stopAllRoutines() { world().routines.stopAll(this); }

// The negative interval makes the repeat flag false, so this is a single call.
void Component::invoke(std::string_view name, double delay) { invokeRepeating(name, delay, -1); }

void Component::invokeRepeating(std::string_view name, double delay, double interval) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        world().log.warn("no method named " + std::string(name) + " on " + object_->path());
        return;
    }
    Named& n = it->second;
    // The callable is copied when scheduled, so registering the name again later does not alter
    // calls already pending. A routine is made afresh at each firing and started without a name.
    std::function<void()> fn = n.method ? n.method : [this, make = n.routine] { startRoutine(make()); };
    world().routines.invoke(this, std::string(name), std::move(fn), delay, interval, interval >= 0,
                            world().time.frameCount);
}

void Component::cancelInvoke(std::string_view name) { world().routines.cancelInvoke(this, name); }
bool Component::isInvoking(std::string_view name) const { return world().routines.isInvoking(this, name); }

bool Component::call(std::string_view name) {
    auto it = named_.find(name);
    if (it == named_.end()) return false;
    if (it->second.method)
        it->second.method();
    else if (it->second.routine)
        startRoutine(name);
    return true;
}

// ---- Object ----

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::refreshActivity() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // The children's flags were computed from this same value, so the walk can stop here.
    if (now == activeInHierarchy_) return;  // the subtree below follows from this object's flag
    activeInHierarchy_ = now;
    for (auto& c : children_) c->refreshActivity();
}

void Object::setName(std::string n) {
    name_ = std::move(n);
    world_.lookupsChanged();
}
void Object::setTag(std::string t) {
    tag_ = std::move(t);
    world_.lookupsChanged();
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    // Both readings are of the effective state: switching on a child under an inactive parent
    // changes its own flag but leaves was and now false, so no activation is reported.
    bool was = activeInHierarchy();
    active_ = on;
    refreshActivity();
    world_.structureChanged();
    bool now = activeInHierarchy();
    // While the world is building, the flags change but activation is not reported from here.
    if (was == now || world_.building()) return;
    if (now)
        world_.objectActivated(*this);
    else
        world_.objectDeactivated(*this);
}

Object* Object::findChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head || c->destroyed_) continue;
        if (slash == std::string_view::npos) return c.get();
        // A miss below one match does not end the search: for "a/b" with two children named a, the
        // second is tried if the first has no b.
        if (Object* hit = c->findChild(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

Object& Object::addChild(std::string name) { return world_.createObject(std::move(name), this); }

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Object::dontDestroyOnLoad() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root, so the whole tree survives together; survivesLoads() looks it up
    // there.
    root->survives_ = true;
}

bool Object::survivesLoads() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->survives_;
}

void Object::attach(std::unique_ptr<Component> c) {
    // Must come before componentAttached(), since a component reaches its world through object_.
    // The reference below stays valid after the move because the component itself is not
    // relocated.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.componentAttached(*this, ref);
}

}  // namespace platform
