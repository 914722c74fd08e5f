/*
 * Presses the exit panel's buttons by calling ExitPanel, Resume and OpenVellomir, and checks the
 * panel, the apasat flag, the sound and the opened links. ExitRig builds the scene and runs its
 * first frame, so a test can press at once. Repeated openings or closings count once, and a press
 * on the link blocks further link presses and the opening of a closed panel for 2 s, but not
 * closing.
 */
#include "frontend/ExitManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/keys.h"
#include "frontend/ShowPromoPopup.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;
const std::string kOtherApp = "https://store.example.com/apps/other-app";

struct ExitRig {
    World world;
    Object& obj = world.createObject("exit");
    AudioSource& audio = obj.add<AudioSource>();
    Object& panel = world.createObject("exitpanel");
    Animator& animator = panel.add<Animator>();
    Text& thanks = panel.addChild("text").add<Text>();
    ExitManager* exit = nullptr;

    explicit ExitRig(bool startOpen = false) {
        animator.controlsVisibility = true;
        // Written before the first frame below, so the component starts with the panel in this
        // state.
        animator.setBool("open", startOpen);
        thanks.text = "scene text";
        auto& e = obj.add<ExitManager>();
        e.exitpanel = &panel;
        e.text = &thanks;
        e.impact = testrig::clip("impact");
        e.otherAppPage = kOtherApp;
        exit = &e;
        world.frame(kFrame);
    }
    // Counts from the rig's construction, so one opening and one closing give 2.
    size_t impacts() const { return testrig::count(audio, "oneshot impact"); }
    bool shown() const { return isShown(panel); }
};

// The rig's default leaves the panel closed; a test that needs it open at the start builds its own
// ExitRig(true).
struct ExitManagerTest : ::testing::Test, ExitRig {};

TEST_F(ExitManagerTest, OpensOnceAndResumeClosesOnce) {
    EXPECT_FALSE(shown());
    exit->ExitPanel();
    EXPECT_TRUE(shown());
    EXPECT_EQ(exit->apasat, 1);
    exit->ExitPanel();  // already open
    EXPECT_TRUE(shown());
    EXPECT_EQ(impacts(), 1u);

    exit->Resume();
    EXPECT_FALSE(shown());
    EXPECT_EQ(exit->apasat, 0);
    exit->Resume();  // nothing open
    EXPECT_FALSE(shown());
    EXPECT_EQ(impacts(), 2u);
}

TEST_F(ExitManagerTest, TheThankYouTextFollowsTheLanguageAtEachOpening) {
    const std::array<const char*, 8> texts{
        "Thank you!\nTry more games by Quenloft:",
        "¡Gracias!\nPor favor, intente más juegos de Quenloft:",
        "Vielen Dank! \nBitte probieren Sie weitere Spiele von Quenloft aus:",
        "Iti multumim!\nIncearca mai multe jocuri de la Quenloft:",
        "Спасибо! \nПопробуйте больше игр от Quenloft:",
        "谢谢！\n请尝试Quenloft的其他游戏：",
        "Grazie!\nSi prega di provare altri giochi con Quenloft:",
        "Merci!\nVeuillez essayer d'autres jeux avec Quenloft:",
    };
    // One scene, the language changed between openings; 0 and 9 leave the last text.
    const int languages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3};
    // Carried from one opening to the next: 0 comes first and keeps the scene's text, 9 keeps the
    // text of 8, and the final 3 shows that a later change still takes hold.
    std::string expected = "scene text";
    for (int language : languages) {
        SCOPED_TRACE(language);
        keys::set(world.store, keys::language, language);
        exit->ExitPanel();
        if (language >= 1 && language <= 8) expected = texts[size_t(language - 1)];
        EXPECT_EQ(thanks.text, expected);
        // Closed again, so that the next ExitPanel is a real opening.
        exit->Resume();
    }
}

