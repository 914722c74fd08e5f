/*
 * Drives coroutine routines and delayed calls through a real World and checks in which frame they
 * begin, resume and end. Components register routines and plain methods by name, and their bodies
 * leave marks in vectors or counters that the tests read after advancing frames. Starting runs a
 * body to its first wait inside the call; from then on only the frame loop moves it. Time scale
 * decides how fast waits elapse, and stopping by name, stopping all or deactivating the object
 * ends them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

// A component whose routines are written by each test.
class Probe : public Component {
 public:
    std::vector<std::string> trace;
    int copies = 0;
    // Restart goes on starting copies while copies is below this; at 0 it ends after one.
    int limit = 0;
    // Scaled multiplies the time scale by this, which makes it the wait's length in real seconds.
    double k = 1.0;

    // Names are registered on construction, so they resolve as soon as a test uses them. Anonymous
    // gets no name and is started by passing its Routine object.
    Probe() {
        registerRoutine("Waits", &Probe::Waits);
        registerRoutine("Restart", &Probe::Restart);
        registerRoutine("Forever", &Probe::Forever);
        registerRoutine("Scaled", &Probe::Scaled);
        registerMethod("Plain", [this] { trace.push_back("plain"); });
        registerMethod("Tick", [this] {
            trace.push_back("tick");
            // Cancels from inside the call being made. The size counts every entry in trace, so
            // this is the third tick only if trace began empty.
            if (trace.size() == 3) cancelInvoke("Tick");
        });
    }

    Routine Waits() {
        trace.push_back("before");
        co_await wait(0.5);
        trace.push_back("after");
    }
    // Periodic work: wait, work, start a fresh copy of itself.
    Routine Restart() {
        co_await wait(0);
        ++copies;
        // The old copy returns right after starting the next, which is already parked in its own
        // wait. Only one is therefore left between frames.
        if (copies < limit) startRoutine("Restart");
    }
    Routine Forever() {
        // Has no exit of its own; stopping it or deactivating the object is what ends it.
        while (true) {
            co_await nextFrame();
            trace.push_back("f");
        }
    }
    Routine Scaled() {
        co_await wait(world().time.timeScale * k);
        trace.push_back("scaled");
    }
    Routine Anonymous() {
        while (true) {
            co_await nextFrame();
            trace.push_back("a");
        }
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Probe* probe = nullptr;
    void SetUp() override {
        // The scene's build function sets probe, so the pointer is filled when the scene is built
        // and not by add() itself.
        world.scenes.add(0, "test", [this](World& w) { probe = &w.createObject("probe").add<Probe>(); });
        world.scenes.loadScene(0);
        world.frame(1.0 / 60);
        // A fatal failure in SetUp keeps the test body from running on a null probe.
        ASSERT_NE(probe, nullptr);
    }
    int count(const std::string& what) const {
        return int(std::count(probe->trace.begin(), probe->trace.end(), what));
    }
};

TEST_F(RoutineTest, StartingRunsTheBodyUpToTheFirstWaitInsideTheCall) {
    probe->startRoutine("Waits");
    // No frame has run since the start, so "before" can only come from inside startRoutine().
    EXPECT_EQ(probe->trace, std::vector<std::string>{"before"});
    probe->startRoutine("Plain");  // a name standing for a plain method runs it at once
    EXPECT_EQ(probe->trace.back(), "plain");
}

TEST_F(RoutineTest, PlainWaitCountsScaledTimeAndNeverEndsInItsOwnFrame) {
    probe->startRoutine("Waits");
    // 0.49 s stops just short of the 0.5 s wait, and the next 0.02 s carries it past.
    world.run(0.49);
    EXPECT_EQ(count("after"), 0);
    world.run(0.02);
    EXPECT_EQ(count("after"), 1);

    // A wait of 0 still yields: it ends on the next frame.
    probe->trace.clear();
    probe->k = 0;
    probe->startRoutine("Scaled");
    EXPECT_EQ(count("scaled"), 0);
    world.frame(1.0 / 60);
    EXPECT_EQ(count("scaled"), 1);

    // At time scale 0 a positive wait stalls.
    probe->trace.clear();
    world.time.timeScale = 0;
    probe->startRoutine("Waits");
    world.run(5);
    EXPECT_EQ(count("after"), 0);
    world.time.timeScale = 1;
    // None of the 5 s spent at scale 0 may count, so the wait still needs its full half second.
    world.run(0.51);
    EXPECT_EQ(count("after"), 1);
}

TEST_F(RoutineTest, AWaitBegunDuringAFrameEndsInALaterFrame) {
    struct Starter : Component {
        std::vector<uint64_t> began, ended;
        void Update() override {
            // Starts one routine per frame for three frames, with waits of zero, below zero and
            // almost zero. began.size() is read before Run() adds its entry, so it picks the delay
            // for this start.
            if (began.size() < 3) startRoutine(Run(began.size() == 0 ? 0.0 : began.size() == 1 ? -1.0 : 1e-12));
        }
        Routine Run(double d) {
            began.push_back(world().time.frameCount);
            co_await wait(d);
            ended.push_back(world().time.frameCount);
        }
    };
    auto& s = world.createObject("s").add<Starter>();
    world.runFrames(6);
    ASSERT_EQ(s.ended.size(), 3u);
    // However short or negative, a wait begun in frame n must end in frame n + 1, neither in the
    // same frame nor two later.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s.ended[i], s.began[i] + 1) << i;
}

TEST_F(RoutineTest, WaitOfTimeScaleTimesKLastsKRealSecondsUnderTinyTimeScales) {
    // After the first round world time is past 2 s, where neighbouring floats lie about 2.4e-7
    // apart. A 1/60 s frame at scale 1e-6 adds only 1.7e-8, which a float clock would lose, and
    // the wait would not end.
    for (double scale : {1.0, 1e-6, 1e-7, 1e-8, 1e-9}) {
        SCOPED_TRACE(scale);
        probe->trace.clear();
        world.time.timeScale = scale;
        probe->k = 2.0;
        probe->startRoutine("Scaled");
        world.run(1.95);
        EXPECT_EQ(count("scaled"), 0);
        world.run(0.1);
        EXPECT_EQ(count("scaled"), 1);
    }
    // At time scale 0 the wait is 0: it ends on the next frame.
    probe->trace.clear();
    world.time.timeScale = 0;
    probe->startRoutine("Scaled");
    world.frame(1.0 / 60);
    EXPECT_EQ(count("scaled"), 1);
}

TEST_F(RoutineTest, StopByNameReachesOnlyWhatWasStartedByThatName) {
    probe->startRoutine("Forever");
    probe->startRoutine("Forever");
    probe->startRoutine(probe->Anonymous());
    world.frame(1.0 / 60);
    // Both copies share one name and run side by side, each leaving a mark per frame.
    EXPECT_EQ(count("f"), 2);
    EXPECT_EQ(count("a"), 1);

    // One call ends both copies, while the unnamed routine goes on for three more marks.
    probe->stopRoutine("Forever");
    probe->trace.clear();
    world.runFrames(3);
    EXPECT_EQ(count("f"), 0);
    EXPECT_EQ(count("a"), 3);

    probe->stopAllRoutines();
    probe->trace.clear();
    world.runFrames(3);
    EXPECT_TRUE(probe->trace.empty());
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesButDisablingDoesNot) {
    probe->startRoutine("Forever");
    probe->setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(count("f"), 2);

    probe->object().setActive(false);
    // Switched back on without a frame in between: the routines must already be gone at the
    // deactivation and must not resume.
    probe->object().setActive(true);
    probe->trace.clear();
    world.runFrames(3);
    EXPECT_EQ(count("f"), 0);
    EXPECT_EQ(world.routines.count(probe), 0u);
}

TEST_F(RoutineTest, ARoutineThatRestartsItselfDoesNotPileUp) {
    probe->limit = 100000;
    probe->startRoutine("Restart");
    // The loop has exactly as many frames as copies wanted, so each wait of 0 must end on the very
    // next frame for the final count to be reached.
    for (int i = 0; i < 100000 && probe->copies < probe->limit; ++i) {
        world.frame(1.0 / 60);
        ASSERT_LE(world.routines.count(probe), 1u);
    }
    EXPECT_EQ(probe->copies, 100000);
    EXPECT_EQ(world.routines.count(probe), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfByName) {
    struct SelfStop : Component {
        int rounds = 0;
        SelfStop() { registerRoutine("CheckFrame", &SelfStop::CheckFrame); }
        Routine CheckFrame() {
            co_await wait(0.1);
            ++rounds;
            // The call returns and the body carries on to its next wait, but it is not resumed
            // from there. rounds therefore stays at 1.
            stopRoutine("CheckFrame");
            co_await wait(0.1);
            ++rounds;  // never reached
        }
    };
    auto& s = world.createObject("s").add<SelfStop>();
    s.startRoutine("CheckFrame");
    world.run(1);
    EXPECT_EQ(s.rounds, 1);
    EXPECT_EQ(world.routines.count(&s), 0u);
}

TEST_F(RoutineTest, InvokeRepeatingCancelledInsideTheCallStopsAllFurtherCalls) {
    probe->invokeRepeating("Tick", 0, 0.5);
    world.frame(1.0 / 60);
    EXPECT_EQ(count("tick"), 1);  // a first delay of 0 calls in the same frame
    world.run(0.45);
    EXPECT_EQ(count("tick"), 1);
    // Five seconds would hold ten more calls at this interval; the cancel inside the third one
    // must prevent them.
    world.run(5);
    EXPECT_EQ(count("tick"), 3);
    EXPECT_FALSE(probe->isInvoking("Tick"));

    // A single delayed call, stalled at time scale 0.
    probe->trace.clear();
    world.time.timeScale = 0;
    probe->invoke("Plain", 1);
    world.run(3);
    EXPECT_EQ(count("plain"), 0);
    world.time.timeScale = 1;
    // The stalled second starts counting from nothing once time runs again.
    world.run(1.05);
    EXPECT_EQ(count("plain"), 1);
}

// A wait's condition may not own anything: an owning temporary inside a co_await is destroyed twice
// by this compiler, so such a condition must not compile. Owned things are waited on by shared_ptr.
namespace {
// The shared_ptr capture gives this closure a destructor with work to do, which is what until()
// has to refuse.
auto owning = [p = std::make_shared<int>(1)] { return *p > 0; };
auto plain = [] { return true; };
struct Op {
    bool isDone() const { return true; }
};
}  // namespace
template <class T>
concept Awaitable = requires(T t) { platform::until(t); };
// The concept looks at the declaration of until() only, so the refusal has to be part of its
// constraints. A static_assert in its body would not make this false.
static_assert(!Awaitable<decltype(owning)>);
static_assert(Awaitable<decltype(plain)>);
static_assert(Awaitable<std::shared_ptr<Op>>);

TEST_F(RoutineTest, EndOfFrameAndUntilWaits) {
    struct Waiter : Component {
        std::vector<std::string> seen;
        bool flag = false;
        Routine Run() {
            co_await endOfFrame();
            seen.push_back("end");
            co_await until([this] { return flag; });
            seen.push_back("until");
        }
        void LateUpdate() override { seen.push_back("late"); }
    };
    auto& w = world.createObject("w").add<Waiter>();
    world.frame(1.0 / 60);  // starts it
    // The starting frame has already logged a "late", which would spoil the exact order compared
    // below.
    w.seen.clear();
    w.startRoutine(w.Run());
    world.frame(1.0 / 60);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"late", "end"}));
    world.runFrames(3);
    EXPECT_EQ(std::count(w.seen.begin(), w.seen.end(), "until"), 0);
    w.flag = true;
    world.frame(1.0 / 60);
    // The condition became true before this frame, and the routine resumed ahead of LateUpdate, so
    // "late" is still the last entry.
    EXPECT_EQ(w.seen.back(), "late");
    EXPECT_EQ(std::count(w.seen.begin(), w.seen.end(), "until"), 1);
}

}  // namespace

namespace {

TEST_F(RoutineTest, StoppingAnEndOfFrameWaiterLeavesTheOthersWaiting) {
    struct Shots : Component {
        int shots = 0;
        Shots() { registerRoutine("Shot", &Shots::Shot); }
        Routine Shot() {
            while (true) {
                co_await endOfFrame();
                ++shots;
            }
        }
    };
    auto& a = world.createObject("a").add<Shots>();
    auto& b = world.createObject("b").add<Shots>();
    a.startRoutine("Shot");
    b.startRoutine("Shot");
    world.frame(1.0 / 60);
    a.stopRoutine("Shot");
    world.runFrames(3);
    EXPECT_EQ(a.shots, 1);
    // One shot in the shared first frame and three after a was stopped. Removing a from the
    // waiters must not drop b.
    EXPECT_EQ(b.shots, 4);
    b.stopAllRoutines();
    a.startRoutine("Shot");  // a fresh waiter after every earlier one was stopped
    world.runFrames(2);
    // The earlier shot plus one for each of the two new frames, which shows a single fresh waiter
    // and no revived old one.
    EXPECT_EQ(a.shots, 3);
    EXPECT_EQ(b.shots, 4);
}

}  // namespace
