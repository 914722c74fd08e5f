#include "platform/core/world.h"

#include <algorithm>

namespace platform {

// ---- Scenes ----

void Scenes::add(int buildIndex, std::string name, Builder builder, Preparer prepare) {
    entries_.push_back({buildIndex, std::move(name), std::move(builder), std::move(prepare)});
}

void Scenes::prepare(std::string_view name) const {
    if (const Entry* e = byName(name); e && e->prepare) e->prepare();
}

const Scenes::Entry* Scenes::byName(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const Scenes::Entry* Scenes::byIndex(int index) const {
    for (auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

std::string Scenes::nameAt(int buildIndex) const {
    const Entry* e = byIndex(buildIndex);
    return e ? e->name : std::string();
}

bool Scenes::request(const Entry* e, std::shared_ptr<AsyncOperation> op, std::string_view asked) {
    if (!e) {
        world_.log.error("scene " + std::string(asked) + " is not in the build");
        return false;
    }
    if (pendingIndex_ >= 0) {
        world_.log.warn("scene " + e->name + " requested while " + nameAt(pendingIndex_) + " is loading; ignored");
        return false;
    }
    pendingIndex_ = e->index;
    pendingOp_ = std::move(op);
    if (e->prepare) e->prepare();
    return true;
}

void Scenes::loadScene(std::string_view name) { request(byName(name), nullptr, name); }
void Scenes::loadScene(int buildIndex) { request(byIndex(buildIndex), nullptr, "#" + std::to_string(buildIndex)); }

std::shared_ptr<AsyncOperation> Scenes::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->framesLeft_ = 3;
    // A refused request leaves an operation that never finishes (the old scene stays), but a
    // request during a pending load shares that load's progress.
    if (!request(byName(name), op, name) && pendingOp_) return pendingOp_;
    return op;
}

std::shared_ptr<AsyncOperation> Scenes::loadSceneAsync(int buildIndex) {
    const Entry* e = byIndex(buildIndex);
    return loadSceneAsync(e ? std::string_view(e->name) : std::string_view("#" + std::to_string(buildIndex)));
}

// ---- Application ----

bool Application::openURL(const std::string& url) {
    std::string why;
    if (links_.open(url, &why)) {
        log_.info("opened link " + url);
        return true;
    }
    log_.warn("link not opened: " + url + (why.empty() ? "" : " (" + why + ")"));
    return false;
}

// ---- World ----

World::World() = default;

World::~World() {
    routines.clear();
    for (auto& r : roots_) destroyNow(*r);
    roots_.clear();
}

Object& World::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    if (parent) {
        o->parent_ = parent;
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    structureChanged();
    return ref;
}

void World::destroy(Object& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    structureChanged();
    pendingDestroy_.push_back(&o);
}

namespace {
// The first object, depth first in scene order, that the test accepts; the walk stops there.
template <class Test>
Object* firstBelow(Object& o, const Test& test) {
    for (size_t i = 0, n = o.childCount(); i < n; ++i) {
        Object& c = *o.child(i);
        if (test(c)) return &c;
        if (Object* hit = firstBelow(c, test)) return hit;
    }
    return nullptr;
}
template <class Test>
Object* firstWhere(const std::vector<std::unique_ptr<Object>>& roots, const Test& test) {
    for (auto& r : roots) {
        if (test(*r)) return r.get();
        if (Object* hit = firstBelow(*r, test)) return hit;
    }
    return nullptr;
}
}  // namespace

void World::forEachObject(const std::function<void(Object&)>& fn) const {
    firstWhere(roots_, [&](Object& o) {
        fn(o);
        return false;
    });
}

Object* World::findAny(std::string_view path) const {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        for (auto& r : roots_)
            if (r->name() == path.substr(0, slash) && !r->destroyed_)
                if (Object* hit = r->findChild(path.substr(slash + 1))) return hit;
        return nullptr;
    }
    return firstWhere(roots_, [&](Object& o) { return !o.destroyed_ && o.name() == path; });
}

Object* World::find(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) {
        Object* o = findAny(path);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    if (auto it = byName_.find(path); it != byName_.end()) return it->second;
    Object* found = firstWhere(roots_, [&](Object& o) { return o.name() == path && o.activeInHierarchy(); });
    byName_.emplace(std::string(path), found);
    return found;
}

Object* World::findWithTag(std::string_view tag) const {
    if (auto it = byTag_.find(tag); it != byTag_.end()) return it->second;
    Object* found = firstWhere(roots_, [&](Object& o) { return o.tag() == tag && o.activeInHierarchy(); });
    byTag_.emplace(std::string(tag), found);
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachObject([&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

void World::removeFixedStepSystem(FixedStepSystem* s) { std::erase(fixedSystems_, s); }

void World::componentAttached(Object& o, Component& c) {
    structureChanged();
    if (building_ || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && o.activeInHierarchy() && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

namespace {
// Components of o's subtree on objects active in the hierarchy, in scene order.
void collectActive(Object& o, std::vector<Component*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) out.push_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i) collectActive(*o.child(i), out);
}
// Components of o's subtree that were active before o itself was switched off.
void collectWasActive(Object& o, std::vector<Component*>& out, bool root) {
    if (!root && !o.activeSelf()) return;
    for (auto& c : o.components()) out.push_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i) collectWasActive(*o.child(i), out, false);
}
}  // namespace

void World::objectActivated(Object& o) {
    std::vector<Component*> list;
    collectActive(o, list);
    wake(list);
}

void World::objectDeactivated(Object& o) {
    std::vector<Component*> list;
    collectWasActive(o, list, true);
    for (Component* c : list) {
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
        routines.stopAll(c);
    }
}

void World::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
}

void World::awakePass() {
    std::vector<Component*> list;
    for (size_t i = 0; i < roots_.size(); ++i) collectActive(*roots_[i], list);
    wake(list);
}

// Awake for every component not yet awake, then OnEnable for the enabled ones, in scene order.
void World::wake(const std::vector<Component*>& list) {
    for (Component* c : list)
        if (!c->awoken_ && c->object().activeInHierarchy()) {
            c->awoken_ = true;
            c->Awake();
        }
    for (Component* c : list)
        if (c->enabled_ && !c->onEnableCalled_ && c->object().activeInHierarchy()) {
            c->onEnableCalled_ = true;
            c->OnEnable();
        }
}

void World::destroyNow(Object& o) {
    if (o.torn_) return;
    o.torn_ = true;
    o.destroyed_ = true;
    for (auto& ch : o.children_) destroyNow(*ch);
    for (auto& c : o.components_) {
        routines.stopAll(c.get());
        routines.cancelInvoke(c.get(), {});
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        // Anything the hooks started dies with the component.
        routines.stopAll(c.get());
        routines.cancelInvoke(c.get(), {});
    }
}

// The frame's lists, in scene order: every component of an active object not started yet, and
// for each per-frame hook the components whose class overrides it. Kept until the scene's shape
// changes (an object created, switched on or off, destroyed; a component added; a scene switch),
// so a steady frame walks no tree and allocates nothing.
void World::rebuildLists() {
    listsDirty_ = false;
    scratch_.clear();
    for (auto& r : roots_) collectActive(*r, scratch_);
    for (auto* l : {&unstarted_, &fixedList_, &updateList_, &lateList_, &guiList_}) l->clear();
    for (Component* c : scratch_) {
        if (!c->started_) unstarted_.push_back(c);
        if (c->hooks_ & Component::kFixedUpdate) fixedList_.push_back(c);
        if (c->hooks_ & Component::kUpdate) updateList_.push_back(c);
        if (c->hooks_ & Component::kLateUpdate) lateList_.push_back(c);
        if (c->hooks_ & Component::kOnGUI) guiList_.push_back(c);
    }
}

void World::dropLists() {
    for (auto* l : {&scratch_, &unstarted_, &fixedList_, &updateList_, &lateList_, &guiList_}) l->clear();
    listsDirty_ = true;
}

void World::switchScene() {
    int index = scenes.pendingIndex_;
    auto op = scenes.pendingOp_;
    scenes.pendingIndex_ = -1;
    scenes.pendingOp_.reset();
    const Scenes::Entry* e = scenes.byIndex(index);
    if (!e) return;

    std::vector<std::unique_ptr<Object>> kept;
    for (auto& r : roots_) {
        if (r->survives_ && !r->destroyed_)
            kept.push_back(std::move(r));
        else
            destroyNow(*r);
    }
    roots_.clear();
    std::erase_if(pendingDestroy_, [](Object*) { return true; });
    roots_ = std::move(kept);
    lookupsChanged();
    // Objects destroyed by the old scene's hooks are gone with their roots; drop stale handles.
    dropLists();

    scenes.activeIndex_ = e->index;
    scenes.activeName_ = e->name;
    ++scenes.switches_;
    time.timeSinceLevelLoad = 0;
    building_ = true;
    e->builder(*this);
    building_ = false;
    awakePass();
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void World::frame(double realDt) {
    time.frameCount++;
    time.unscaledDeltaTime = realDt;
    time.deltaTime = realDt * time.timeScale;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;
    time.realtimeSinceStartup += realDt;
    const double dt = time.deltaTime;

    // 1. Downloads and service results finished since the last frame, the video ad's countdown,
    // the progress of a background load, Starts.
    http.poll();
    delivery.run();
    ads.advance(realDt);
    gameServices.advance(realDt);
    bool asyncReady = false;
    if (scenes.pendingOp_) {
        auto& op = *scenes.pendingOp_;
        if (op.framesLeft_ > 0) {
            --op.framesLeft_;
            op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
        }
        asyncReady = op.framesLeft_ == 0;
    }
    // The lists stay as they are for the rest of the frame: what is created during it starts in
    // the next one, and what is switched off or destroyed during it is skipped from then on.
    if (listsDirty_) rebuildLists();
    if (!unstarted_.empty()) {
        for (size_t i = 0; i < unstarted_.size(); ++i) {
            Component* c = unstarted_[i];
            if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                if (c->hooks_ & Component::kStart) c->Start();
            }
        }
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    }

    // 2. Fixed steps.
    fixedAccumulator_ += dt;
    int steps = 0;
    const double fixed = time.fixedDeltaTime;
    while (fixed > 0 && fixedAccumulator_ >= fixed * (1.0 - 1e-9) && steps < 8) {
        fixedAccumulator_ -= fixed;
        ++steps;
        for (Component* c : fixedList_)
            if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        if (!fixedSystems_.empty()) {
            fixedSnapshot_.assign(fixedSystems_.begin(), fixedSystems_.end());  // a system may remove itself
            for (FixedStepSystem* s : fixedSnapshot_) s->fixedStep(*this, fixed);
        }
        physics.step(fixed);
    }
    if (steps == 8) fixedAccumulator_ = 0;  // a long stall: drop the backlog rather than spiral

    // 3. Update.
    for (Component* c : updateList_)
        if (c->started_ && c->isActiveAndEnabled()) c->Update();

    // 4. Routines whose wait has ended, then due repeated calls.
    routines.step(dt, time.frameCount);

    // 5. LateUpdate.
    for (Component* c : lateList_)
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();

    // 6. End of frame: end-of-frame waits, presentation, destroys, the scene switch, the store.
    routines.endOfFrame(time.frameCount);
    gui.beginFrame();
    for (Component* c : guiList_)
        if (c->started_ && c->isActiveAndEnabled()) c->OnGUI();
    if (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Object* o : pending) destroyNow(*o);
        std::function<void(std::vector<std::unique_ptr<Object>>&)> prune = [&](std::vector<std::unique_ptr<Object>>& v) {
            std::erase_if(v, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
            for (auto& o : v) prune(o->children_);
        };
        prune(roots_);
        dropLists();
        lookupsChanged();
    }
    if (scenes.pendingIndex_ >= 0 && (!scenes.pendingOp_ || asyncReady)) switchScene();
    store.commit();
    if (std::string notice = store.takeNotice(); !notice.empty()) log.warn(notice);
    if (store.lastError() != lastStoreError_) {
        lastStoreError_ = store.lastError();
        if (!lastStoreError_.empty()) log.error(lastStoreError_);
    }
}

void World::run(double seconds, double fps) {
    int n = int(seconds * fps + 0.5);
    runFrames(n, fps);
}

void World::runFrames(int n, double fps) {
    for (int i = 0; i < n; ++i) frame(1.0 / fps);
}

}  // namespace platform