TEST_F(ExitManagerTest, TheOtherAppButtonOpensItsPageAtMostOnceIn2Seconds) {
    exit->OpenVellomir();
    exit->OpenVellomir();
    world.run(1.9);
    exit->OpenVellomir();
    EXPECT_EQ(world.links.opened(), std::vector<std::string>{kOtherApp});
    EXPECT_EQ(impacts(), 1u);
    // Now 2.1 s after the first press. The ignored press at 1.9 s must not have restarted the
    // wait, or the next one would be refused too.
    world.run(0.2);
    exit->OpenVellomir();
    EXPECT_EQ(world.links.opened().size(), 2u);
}

TEST_F(ExitManagerTest, TheOtherAppButtonWorksWhileThePanelIsOpenAndLeavesItOpen) {
    exit->ExitPanel();
    exit->OpenVellomir();
    EXPECT_EQ(world.links.opened(), std::vector<std::string>{kOtherApp});
    EXPECT_TRUE(shown());
    exit->Resume();  // closing does not wait for the link's debounce
    EXPECT_FALSE(shown());
    EXPECT_EQ(exit->apasat, 0);
}

TEST_F(ExitManagerTest, ResumeAfterTheLinkWithThePanelClosedDoesNotOpenIt) {
    exit->OpenVellomir();
    exit->Resume();
    EXPECT_FALSE(shown());
    exit->ExitPanel();  // within the link's 2 s: ignored
    EXPECT_FALSE(shown());
    world.run(2.1);
    exit->ExitPanel();
    EXPECT_TRUE(shown());
}

TEST_F(ExitManagerTest, WhatIsShownAlwaysMatchesTheOpenStateWhateverThePressesAndTimes) {
    // A fixed but varied run of presses and waits.
    world.random.seed(7);
    // The fixed seed makes the run repeat exactly, so the step number in a failure is enough to
    // find it again.
    for (int step = 0; step < 400; ++step) {
        switch (world.random.range(0, 4)) {
            case 0:
                exit->ExitPanel();
                break;
            case 1:
                exit->Resume();
                break;
            case 2:
                exit->OpenVellomir();
                break;
            default:
                // Half-second waits add up, so the link's 2 s can be running or over at a later
                // press.
                world.run(world.random.range(0, 3) * 0.5);
                break;
        }
        // Stops at the first mismatch, as the steps after it would build on a wrong state.
        ASSERT_EQ(shown(), exit->apasat == 1) << "step " << step;
    }
}

TEST(ExitManagerScene, APanelTheSceneStartsOpenIsClosedByResume) {
    ExitRig rig(true);
    EXPECT_TRUE(rig.shown());
    // No sound, because the panel counts as open from the scene's own state and not only after a
    // press.
    rig.exit->ExitPanel();
    EXPECT_EQ(rig.impacts(), 0u);
    rig.exit->Resume();
    EXPECT_FALSE(rig.shown());
}

TEST(ExitManagerScene, APanelWithoutAnimatorOnlyGetsItsText) {
    World world;
    Object& panel = world.createObject("exitpanel");
    Text& t = panel.add<Text>();
    keys::set(world.store, keys::language, 4);
    // This scene has no animator, audio source or clip; both presses must still go through and
    // leave the panel active.
    auto& e = world.createObject("exit").add<ExitManager>();
    e.exitpanel = &panel;
    e.text = &t;
    world.frame(kFrame);
    e.ExitPanel();
    e.Resume();
    EXPECT_EQ(t.text, "Iti multumim!\nIncearca mai multe jocuri de la Quenloft:");
    EXPECT_TRUE(panel.activeSelf());
}

TEST(ShowPromoPopupTest, InitialisesTheServiceThenShowsItsPopup) {
    World world;
    world.createObject("promo").add<ShowPromoPopup>();
    // Creating the component must not show anything yet: the popup belongs to the first frame.
    EXPECT_EQ(world.crossPromo.popupsShown(), 0);
    world.frame(kFrame);
    EXPECT_TRUE(world.crossPromo.initialized());
    EXPECT_EQ(world.crossPromo.popupsShown(), 1);
    EXPECT_FALSE(world.log.contains("before initialisation"));
}

}  // namespace
