// The frame's bookkeeping: which hooks it calls, what it knows about activity, what a steady
// frame costs in allocations.

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "allocations.h"
#include "platform/core/world.h"

using namespace platform;

namespace {
// Switched on only around the frames being measured, so setup and the test framework's own
// allocations stay out of the count. Both are atomic because any thread may call new.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Counts the allocations of this test program while a test asks for it, and the bytes it holds
// through new at all times (allocations.h).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form goes through malloc and free, so whichever form allocates, any form frees.
namespace {
std::atomic<long long> liveBytes{0}, peakBytes{0};
// Returns null on failure, which the nothrow forms pass on and countedOrThrow turns into
// bad_alloc. A request for 0 bytes asks malloc for 1, since malloc(0) may return null and that
// would look like a failure.
void* counted(std::size_t n) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n ? n : 1);
    if (p) {
        // The block's usable size is counted, not n, because a plain delete is not told n. Adding
        // and subtracting the same measure brings the sum back: if a request for 20 bytes gets 24
        // usable, 24 go on and 24 come off.
        const long long now = liveBytes += (long long)malloc_usable_size(p);
        long long peak = peakBytes.load(std::memory_order_relaxed);
        // A failed exchange loads the current peak into `peak`, so the loop tries again only while
        // `now` is still higher. With now 500 and peak 400, another thread storing 600 makes the
        // exchange fail, and the loop ends with 600 kept.
        while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
void* countedOrThrow(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void release(void* p) noexcept {
    // The size has to be read before free, after which the block may no longer be asked about.
    if (p) liveBytes -= (long long)malloc_usable_size(p);
    std::free(p);
}
}  // namespace
// The array, nothrow and sized forms are replaced along with the plain ones, so that a block
// counted on its way in is also counted on its way out. The sized deletes ignore their size and
// measure the block.
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace testalloc {
long long peakAbove(long long base) { return peakBytes.load() - base; }
// Lowers the peak to what is held now. With 1000 bytes held, a rise to 1500 and a fall to 1200,
// peakAbove(1000) gives 500. There is one peak for the whole program, so a second call restarts
// the measurement for the first caller too.
long long startPeak() {
    const long long now = liveBytes.load();
    peakBytes = now;
    return now;
}
}  // namespace testalloc

namespace {

using Journal = std::vector<std::string>;

// Notes every per-frame hook it receives.
class Noter : public Component {
 public:
    explicit Noter(Journal* j) : j_(j) {}
    void Start() override { note("start"); }
    void FixedUpdate() override { note("fixed"); }
    void Update() override { note("update"); }
    void LateUpdate() override { note("late"); }
    void OnGUI() override { note("gui"); }

 protected:
    void note(const char* what) { j_->push_back(object().name() + ":" + what); }
    Journal* j_;
};

// Overrides reached through a game class of its own, or kept private: the frame must still call them.
class Inherits : public Noter {
    using Noter::Noter;
};
class KeepsUpdatePrivate : public Component {
 public:
    explicit KeepsUpdatePrivate(Journal* j) : j_(j) {}

 private:
    // Access is checked against the type the call is made through, so a virtual call through the
    // base class still reaches this private override.
    void Update() override { j_->push_back(object().name() + ":update"); }
    Journal* j_;
};
class UpdateOnly : public Component {
 public:
    explicit UpdateOnly(Journal* j) : j_(j) {}
    void Update() override { j_->push_back(object().name() + ":update"); }

 private:
    Journal* j_;
};

TEST(FrameTest, EveryOverriddenHookRunsWhereverTheClassOverridesIt) {
    Journal j;
    World world;
    world.createObject("inherits").add<Inherits>(&j);
    world.createObject("private").add<KeepsUpdatePrivate>(&j);
    world.createObject("only").add<UpdateOnly>(&j);
    world.frame(0.02);  // one fixed step
    // The order shows that the frame goes phase by phase, not object by object: all three updates
    // come before the first object's late hook.
    EXPECT_EQ(j, (Journal{"inherits:start", "inherits:fixed", "inherits:update", "private:update", "only:update",
                          "inherits:late", "inherits:gui"}));
}

// What one component does to others during a frame, and when the others see it.
class Switcher : public Component {
 public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
        // Cleared after one run, so the second frame of each case shows the lasting effect without
        // repeating the change.
        onUpdate = nullptr;
    }
};

TEST(FrameTest, ChangesMadeDuringAFrameTakeEffectWhenTheyAlwaysDid) {
    Journal j;
    World world;
    // Created first so that its Update runs before the others', which lets a change still affect
    // them in the same frame.
    auto& sw = world.createObject("switcher").add<Switcher>();
    auto& later = world.createObject("later");
    later.add<UpdateOnly>(&j);
    auto& parked = world.createObject("parked");
    auto& parkedChild = parked.addChild("child");
    parkedChild.add<UpdateOnly>(&j);
    parked.setActive(false);
    world.frame(1.0 / 60);
    ASSERT_EQ(j, Journal{"later:update"});

    struct Case {
        const char* what;
        std::function<void()> act;
        // What is journalled in the frame whose Update makes the change, and in the one after it.
        Journal sameFrame, nextFrame;
    };
    Object* created = nullptr;
    // The cases share one world and run in order, each starting from what the last one left.
    // "later:update" is missing from the fifth case on because that case destroys the object, so a
    // case can't be moved or removed without changing the expectations after it.
    const Case cases[] = {
        {"switched off by an earlier Update: skipped at once", [&] { later.setActive(false); }, {}, {}},
        {"switched back on", [&] { later.setActive(true); }, {}, {"later:update"}},
        {"parent switched on: the child starts next frame", [&] { parked.setActive(true); }, {"later:update"},
         {"later:update", "child:update"}},
        {"created during the frame: starts next frame",
         [&] {
             created = &world.createObject("new");
             created->add<UpdateOnly>(&j);
         },
         {"later:update", "child:update"}, {"later:update", "child:update", "new:update"}},
        {"destroyed: skipped at once, gone after", [&] { world.destroy(later); }, {"child:update", "new:update"},
         {"child:update", "new:update"}},
        {"off and on again in one Update: still runs",
         [&] {
             // The child was already running when the frame began and is active again by its turn,
             // so it is not skipped. An object that was off when the frame began waits for the
             // next one, as in the second case.
             parked.setActive(false);
             parked.setActive(true);
         },
         {"child:update", "new:update"}, {"child:update", "new:update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sw.onUpdate = c.act;
        j.clear();
        world.frame(1.0 / 60);
        EXPECT_EQ(j, c.sameFrame);
        j.clear();
        world.frame(1.0 / 60);
        EXPECT_EQ(j, c.nextFrame);
    }
}

TEST(FrameTest, ActivityFollowsEveryAncestorWithoutLookingUp) {
    World world;
    auto& root = world.createObject("root");
    auto& mid = root.addChild("mid");
    auto& leaf = mid.addChild("leaf");
    auto& own = mid.addChild("own");
    own.setActive(false);

    root.setActive(false);
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Its own switch is on and only its ancestors hold it back, so the two queries below differ.
    auto& born = leaf.addChild("born");  // created under an inactive parent
    EXPECT_FALSE(born.activeInHierarchy());
    EXPECT_TRUE(born.activeSelf());

    mid.setActive(false);
    root.setActive(true);  // mid is still off itself
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_TRUE(born.activeInHierarchy());
    EXPECT_FALSE(own.activeInHierarchy()) << "switched off on its own, it stays off when its parents come on";
    own.setActive(true);
    EXPECT_TRUE(own.activeInHierarchy());

    // The reference is still read after this, which works because no frame runs in between. The
    // object counts as inactive and can't be found by name at once.
    world.destroy(leaf);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(world.find("leaf"), nullptr);
}

// A boat that reads the store, moves, and keeps a timed routine and an every-frame routine going.
class Steady : public Component {
 public:
    // The names have to be registered before Start starts the routines by them.
    void Awake() override {
        registerRoutine("Tick", &Steady::Tick);
        registerRoutine("Every", &Steady::Every);
    }
    void Start() override {
        startRoutine("Tick");
        startRoutine("Every");
    }
    void Update() override {
        float speed = 1.0f + float(world().store.getInt("fuel1"));
        transform().translate(transform().forward() * (speed * float(world().time.deltaTime)));
    }
    void FixedUpdate() override { ++fixed; }
    int fixed = 0;

 private:
    Routine Tick() {
        // Neither routine ever returns, so each boat keeps exactly two alive and the count in the
        // test stays fixed.
        for (;;) co_await wait(0.1);
    }
    Routine Every() {
        for (;;) co_await nextFrame();
    }
};

struct CountingSystem : FixedStepSystem {
    int steps = 0;
    void fixedStep(World&, double) override { ++steps; }
};

TEST(FrameTest, ASteadyFrameAllocatesNothing) {
    World world;
    CountingSystem system;
    world.addFixedStepSystem(&system);
    world.store.setInt("fuel1", 3);
    world.scenes.add(0, "steady", [](World& w) {
        for (int f = 0; f < 3; ++f) {
            auto& fleet = w.createObject("fleet" + std::to_string(f));
            for (int b = 0; b < 20; ++b) fleet.addChild("boat" + std::to_string(b)).add<Steady>();
            fleet.addChild("parked").setActive(false);
        }
    });
    world.scenes.loadScene(0);
    // One-time allocations belong to these frames; measuring from the first frame would count them
    // as a steady cost.
    world.runFrames(10);  // switch, Start, the routines' first waits
    // 3 fleets of 20 boats with 2 routines each make 120, which proves that the boats are running
    // before anything is measured.
    ASSERT_EQ(world.routines.count(), 120u);

    allocations = 0;
    counting = true;
    world.runFrames(120);
    // Switched off before the checks, which may allocate themselves.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // A world that did nothing would also allocate nothing, so these two make sure that fixed
    // steps reached both the system and a boat.
    EXPECT_GT(system.steps, 0);
    EXPECT_GT(world.find("fleet0/boat0")->get<Steady>()->fixed, 0);
}

}  // namespace
