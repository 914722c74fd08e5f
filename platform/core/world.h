#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ads.h"
#include "platform/core/audio.h"
#include "platform/net/gameservices.h"
#include "platform/net/http.h"
#include "platform/core/input.h"
#include "platform/net/links.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/sim/physics.h"
#include "platform/net/promo.h"
#include "platform/net/push.h"
#include "platform/core/render.h"
#include "platform/core/routine.h"
#include "platform/net/services.h"
#include "platform/net/share.h"
#include "platform/store/store.h"
#include "platform/core/time.h"
#include "platform/core/ui.h"
#include "platform/sim/weather.h"

namespace platform {

class World;

// A scene load in progress: progress 0..1, done once the new scene has replaced the old one.
class AsyncOperation {
 public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

 private:
    friend class Scenes;
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 0;
};

// Scenes by build position and name. A load replaces every object of the old scene except those
// marked to survive loads; the switch happens at the end of a frame.
class Scenes {
 public:
    using Builder = std::function<void(World&)>;
    // Starts, on threads of its own, what a scene's build would otherwise wait for; called again
    // it finds that work under way or done.
    using Preparer = std::function<void()>;
    explicit Scenes(World& w) : world_(w) {}

    void add(int buildIndex, std::string name, Builder builder, Preparer prepare = {});
    // Prepares a scene ahead of its load (a load request prepares it too).
    void prepare(std::string_view name) const;
    // Synchronous: takes effect at the end of the current frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Asynchronous: the old scene keeps running for a few frames, whatever the time scale.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }
    bool loadPending() const { return pendingIndex_ >= 0; }
    // How many scene switches have happened: a new value means a freshly built scene.
    uint64_t switches() const { return switches_; }
    int sceneCount() const { return int(entries_.size()); }
    std::string nameAt(int buildIndex) const;

 private:
    friend class World;
    struct Entry {
        int index;
        std::string name;
        Builder builder;
        Preparer prepare;
    };
    const Entry* byName(std::string_view name) const;
    const Entry* byIndex(int index) const;
    bool request(const Entry* e, std::shared_ptr<AsyncOperation> op, std::string_view asked);

    World& world_;
    std::vector<Entry> entries_;
    std::string activeName_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> pendingOp_;
    uint64_t switches_ = 0;
};

// The application: quit requests, frame-rate cap, version, external links.
class Application {
 public:
    Application(Log& log, LinkOpener& links) : log_(log), links_(links) {}
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int targetFrameRate = -1;
    std::string version = "1.0";
    // Opens an http(s) link with the system; a refused or unopenable link is logged.
    bool openURL(const std::string& url);

 private:
    Log& log_;
    LinkOpener& links_;
    bool quitRequested_ = false;
};

// Work run in every fixed step after the components' FixedUpdate, in the order added
// (ship controllers, then the physics step and its buffered callbacks).
class FixedStepSystem {
 public:
    virtual ~FixedStepSystem() = default;
    virtual void fixedStep(World& world, double dt) = 0;
};

// Everything that would otherwise be global. A test builds a fresh one in one line.
class World {
 public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Time time;
    Random random;
    Log log;
    Store store;
    Input input;
    AudioListener audio;
    Quality quality;
    Weather weather;
    Screen screen;
    Display display;  // draws and captures the screen; headless until a presenter is given
    Resources resources;
    Gui gui;
    LinkOpener links;
    Application app{log, links};
    ShareSheet share{log, links};
    Http http;
    CrossPromotion crossPromo{log};
    // The outside services: their results wait in `delivery` for the start of a later frame.
    MainThreadQueue delivery;
    Reachability network;
    GameServices gameServices{*this, delivery, network};
    Ads ads{*this, delivery};
    Push push{delivery};
    RoutineScheduler routines;
    Scenes scenes{*this};
    Physics physics;  // stepped in each fixed step, after FixedUpdate and the fixed-step systems

    // One frame of realDt real seconds.
    void frame(double realDt);
    // Frames of 1/fps real seconds covering the given real seconds.
    void run(double seconds, double fps = 60.0);
    void runFrames(int n, double fps = 60.0);

    Object& createObject(std::string name, Object* parent = nullptr);
    void destroy(Object& o);  // at the end of the frame
    // Active objects only. A name, or a path "root/child/..." from a root object.
    Object* find(std::string_view nameOrPath) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Any object, active or not (scene wiring and the console).
    Object* findAny(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Every object in scene order (depth first), active or not.
    void forEachObject(const std::function<void(Object&)>& fn) const;

    void addFixedStepSystem(FixedStepSystem* s) { fixedSystems_.push_back(s); }
    void removeFixedStepSystem(FixedStepSystem* s);
    bool building() const { return building_; }

 private:
    friend class Object;
    friend class Component;
    friend class Scenes;

    void componentAttached(Object& o, Component& c);
    void objectActivated(Object& o);
    void objectDeactivated(Object& o);
    void componentEnabledChanged(Component& c);
    void awakePass();
    void wake(const std::vector<Component*>& list);
    void destroyNow(Object& o);
    void switchScene();
    void structureChanged() { listsDirty_ = true, lookupsChanged(); }
    // Something a lookup by name or tag sees changed: the remembered answers are dropped.
    void lookupsChanged() { byName_.clear(), byTag_.clear(); }
    void rebuildLists();
    void dropLists();

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Object*> pendingDestroy_;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::vector<FixedStepSystem*> fixedSnapshot_;
    // The frame's component lists (see rebuildLists), and the walk they are built from.
    std::vector<Component*> scratch_, unstarted_, fixedList_, updateList_, lateList_, guiList_;
    bool listsDirty_ = true;
    // find() and findWithTag() answers (a miss too) since the objects last changed.
    mutable std::map<std::string, Object*, std::less<>> byName_, byTag_;
    double fixedAccumulator_ = 0;
    std::string lastStoreError_;  // logged once per new failure to save
    bool building_ = false;
};

}  // namespace platform
