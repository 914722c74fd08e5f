#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/keys.h"
#include "frontend/ApplySettings.h"
#include "frontend/CheckGraphics.h"
#include "frontend/ShowFPS.h"
#include "frontend/settingsRules.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;

// Another component of the scene that turns the volume down when it starts.
struct Ducker : Component {
    void Start() override { world().audio.volume = 0.3f; }
};

// A world with a title and a hub scene, each holding ApplySettings.
struct Scenes : testrig::Rig {
    bool duck = false;
    explicit Scenes(bool withDucker = false) : duck(withDucker) {
        auto build = [this](World& w) {
            auto& o = w.createObject("settings");
            o.add<ApplySettings>();
            if (duck) o.add<Ducker>();
        };
        world.scenes.add(1, "MainMenu", build);
        world.scenes.add(2, "MainMenu2", build);
        world.audio.volume = 0.5f;
        world.screen.setResolution(1, 1, false);
    }
    // Loads the scene: it wakes at the end of this frame and starts in the next.
    void load(const char* name) {
        world.scenes.loadScene(name);
        world.frame(kFrame);
    }
    std::vector<std::string> callsSince(size_t n) const {
        const auto& c = world.quality.calls();
        return {c.begin() + long(n), c.end()};
    }
};

// ---- The apply rules at scene start ----

TEST(ApplySettingsRules, GraphicsAreAppliedInTheirExactOrder) {
    struct Case {
        int graphictype;
        std::vector<std::string> calls;
        int level, textureLimit, budget;
    };
    const Case cases[] = {
        {0, {"shadows off", "texturelimit 1", "raycastbudget 32", "level 1 expensive"}, 1, -1, -1},
        {1, {"texturelimit 0", "raycastbudget 64", "level 2 expensive"}, 2, -1, -1},
        // Low sets the budget after the level, so the level's preset does not overwrite it.
        {2, {"shadows off", "level 0 expensive", "raycastbudget 32"}, 0, -1, 32},
        {5, {}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphictype);
        Scenes s;
        s.set(keys::graphictype, c.graphictype);
        const size_t before = s.world.quality.calls().size();
        const int levelBefore = s.world.quality.level();
        s.load("MainMenu2");
        s.world.frame(kFrame);
        EXPECT_EQ(s.callsSince(before), c.calls);
        EXPECT_EQ(s.world.quality.level(), c.level >= 0 ? c.level : levelBefore);
        if (c.budget >= 0) {
            EXPECT_EQ(s.world.quality.particleRaycastBudget(), c.budget);
        }
    }
}

TEST(ApplySettingsRules, VolumeAndResolutionFollowTheStoredValues) {
    struct Case {
        int sounds;
        float volume;
        int resolutiontype;
        int width, height;
        bool full;
    };
    const Case cases[] = {
        {0, 1.0f, 0, 960, 540, true},
        {1, 0.0f, 1, 1280, 720, true},
        {5, 0.5f, 2, 800, 480, true},
        {-1, 0.5f, 5, 1, 1, false},  // odd values leave the volume and the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounds);
        Scenes s;
        s.set(keys::sounds, c.sounds);
        s.set(keys::resolutiontype, c.resolutiontype);
        s.load("MainMenu2");
        s.world.frame(kFrame);
        EXPECT_EQ(s.world.audio.volume, c.volume);
        EXPECT_EQ(s.world.screen.width, c.width);
        EXPECT_EQ(s.world.screen.height, c.height);
        EXPECT_EQ(s.world.screen.fullScreen, c.full);
        s.world.run(2.0);  // the re-apply at 1.5 s agrees
        EXPECT_EQ(s.world.audio.volume, c.volume);
    }
}

TEST(ApplySettingsRules, WritersStoreAndApplyTheSameValues) {
    World w;
    writeSounds(w, 1);
    EXPECT_EQ(keys::get(w.store, keys::sounds), 1);
    EXPECT_EQ(w.audio.volume, 0.0f);
    writeSounds(w, 0);
    EXPECT_EQ(w.audio.volume, 1.0f);

    keys::set(w.store, keys::graphictype, 2);
    auto g = stepGraphics(w, true);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->from, 2);
    EXPECT_EQ(g->to, 0);
    EXPECT_EQ(keys::get(w.store, keys::graphictype), 0);
    EXPECT_EQ(w.quality.calls().back(), "level 1 expensive");

    keys::set(w.store, keys::resolutiontype, 0);
    auto r = stepResolution(w, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->to, 2);
    EXPECT_EQ(w.screen.width, 800);
    EXPECT_EQ(w.screen.height, 480);

    keys::set(w.store, keys::resolutiontype, 3);
    EXPECT_FALSE(stepResolution(w, true));
    EXPECT_EQ(keys::get(w.store, keys::resolutiontype), 3);
    EXPECT_EQ(w.screen.width, 800);
}

