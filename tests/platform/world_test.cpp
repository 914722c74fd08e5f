/*
 * Exercises the engine core: component lifecycle order, scene switches, cached lookups, fixed
 * steps, random draws, widgets and per-renderer materials. The lifecycle and scene tests share a
 * fixture whose Recorder components append to one journal, and they compare positions in that
 * journal to prove what ran before what. Scene loads and destroys are requests that take effect at
 * a frame's end, so these tests step the world by frames between a request and its check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

// Records its lifecycle into a shared journal.
class Recorder : public Component {
 public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void Awake() override { note("awake"); }
    void OnEnable() override { note("enable"); }
    void Start() override { note("start"); }
    void Update() override { note("update"); }
    void OnDisable() override { note("disable"); }
    void OnDestroy() override { note("destroy"); }

 private:
    // Entries read as object:event, such as a:awake. The name is taken at the moment of the call,
    // so an object renamed midway would log under its new name.
    void note(const std::string& what) { journal_->push_back(object().name() + ":" + what); }
    std::vector<std::string>* journal_;
};

// Gives the position of the first match, or the largest size_t if there is none. A missing entry
// therefore compares as later than every real one, and tests compare with size_t(-1) to assert
// absence or presence.
size_t indexOf(const std::vector<std::string>& v, const std::string& s) {
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? size_t(-1) : size_t(it - v.begin());
}

struct WorldTest : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so the journal has to stay declared
    // before the world.
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;

    // Registers builders only; nothing exists until a scene is loaded. The builders capture the
    // fixture, so each Recorder writes to this test's journal. The first scene covers the
    // lifecycle cases: two plain objects, one switched off while the scene is being built, and one
    // that outlives a scene switch.
    void addScenes() {
        world.scenes.add(0, "first", [this](World& w) {
            w.createObject("a").add<Recorder>(&journal);
            w.createObject("b").add<Recorder>(&journal);
            auto& hidden = w.createObject("hidden");
            hidden.add<Recorder>(&journal);
            hidden.setActive(false);
            auto& keeper = w.createObject("keeper");
            keeper.add<Recorder>(&journal);
            keeper.dontDestroyOnLoad();
        });
        world.scenes.add(1, "second", [this](World& w) { w.createObject("c").add<Recorder>(&journal); });
    }
};

TEST_F(WorldTest, AwakeOfEveryComponentRunsBeforeAnyStartAndInactiveObjectsWaitForActivation) {
    addScenes();
    world.scenes.loadScene("first");
    // The load takes effect at the end of a frame, so one frame builds the scene and a second is
    // needed before Start and Update can be seen.
    world.runFrames(2);
    for (const char* o : {"a", "b", "keeper"}) {
        SCOPED_TRACE(o);
        // Comparing every object with a, the first one created, proves that the phases are not
        // interleaved object by object.
        EXPECT_LT(indexOf(journal, std::string(o) + ":awake"), indexOf(journal, "a:start"));
        EXPECT_LT(indexOf(journal, std::string(o) + ":start"), indexOf(journal, "a:update"));
    }
    EXPECT_LT(indexOf(journal, "b:awake"), indexOf(journal, "a:enable"));  // all Awakes, then OnEnables
    EXPECT_EQ(indexOf(journal, "hidden:awake"), size_t(-1));

    journal.clear();
    // Activation outside a frame runs Awake and OnEnable inside the call itself, whereas Start
    // waits for the next frame.
    world.findAny("hidden")->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:awake", "hidden:enable"}));
    world.frame(1.0 / 60);
    EXPECT_LT(indexOf(journal, "hidden:start"), indexOf(journal, "hidden:update"));
}

TEST_F(WorldTest, SynchronousLoadTakesEffectAtTheEndOfTheFrameAndSurvivorsSurvive) {
    addScenes();
    world.scenes.loadScene(0);
    world.runFrames(2);

    struct Loader : Component {
        std::string* seenAfterRequest = nullptr;
        void Update() override {
            world().scenes.loadScene("second");
            *seenAfterRequest = world().scenes.activeName();  // the caller's statements still run in the old scene
        }
    };
    std::string seen;
    // The pointer is filled in after add returns but before the next frame, which is the first
    // time Update dereferences it.
    world.find("a")->add<Loader>().seenAfterRequest = &seen;  // the loader goes with the old scene
    world.frame(1.0 / 60);
    EXPECT_EQ(seen, "first");
    EXPECT_EQ(world.scenes.activeName(), "second");
    // findAny also sees inactive objects, so a null here means the object is gone and not merely
    // switched off.
    EXPECT_EQ(world.findAny("a"), nullptr);
    ASSERT_NE(world.find("keeper"), nullptr);
    EXPECT_NE(indexOf(journal, "a:destroy"), size_t(-1));
    EXPECT_EQ(indexOf(journal, "keeper:destroy"), size_t(-1));
    EXPECT_EQ(world.scenes.activeIndex(), 1);
}

TEST_F(WorldTest, TheOldSceneRunsUntilAnAsyncLoadSwitches) {
    addScenes();
    world.scenes.loadScene(0);
    world.runFrames(2);
    world.time.timeScale = 0;  // a frozen menu still loads
    auto op = world.scenes.loadSceneAsync("second");
    EXPECT_FALSE(op->isDone());

    // A second request while one is pending is ignored and logged.
    world.scenes.loadScene(0);
    EXPECT_TRUE(world.log.contains("ignored"));

    std::vector<float> progress;
    int framesInOldScene = 0;
    // The cap of 100 frames makes a load that never finishes fail the test instead of hanging it.
    while (!op->isDone() && progress.size() < 100) {
        // Emptying the journal before each frame means that a:update can only come from the frame
        // just run, which is how frames in the old scene are counted.
        journal.clear();
        world.frame(1.0 / 60);
        progress.push_back(op->progress());
        if (indexOf(journal, "a:update") != size_t(-1)) ++framesInOldScene;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(framesInOldScene, 2);
    EXPECT_EQ(world.scenes.activeName(), "second");
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(WorldTest, LookupsSeeActiveObjectsOnlyAndDestroyIsDeferred) {
    auto& boat = world.createObject("boat");
    boat.setTag("Player");
    auto& flag = boat.addChild("flag");
    flag.setTag("flag");
    EXPECT_EQ(world.findWithTag("Player"), &boat);
    EXPECT_EQ(world.find("boat/flag"), &flag);
    // Switching off the parent hides the flag as well, though the flag's own active state is
    // untouched. From here only findAny can reach it.
    boat.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findWithTag("flag"), nullptr);  // active in hierarchy, not just itself
    EXPECT_EQ(world.findAny("flag"), &flag);
    boat.setActive(true);

    auto& rec = boat.add<Recorder>(&journal);
    (void)rec;
    world.destroy(boat);
    EXPECT_EQ(indexOf(journal, "boat:destroy"), size_t(-1));
    world.frame(1.0 / 60);
    EXPECT_NE(indexOf(journal, "boat:destroy"), size_t(-1));
    EXPECT_EQ(world.findAny("boat"), nullptr);
}

// Lookups remember their answers between changes; every kind of change must still show at once.
TEST_F(WorldTest, LookupsFollowRenamesRetagsAndObjectsComingAndGoing) {
    addScenes();
    world.scenes.loadScene("first");
    world.frame(1.0 / 60);
    Object* a = world.find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(world.find("late"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    auto& late = world.createObject("late");
    EXPECT_EQ(world.find("late"), &late);  // a miss is not kept past a new object
    // A rename has to drop two remembered answers: the old name must stop matching and the new one
    // must start to.
    a->setName("renamed");
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(world.find("renamed"), a);
    late.setTag("Player");
    EXPECT_EQ(world.findWithTag("Player"), &late);
    late.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    late.setActive(true);
    EXPECT_EQ(world.findWithTag("Player"), &late);

    // A child of a destroyed object goes with it at the frame's end: no lookup may still hand it out.
    auto& child = late.addChild("child");
    EXPECT_EQ(world.find("child"), &child);
    world.destroy(late);
    world.find("child");  // asked again before the frame's end: that answer must not outlive the child
    world.frame(1.0 / 60);
    EXPECT_EQ(world.find("child"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);

    // A scene switch: the old scene's objects are gone, the new one's are found.
    EXPECT_EQ(world.find("renamed"), a);
    world.scenes.loadScene("second");
    world.frame(1.0 / 60);
    EXPECT_EQ(world.find("renamed"), nullptr);
    EXPECT_NE(world.find("c"), nullptr);
    EXPECT_NE(world.find("keeper"), nullptr);
    // A scene that builds nothing: no new object clears the answers, the switch itself must.
    world.scenes.add(2, "bare", [](World&) {});
    world.scenes.loadScene("bare");
    world.frame(1.0 / 60);
    EXPECT_EQ(world.find("c"), nullptr);
    // The keeper was built by the first scene and has now crossed two switches, so its survival is
    // not limited to one load.
    EXPECT_NE(world.find("keeper"), nullptr);
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& c = world.createObject("c").add<Counter>();
    world.run(1.0);
    // Fifty steps in one second mean a fixed step of 0.02 scaled seconds. The tolerance of one
    // allows for time carried over between frames.
    EXPECT_NEAR(c.steps, 50, 1);
    c.steps = 0;
    world.time.timeScale = 0.5;
    world.run(1.0);
    EXPECT_NEAR(c.steps, 25, 1);
    c.steps = 0;
    // One real second now adds only 1e-7 scaled seconds, far short of a 0.02 step. The clock is
    // slowed, not stopped, and still no step may run.
    world.time.timeScale = 1e-7;
    world.run(1.0);
    EXPECT_EQ(c.steps, 0);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndFloatRangesIncludeBoth) {
    // A fixed seed keeps the draws repeatable, so seeing all seven values in 5000 draws does not
    // depend on luck.
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(0, 7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty integer range gives back its minimum.
    EXPECT_EQ(r.range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Scripted values are used up in order. The 99 is clamped to 6, the largest value allowed;
    // wrapping would have given 99 % 7 = 1.
    r.scriptInts({4, 99});
    EXPECT_EQ(r.range(0, 7), 4);
    EXPECT_EQ(r.range(0, 7), 6);  // a scripted draw is kept inside the asked range
}

TEST(WidgetTest, SliderNormalisesClampsAndGradientClampsItsTime) {
    Slider s;
    s.setMaxValue(100);
    s.setValue(150);
    EXPECT_FLOAT_EQ(s.value(), 100);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
    s.setMaxValue(40);  // re-clamps
    EXPECT_FLOAT_EQ(s.value(), 40);
    s.setMinValue(40);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);  // no range: 0, never a division by zero

    Gradient g{{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 0.5f}}};
    EXPECT_EQ(g.evaluate(-3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.evaluate(7), (Color{0, 1, 0, 0.5f}));
    // Halfway between the two keys each channel is the mean: red (1 + 0) / 2 = 0.5 and alpha (1 +
    // 0.5) / 2 = 0.75.
    Color mid = g.evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);
}

TEST(WidgetTest, ShownFollowsActivationCanvasAndAnimatedPanels) {
    World world;
    auto& canvas = world.createObject("canvas");
    auto& c = canvas.add<Canvas>();
    auto& panel = canvas.addChild("panel");
    auto& anim = panel.add<Animator>();
    anim.controlsVisibility = true;
    auto& label = panel.addChild("label");
    EXPECT_FALSE(isShown(label));  // a closed animated panel is not shown
    toggleOpen(&panel);
    EXPECT_TRUE(isShown(label));
    // Disabling the Canvas component hides the label even though its panel is open and every
    // object is still active.
    c.setEnabled(false);
    EXPECT_FALSE(isShown(label));
    toggleOpen(nullptr);  // a missing object is a no-op
    // The label has no Animator of its own, and its parent's open state does not count for isOpen.
    EXPECT_FALSE(isOpen(&label));
}

TEST(RendererTest, MaterialsAreCopiedPerRendererOnFirstAccess) {
    World world;
    auto shared = world.resources.addMaterial("hull", {1, 1, 1, 1});
    auto& a = world.createObject("a").add<Renderer>();
    auto& b = world.createObject("b").add<Renderer>();
    a.sharedMaterials = {shared};
    b.sharedMaterials = {shared};
    // The first call to materials() gives this renderer its own copy, so painting it red must
    // leave the shared material and the other renderer white.
    a.materials()[0]->color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(b.materials()[0]->color, (Color{1, 1, 1, 1}));
    // material() has to return the same private copy that was painted, not a fresh one made from
    // the shared material.
    EXPECT_EQ(a.material()->color, (Color{1, 0, 0, 1}));
}

}  // namespace
