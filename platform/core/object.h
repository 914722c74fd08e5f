#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace platform {

class World;
class Object;
class Collider;
struct Collision;

// Position, rotation and scale of an object relative to its parent. Y up, x right, z forward.
class Transform {
 public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& e) { localRotation = Quat::euler(e); }

    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    void rotate(const Vec3& eulerDegrees) { localRotation = localRotation * Quat::euler(eulerDegrees); }

 private:
    Object& owner_;
};

// Base of every behaviour. A class overrides the hooks it uses.
class Component {
 public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

    Object& object() const { return *object_; }
    World& world() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled on an object that is active in the hierarchy.
    inline bool isActiveAndEnabled() const;

    // Routines. A name registered as a routine starts a copy that stopRoutine(name) reaches; a name
    // registered as a plain method runs it at once. An unknown name is logged and ignored.
    uint64_t startRoutine(std::string_view name);
    uint64_t startRoutine(Routine r);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Repeated calls of a registered method by name, in scaled time.
    void invoke(std::string_view name, double delay);
    void invokeRepeating(std::string_view name, double delay, double interval);
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name = {}) const;

    // The waits, as members so that game code reads `co_await wait(1.5)`.
    static WaitAwaiter wait(double seconds) { return platform::wait(seconds); }
    static WaitAwaiter nextFrame() { return platform::nextFrame(); }
    static WaitAwaiter endOfFrame() { return platform::endOfFrame(); }
    template <WaitCondition F>
    static WaitAwaiter until(F done) {
        return platform::until(std::move(done));
    }
    template <class Op>
    static WaitAwaiter until(const std::shared_ptr<Op>& op) {
        return platform::until(op);
    }

    // Calls a registered plain method or starts a registered routine (buttons and messages use it).
    bool call(std::string_view name);
    bool hasNamed(std::string_view name) const { return named_.count(std::string(name)) > 0; }

 protected:
    void registerRoutine(std::string name, std::function<Routine()> make) { named_[std::move(name)].routine = std::move(make); }
    void registerMethod(std::string name, std::function<void()> fn) { named_[std::move(name)].method = std::move(fn); }
    template <class C>
    void registerRoutine(std::string name, Routine (C::*m)()) {
        C* self = static_cast<C*>(this);
        registerRoutine(std::move(name), [self, m] { return (self->*m)(); });
    }
    template <class C>
    void registerMethod(std::string name, void (C::*m)()) {
        C* self = static_cast<C*>(this);
        registerMethod(std::move(name), [self, m] { (self->*m)(); });
    }

 private:
    friend class Object;
    friend class World;
    struct Named {
        std::function<Routine()> routine;
        std::function<void()> method;
    };
    // The per-frame hooks a class overrides; the frame calls only those.
    enum Hook : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kOnGUI = 16, kAllHooks = 31 };
    Object* object_ = nullptr;
    uint8_t hooks_ = kAllHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable has run since the last OnDisable
    std::map<std::string, Named, std::less<>> named_;
};

// A scene object: name, tag, active flag, children in order, a transform and components.
class Object {
 public:
    Object(World& world, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    // The drawing layer, 0..31: a camera can cull each layer at its own distance.
    int layer = 0;

    bool activeSelf() const { return active_; }
    // Kept up to date as this object and its parents are switched on and off.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void setActive(bool on);

    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // A child by name, or a path of names "a/b/c" below this object; active or not.
    Object* findChild(std::string_view path) const;
    Object& addChild(std::string name);
    std::string path() const;  // names from the root, joined by '/'

    Transform transform{*this};

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->hooks_ = hooksOf<T>();
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() const {  // this object first, then its subtree in order
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return world_; }
    void dontDestroyOnLoad();
    bool survivesLoads() const;
    bool destroyed() const { return destroyed_; }

 private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void refreshActivity();

    // A hook counts as overridden unless T's member is visibly the base's own (a class that
    // declares it anywhere between Component and T, or keeps it out of reach, overrides it).
    template <class T>
    static constexpr uint8_t hooksOf() {
        using Base = void (Component::*)();
        uint8_t m = 0;
        if constexpr (!requires { { &T::Start } -> std::same_as<Base>; }) m |= Component::kStart;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Base>; }) m |= Component::kFixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<Base>; }) m |= Component::kUpdate;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Base>; }) m |= Component::kLateUpdate;
        if constexpr (!requires { { &T::OnGUI } -> std::same_as<Base>; }) m |= Component::kOnGUI;
        return m;
    }

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool activeInHierarchy_ = true;  // this object and every parent are switched on
    bool survives_ = false;
    bool destroyed_ = false;
    bool torn_ = false;  // its components have had OnDestroy
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

}  // namespace platform