// ---- Scene start ----

TEST(ApplySettings, CapsTheFrameRateAtWakeBeforeAnyStart) {
    Scenes s;
    s.set(keys::sounds, 1);
    s.load("MainMenu2");  // woken, not started
    EXPECT_EQ(s.world.app.targetFrameRate, 60);
    EXPECT_EQ(s.world.audio.volume, 0.5f);
    s.world.frame(kFrame);
    EXPECT_EQ(s.world.audio.volume, 0.0f);
    auto* a = s.world.find("settings")->get<ApplySettings>();
    EXPECT_EQ(a->scene, "MainMenu2");
    EXPECT_EQ(a->someString, "MainMenu");
}

TEST(ApplySettings, TheTitleRendersHighAndAt1280x720HalfASecondAfterItsStart) {
    Scenes s;
    s.set(keys::graphictype, 2);
    s.set(keys::resolutiontype, 2);
    s.load("MainMenu");
    s.world.frame(kFrame);  // start: the stored low settings
    EXPECT_EQ(s.world.quality.level(), 0);
    EXPECT_EQ(s.world.screen.width, 800);
    s.world.run(0.45);
    EXPECT_EQ(s.world.quality.level(), 0);
    EXPECT_EQ(s.world.screen.width, 800);
    s.world.run(0.1);
    EXPECT_EQ(s.world.quality.calls().back(), "level 2 expensive");
    EXPECT_EQ(s.world.screen.width, 1280);
    EXPECT_EQ(s.world.screen.height, 720);
    EXPECT_TRUE(s.world.screen.fullScreen);
    EXPECT_EQ(s.get(keys::graphictype), 2);  // the settings stay as stored
    EXPECT_EQ(s.get(keys::resolutiontype), 2);
}

TEST(ApplySettings, OtherScenesKeepTheStoredSettings) {
    Scenes s;
    s.set(keys::graphictype, 2);
    s.set(keys::resolutiontype, 2);
    s.load("MainMenu2");
    s.world.run(3.0);
    EXPECT_EQ(s.world.quality.level(), 0);
    EXPECT_EQ(s.world.screen.width, 800);
    EXPECT_EQ(s.world.screen.height, 480);
}

TEST(ApplySettings, TheVolumeIsSetAgainOnePointFiveSecondsAfterTheWake) {
    Scenes s(/*withDucker=*/true);
    s.set(keys::sounds, 0);
    s.load("MainMenu2");
    s.world.frame(kFrame);  // both start: the other component's volume wins for now
    EXPECT_EQ(s.world.audio.volume, 0.3f);
    // Counted from the wake (the end of the load frame): 90 frames later, one frame before a
    // count from the start would end.
    s.world.runFrames(88);
    EXPECT_EQ(s.world.audio.volume, 0.3f);
    s.world.frame(kFrame);
    EXPECT_EQ(s.world.audio.volume, 1.0f);
}

TEST(ApplySettings, FrozenTimeHoldsBothDelayedApplies) {
    Scenes s(/*withDucker=*/true);
    s.set(keys::sounds, 1);
    s.set(keys::graphictype, 2);
    s.load("MainMenu");
    s.world.frame(kFrame);
    s.world.time.timeScale = 0;
    s.world.run(5.0);
    EXPECT_EQ(s.world.quality.level(), 0);
    EXPECT_EQ(s.world.audio.volume, 0.3f);
    s.world.time.timeScale = 1;
    s.world.run(1.6);
    EXPECT_EQ(s.world.quality.level(), 2);
    EXPECT_EQ(s.world.audio.volume, 0.0f);
}

// ---- The frame-rate watch ----

// A low frame rate for the watch. Not 15: the first half second also counts the start frame,
// so at 15 frames a second it measures 9 frames, 18 a second, which is not low.
constexpr int kLow = 13;

struct Watch : testrig::Rig {
    CheckGraphics& cg = world.createObject("graphics").add<CheckGraphics>();
    // Runs n checks' worth of frames at fps frames a second (one check a second of real time).
    void checks(int n, int fps) { world.runFrames(n * fps, fps); }
};

TEST(CheckGraphics, MeasuresFramesTimesTwoEveryHalfSecond) {
    for (int fps : {15, 60}) {
        SCOPED_TRACE(fps);
        Watch w;
        w.world.runFrames(2 * fps, fps);
        // A half second holds fps/2 frames, give or take the one straddling its end.
        EXPECT_NEAR(w.cg.m_CurrentFps, fps, 2);
    }
}

