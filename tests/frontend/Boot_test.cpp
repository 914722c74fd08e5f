/*
 * Plays the boot scene on a simulated clock and checks what it leaves in the store, what it shows
 * and when it hands over to the title scene. SetUp only registers the scenes; boot() loads the
 * first and runs it up to its start, so the fixture tests count their times from there. The
 * sequence is a fade-in, the sound at 0.5 s, the title animation a little after 4 s and the load
 * of MainMenu at about 10 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/keys.h"
#include "frontend/ScreenOff.h"
#include "frontend/intro.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::played;

// The boot scene as the game has it: the splash (sprite, sound, the title animation) and the
// screen keeper; the title scene is a marker object.
struct Boot : ::testing::Test {
    World world;
    // Set when the scene is built, so null until boot() has run. The splash goes when MainMenu
    // replaces the scene, so its sprite and source must not be touched after that.
    SpriteRenderer* sprite = nullptr;
    AudioSource* source = nullptr;
    Animator* title = nullptr;
    Object* keeper = nullptr;
    // Unequal channels and full alpha, so a fade that disturbed the colour or began from the
    // sprite's own alpha would show.
    Color rgb{0.2f, 0.4f, 0.6f, 1.0f};
    // The scene builder reads these when the scene loads, so a test has to change them before
    // boot().
    bool withClip = true, withAnimator = true;

    void SetUp() override {
        world.scenes.add(0, "boot", [this](World& w) {
            auto& anim = w.createObject("tidemoor");
            if (withAnimator) title = &anim.add<Animator>();
            auto& splash = w.createObject("splash");
            sprite = &splash.add<SpriteRenderer>();
            sprite->material().color = rgb;
            source = &splash.add<AudioSource>();
            auto& c = splash.add<intro>();
            if (withClip) c.sunet = std::make_shared<AudioClip>(AudioClip{"boot", 2.0, 2, 44100, {}});
            c.tidemoor = &anim;
            keeper = &w.createObject("ScreenOff");
            keeper->add<ScreenOff>();
        });
        world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("title"); });
    }
    // Loads the boot scene and runs the frame in which it starts.
    void boot() {
        world.scenes.loadScene(0);
        // The scene is built by the end of the first frame, and its components start in the
        // second.
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
    }
    float alpha() const { return sprite->material().color.a; }
};

// What an app start leaves in the store, before the tutorial is done and after.
TEST_F(Boot, EveryStartClearsTheRunStateAndForcesFirstRunDisplayUntilTheTutorialIsDone) {
    struct Case {
        int tutorial;
        int graphictypeAfter, resolutiontypeAfter;
    };
    // Until the tutorial is done the stored 2 and 2 are overwritten with 1 and 1; afterwards they
    // stay.
    for (Case c : {Case{0, 1, 1}, Case{1, 2, 2}}) {
        SCOPED_TRACE("tutorial " + std::to_string(c.tutorial));
        World w;
        w.scenes.add(0, "boot", [](World& ww) {
            auto& splash = ww.createObject("splash");
            splash.add<SpriteRenderer>();
            splash.add<AudioSource>();
            splash.add<intro>();
        });
        Store& s = w.store;
        keys::set(s, keys::tutorial, c.tutorial);
        // The seeded values differ from what a reset leaves, so a key that was cleared can be told
        // from one that was kept. Low quality and 800x480 do the same for the display.
        keys::set(s, keys::consecutive, 7);
        keys::set(s, keys::apasat, 1);
        keys::set(s, keys::backtomenu, 1);
        keys::set(s, keys::graphictype, 2);
        keys::set(s, keys::resolutiontype, 2);
        keys::set(s, keys::cursa, 9);
        keys::set(s, keys::cursabani, 4321);
        keys::set(s, keys::cash, 777);
        w.screen.setResolution(800, 480, false);
        w.quality.setQualityLevel(0, false);

        w.scenes.loadScene(0);
        w.frame(1.0 / 60);
        w.frame(1.0 / 60);

        EXPECT_EQ(keys::get(s, keys::consecutive), 0);
        EXPECT_EQ(keys::get(s, keys::apasat), 0);
        EXPECT_EQ(keys::get(s, keys::backtomenu), 0);
        EXPECT_EQ(keys::get(s, keys::graphictype), c.graphictypeAfter);
        EXPECT_EQ(keys::get(s, keys::resolutiontype), c.resolutiontypeAfter);
        EXPECT_EQ(keys::get(s, keys::tutorial), c.tutorial);
        // A voyage interrupted by quitting the app is still there.
        EXPECT_EQ(keys::get(s, keys::cursa), 9);
        EXPECT_EQ(keys::get(s, keys::cursabani), 4321);
        EXPECT_EQ(keys::get(s, keys::cash), 777);
        // Either way the boot shows high quality at 1280x720 full screen.
        EXPECT_EQ(w.quality.level(), 2);
        EXPECT_EQ(w.quality.calls().back(), "level 2 expensive");
        EXPECT_EQ(w.screen.width, 1280);
        EXPECT_EQ(w.screen.height, 720);
        EXPECT_TRUE(w.screen.fullScreen);
        EXPECT_TRUE(w.crossPromo.initialized());
    }
}

TEST_F(Boot, AFreshInstallWritesTheResetsAndTheFirstRunSettings) {
    boot();
    std::vector<std::string> expected{"apasat", "backtomenu", "consecutive", "graphictype", "resolutiontype"};
    // The whole key list is compared, in alphabetical order, so a boot that stored anything more,
    // such as a default for cash, would fail.
    EXPECT_EQ(world.store.keys(), expected);
    for (auto& k : expected) EXPECT_EQ(world.store.getInt(k), k == "graphictype" || k == "resolutiontype" ? 1 : 0) << k;
}

TEST_F(Boot, TheSplashFadesInThenTheSoundTheTitleAnimationAndTheTitleSceneFollow) {
    boot();
    // The first frame that shows the splash shows it all but transparent, colour untouched.
    EXPECT_LE(alpha(), 0.015f + 1e-6f);
    EXPECT_FLOAT_EQ(sprite->material().color.r, rgb.r);
    float last = alpha(), highest = alpha();
    int rises = 0;
    // The first step is already on screen when boot() returns, so the 39 rises counted here make
    // up the 40 steps. The remaining 21 frames must not raise the alpha further.
    for (int i = 0; i < 60; ++i) {
        world.frame(1.0 / 60);
        if (alpha() > last) ++rises;
        last = alpha();
        highest = std::max(highest, alpha());
    }
    EXPECT_NEAR(alpha(), 0.99f, 1e-4f);  // 40 steps of the fade, the last one 0.99
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(rises, 39);
    EXPECT_FLOAT_EQ(sprite->material().color.g, rgb.g);
    EXPECT_FLOAT_EQ(sprite->material().color.b, rgb.b);
    EXPECT_TRUE(played(*source, "oneshot boot"));  // due at 0.5 s, now 1 s in

    world.run(3.1);  // 4.1 s
    EXPECT_FALSE(title->getBool("open"));
    world.run(0.2);
    EXPECT_TRUE(title->getBool("open"));

    world.run(5.6);  // 9.9 s: the splash cannot be skipped, nothing loads yet
    EXPECT_EQ(world.scenes.activeName(), "boot");
    EXPECT_FALSE(world.scenes.loadPending());
    world.run(0.2);
    // The load spans some frames, so by 10.1 s it may be under way or already finished.
    EXPECT_TRUE(world.scenes.loadPending() || world.scenes.activeName() == "MainMenu");
    world.log.take();
    world.run(0.1);
    EXPECT_EQ(world.scenes.activeName(), "MainMenu");
    EXPECT_NE(world.findAny("title"), nullptr);
}

TEST_F(Boot, TheBootSoundWaitsHalfASecond) {
    boot();
    world.run(0.45);
    EXPECT_FALSE(played(*source, "oneshot boot"));
    world.run(0.1);
    EXPECT_TRUE(played(*source, "oneshot boot"));
}

TEST_F(Boot, TheLoadLogsItsProgressEveryFrameUntilTheTitleReplacesTheSplash) {
    boot();
    world.run(9.95);
    // Drops what was logged so far, leaving the lines written during the loop below. std::stof
    // throws on a line that does not begin with a number, so other output there would fail the
    // test.
    world.log.take();
    while (world.scenes.activeName() == "boot") world.frame(1.0 / 60);
    std::vector<float> progress;
    for (auto& l : world.log.take()) progress.push_back(std::stof(l.text));
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(progress.back(), 1.0f);
}

TEST_F(Boot, AMissingClipOrAnimatorSkipsItsStep) {
    withClip = false;
    withAnimator = false;
    boot();
    world.run(9.9);
    EXPECT_TRUE(source->history().empty());  // the source goes with the splash: look before the load
    // Reaches 10.5 s: the title scene loads on time though two steps had nothing to play.
    world.run(0.6);
    EXPECT_EQ(world.scenes.activeName(), "MainMenu");
}

TEST_F(Boot, TheScreenNeverSleepsAndItsKeeperOutlivesTheBootScene) {
    boot();
    EXPECT_EQ(world.screen.sleepTimeout, Screen::kNeverSleep);
    world.run(10.5);
    ASSERT_EQ(world.scenes.activeName(), "MainMenu");
    // Looked up by name, since the stored pointer would dangle if the object had gone with its
    // scene.
    EXPECT_NE(world.findAny("ScreenOff"), nullptr);
    EXPECT_EQ(world.findAny("splash"), nullptr);
}

}  // namespace