TEST(CheckGraphics, AfterALongFrameThePeriodCatchesUpHalfASecondPerFrame) {
    Watch w;
    w.world.run(1.0);
    w.world.frame(2.0);
    for (int i = 0; i < 3; ++i) {
        const double next = w.cg.m_FpsNextPeriod;
        w.world.frame(kFrame);
        EXPECT_EQ(w.cg.m_FpsNextPeriod, next + 0.5);
        EXPECT_EQ(w.cg.m_CurrentFps, 2);  // one frame counted per half-second step
    }
}

TEST(CheckGraphics, AsStoredTheWatchChecksOnceAndNeverDowngrades) {
    Watch w;
    w.set(keys::graphictype, 1);
    w.world.frame(1.0 / kLow);
    w.checks(10, kLow);
    EXPECT_EQ(w.cg.framerate, 1);  // one low check, then the watch stopped
    EXPECT_EQ(w.get(keys::graphictype), 1);
    EXPECT_EQ(w.world.screen.width, 1280);
}

TEST(CheckGraphics, ArmedItDowngradesAfterMoreThanFourLowChecksCountedInTotal) {
    Watch w;
    w.set(keys::graphictype, 1);
    w.set(keys::resolution, 1);
    w.world.frame(1.0 / kLow);  // start
    w.checks(3, kLow);
    EXPECT_EQ(w.cg.framerate, 3);
    w.checks(3, 60);  // good checks do not reset the count
    EXPECT_EQ(w.cg.framerate, 3);
    w.checks(2, kLow);
    EXPECT_EQ(w.cg.framerate, 5);
    EXPECT_EQ(w.get(keys::graphictype), 1);
    EXPECT_EQ(w.world.screen.width, 1280);
    const size_t before = w.world.quality.calls().size();
    w.checks(1, kLow);
    EXPECT_EQ(w.get(keys::graphictype), 0);  // high becomes medium
    ASSERT_EQ(w.world.quality.calls().size(), before + 1);
    EXPECT_EQ(w.world.quality.calls().back(), "level 1 expensive");
    EXPECT_EQ(w.get(keys::resolution), 0);
    EXPECT_EQ(w.world.screen.width, 960);
    EXPECT_EQ(w.world.screen.height, 540);
    EXPECT_TRUE(w.world.screen.fullScreen);
    EXPECT_EQ(w.cg.framerate, 1);  // reset, then this check's low rate
    w.checks(10, kLow);              // disarmed: no more checks
    EXPECT_EQ(w.cg.framerate, 1);
}

TEST(CheckGraphics, ADowngradeLeavesGraphicsOtherThanHigh) {
    Watch w;
    w.set(keys::graphictype, 2);
    w.set(keys::resolution, 1);
    w.world.frame(1.0 / kLow);
    w.checks(6, kLow);
    EXPECT_EQ(w.get(keys::graphictype), 2);
    EXPECT_EQ(w.world.quality.calls().size(), 0u);
    EXPECT_EQ(w.world.screen.width, 960);
}

TEST(CheckGraphics, AGoodFrameRateNeverDowngrades) {
    Watch w;
    w.set(keys::graphictype, 1);
    w.set(keys::resolution, 1);
    w.world.frame(kFrame);
    w.checks(12, 60);
    EXPECT_EQ(w.get(keys::graphictype), 1);
    EXPECT_EQ(w.get(keys::resolution), 1);
    EXPECT_EQ(w.cg.framerate, 0);
}

// ---- The frames-per-second label ----

TEST(ShowFPS, DrawsTheMeasuredRateInTheTopRightCorner) {
    World world;
    auto& f = world.createObject("fps").add<ShowFPS>();
    world.frame(1.0 / 30);
    ASSERT_EQ(world.gui.labels().size(), 1u);
    EXPECT_EQ(world.gui.labels()[0].text, "");  // nothing measured yet
    world.runFrames(30, 30);
    EXPECT_EQ(f.fps, "FPS: 30");
    world.screen.setResolution(800, 480, true);
    world.runFrames(20, 20);  // a second at 20 frames a second
    EXPECT_EQ(f.fps, "FPS: 20");
    ASSERT_EQ(world.gui.labels().size(), 1u);
    const auto& l = world.gui.labels()[0];
    EXPECT_EQ(l.x, 700);
    EXPECT_EQ(l.y, 10);
    EXPECT_EQ(l.w, 150);
    EXPECT_EQ(l.h, 20);
    EXPECT_EQ(l.text, "FPS: 20");
}

TEST(ShowFPS, FrozenTimeHoldsTheMeasure) {
    World world;
    auto& f = world.createObject("fps").add<ShowFPS>();
    world.time.timeScale = 0;
    world.run(3.0);
    EXPECT_EQ(f.fps, "");
    world.time.timeScale = 1;
    world.run(1.1);
    EXPECT_NE(f.fps, "");
}

}  // namespace
