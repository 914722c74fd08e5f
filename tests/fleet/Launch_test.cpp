/*
 * Tests the boat hub's two exits, launching to the sea and going home to the title, against a
 * scripted world with simulated time. Each test builds a rig, enters the hub, writes a selection
 * or other keys to the store, calls a button handler and steps the clock. Results are read from
 * the store, the audio history, panel visibility and the active scene's name. The rig's object
 * pointers stay null until the hub scene is built, so a test enters the hub before it touches
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "common/keys.h"
#include "fleet/ButtonsSelection.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::shortClip;

// Indexed by language - 1, so the order matters: language 1 takes the first path and language 8
// the last.
const char* const kPlaySprites[8] = {
    "Images/Buttons/play/play",       "Images/Buttons/play/playspanish", "Images/Buttons/play/playdeutsch",
    "Images/Buttons/play/playromana", "Images/Buttons/play/playru",      "Images/Buttons/play/playch",
    "Images/Buttons/play/playitaly",  "Images/Buttons/play/playfranch",
};

// The hub as a scene, entered from the title after `titleSeconds`; the title and the sea are
// marker scenes, each left out to stand for a load that never completes.
struct HubRig : testrig::Rig {
    ButtonsSelection* buttons = nullptr;
    AudioSource* source = nullptr;
    AudioSource* music = nullptr;
    Object* playbtn = nullptr;
    Object* loadingpanel = nullptr;
    Object* rudder = nullptr;
    std::array<Object*, 5> panels{};

    // Time spent in the title separates time since the hub loaded from total running time: with 5
    // s here and 3 s in the hub, only about 3 s may reach the play time. The hub's builder
    // captures `this`, so a rig must stay at its address once constructed.
    explicit HubRig(bool withSea = true, bool withTitle = true, double titleSeconds = 5.0) {
        for (const char* p : kPlaySprites) world.resources.addSprite(p);
        world.resources.addSprite("scene/play");
        world.scenes.add(0, "boot", [](World& w) { w.createObject("splash"); });
        if (withTitle) world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("title"); });
        world.scenes.add(2, "MainMenu2", [this](World& w) { build(w); });
        if (withSea) world.scenes.add(3, "Ocean1", [](World& w) { w.createObject("sea"); });
        world.scenes.loadScene("boot");
        world.frame(1.0 / 60);
        world.run(titleSeconds);
    }
    void build(World& w) {
        Object& canvas = w.createObject("buttonsselection");
        source = &canvas.add<AudioSource>();
        buttons = &canvas.add<ButtonsSelection>();
        playbtn = &w.createObject("playbtn");
        // Starts on a sprite outside the language table, so a language without an entry can be
        // seen to leave the button alone.
        playbtn->add<Image>().sprite = w.resources.loadSprite("scene/play");
        Object& backmusic = w.createObject("backmusic");
        music = &backmusic.add<AudioSource>();
        music->clip = shortClip("hubmusic");
        music->loop = true;
        music->play();
        loadingpanel = &testrig::animated(w, "loadingpanel");
        rudder = &testrig::hidden(w, "rudder");
        const char* names[5] = {"panel", "panel2", "panel3", "panel4", "panel5"};
        for (int i = 0; i < 5; ++i) panels[size_t(i)] = &testrig::hidden(w, names[i]);
        buttons->playbtn = playbtn;
        buttons->backmusic = &backmusic;
        buttons->loadingpanel = loadingpanel;
        buttons->panel = panels[0];
        buttons->panel2 = panels[1];
        buttons->panel3 = panels[2];
        buttons->panel4 = panels[3];
        buttons->panel5 = panels[4];
        buttons->rudder = rudder;
        buttons->clicksound = shortClip("click");
        buttons->maintheme = shortClip("maintheme");
    }
    // Loads the hub and runs its first frame (the starts).
    void enterHub() {
        world.scenes.loadScene("MainMenu2");
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
    }
    // Both values are zero-based, and the boat number is 1 + 5 * section + slot: section 1, slot 2
    // is boat 8.
    void select(int section, int slot) {
        keys::set(world.store, keys::menusection, section);
        keys::set(world.store, keys::boatid, slot);
    }
    // Index into `panels` of the tip on show, or -1 when none is.
    int shownPanel() const { return testrig::shownIndex(panels); }
    std::string sprite() const { return testrig::spritePath(*playbtn, "-"); }
};

TEST(HubStart, TheHubRunsAtFullSpeedWithThePlaySpriteOfTheLanguage) {
    // Runs one step past each end of the table: languages 0 and 9 must keep the scene's own sprite
    // and get no value from playSpriteFor.
    for (int language = 0; language <= 9; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        HubRig t;
        // The language and the time scale are set before the hub loads, because its start is what
        // reads the one and restores the other.
        keys::set(t.world.store, keys::language, language);
        t.world.time.timeScale = 1e-7;  // as the quest leaves it
        t.enterHub();
        EXPECT_EQ(t.world.time.timeScale, 1.0);
        EXPECT_EQ(t.sprite(), language >= 1 && language <= 8 ? kPlaySprites[language - 1] : "scene/play");
        EXPECT_EQ(t.buttons->source2, t.music);
        EXPECT_EQ(t.buttons->source, t.source);
        EXPECT_EQ(playSpriteFor(language).has_value(), language >= 1 && language <= 8);
    }
}

TEST(Launch, OnlyAnOwnedBoatOnShowGoesToSea) {
    struct Case {
        int section, slot;
        bool owned;
        int boat;  // written to "vapor" and "vaporr"; 0 = refused
    };
    // The refusals cover different rules. Section 2, slot 4 gives 15, past the last boat. Section
    // 0, slot 5 gives 6, a real boat marked as owned, so only a check on the slot itself can
    // refuse it. Sections 3 and -1 and slot -1 are out of range as well.
    const Case cases[] = {
        {0, 0, false, 1},  // boat 1 comes with the game
        {0, 4, true, 5},   {1, 0, true, 6},   {1, 2, true, 8},  {2, 0, true, 11},
        {2, 3, true, 14},  {1, 2, false, 0},  {2, 3, false, 0}, {2, 4, true, 0},
        {0, 5, true, 0},   {3, 0, true, 0},   {-1, 0, true, 0}, {0, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("section " + std::to_string(c.section) + " slot " + std::to_string(c.slot));
        HubRig t;
        t.enterHub();
        // A nonzero earlier boat makes a refusal visible: both keys must still hold 3, not merely
        // be unset.
        keys::set(t.world.store, keys::vapor, 3);  // the last launch
        keys::set(t.world.store, keys::vaporr, 3);
        const int n = 1 + 5 * c.section + c.slot;
        // Ownership is stored only for numbers 1 to 14; for the other rows `owned` writes nothing.
        if (c.owned && n >= 1 && n <= 14) keys::set(t.world.store, keys::boat(n), 1);
        t.select(c.section, c.slot);
        t.buttons->BackToPlay();
        if (c.boat) {
            EXPECT_EQ(t.get(keys::vapor), c.boat);
            EXPECT_EQ(t.get(keys::vaporr), c.boat);
            EXPECT_EQ(t.buttons->apasat, 1);
            // Long enough for the 0.1 s wait before the load and for the load itself.
            t.world.run(0.3);
            EXPECT_EQ(t.world.scenes.activeName(), "Ocean1");
        } else {
            EXPECT_EQ(t.get(keys::vapor), 3);
            EXPECT_EQ(t.get(keys::vaporr), 3);
            EXPECT_EQ(t.buttons->apasat, 0);
            EXPECT_TRUE(t.source->history().empty());
            EXPECT_EQ(t.shownPanel(), -1);
            EXPECT_FALSE(isOpen(t.loadingpanel));
            EXPECT_FALSE(t.music->isPaused());
            t.world.run(0.3);
            EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
        }
    }
}

TEST(Launch, TheTipPanelFollowsTheDraw) {
    // Draws 0 to 4 map straight to a panel index, while 5 and 6 fold back to panels 2 and 1. Draws
    // outside 0 to 6 give -1.
    const int expected[7] = {0, 1, 2, 3, 4, 2, 1};
    for (int r = 0; r <= 6; ++r) {
        SCOPED_TRACE("r " + std::to_string(r));
        EXPECT_EQ(launchTipPanel(r), expected[r]);
        HubRig t;
        t.enterHub();
        t.select(0, 0);
        // Fixes the next random draw, so the panel shown by a real launch can be compared with the
        // mapping.
        t.world.random.scriptInts({r});
        t.buttons->BackToPlay();
        EXPECT_EQ(t.shownPanel(), expected[r]);
    }
    EXPECT_EQ(launchTipPanel(-1), -1);
    EXPECT_EQ(launchTipPanel(7), -1);
}

TEST(Launch, TheLoadingScreenComesUpAndTheSeaLoadsBehindIt) {
    HubRig t;
    keys::set(t.world.store, keys::playtime, 100.0f);
    t.enterHub();
    t.world.run(3.0);
    // Read before the launch, since the play time is added 0.1 s later: the total should be the
    // stored 100, plus these seconds, plus that wait. The tolerance is one and a half frames, as
    // the wait ends on a frame boundary.
    const double hubSeconds = t.world.time.timeSinceLevelLoad;
    t.select(1, 2);
    keys::set(t.world.store, keys::boat(8), 1);
    t.world.random.scriptInts({4});
    // Empties the log so that the progress lines found at the end come from this launch.
    t.world.log.take();
    t.buttons->BackToPlay();

    EXPECT_EQ(t.shownPanel(), 4);
    EXPECT_TRUE(isOpen(t.loadingpanel));
    EXPECT_TRUE(t.music->isPaused());
    EXPECT_EQ(t.source->history(), (std::vector<std::string>{"oneshot click", "oneshot maintheme"}));
    EXPECT_FALSE(t.rudder->activeSelf());

    t.world.run(0.05);
    // Only 0.05 s in, neither the load nor the play time update may have happened.
    EXPECT_FALSE(t.world.scenes.loadPending());
    EXPECT_FLOAT_EQ(keys::get(t.world.store, keys::playtime), 100.0f);
    t.world.run(0.07);  // past 0.1 s: the play time is in and the sea is loading
    EXPECT_TRUE(t.world.scenes.loadPending());
    EXPECT_NEAR(keys::get(t.world.store, keys::playtime), 100.0 + hubSeconds + 0.1, 1.5 / 60);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");

    t.world.run(0.1);
    EXPECT_EQ(t.world.scenes.activeName(), "Ocean1");
    EXPECT_EQ(t.get(keys::vaporr), 8);
    bool progressLogged = false;
    // A load fraction below 1 is logged as text beginning with "0.", so one such line is enough.
    for (const auto& line : t.world.log.take()) progressLogged |= line.text.starts_with("0.");
    EXPECT_TRUE(progressLogged);
}

TEST(Launch, TheRudderTurnsAfterOneSecondWhileTheLoadRuns) {
    // Without a sea scene the load stays pending and the hub stays active, which leaves time to
    // see the rudder appear between 0.95 s and 1.05 s.
    HubRig t(/*withSea=*/false);
    t.enterHub();
    t.select(0, 0);
    t.buttons->BackToPlay();
    t.world.run(0.95);
    EXPECT_FALSE(t.rudder->activeSelf());
    t.world.run(0.1);
    EXPECT_TRUE(t.rudder->activeSelf());
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
}

TEST(Launch, BothButtonsWaitTwoSecondsAfterALaunch) {
    HubRig t(/*withSea=*/false, /*withTitle=*/true);
    t.enterHub();
    t.select(0, 0);
    // The second value is bait: if the repeated launch were accepted, it would draw 3 and show
    // panel 3 instead of panel 0.
    t.world.random.scriptInts({0, 3});
    t.buttons->BackToPlay();
    t.world.run(1.0);
    const float playtime = keys::get(t.world.store, keys::playtime);
    // A play time of zero would let the later "accrued once" comparison pass without proving
    // anything.
    ASSERT_GT(playtime, 0.0f);
    t.buttons->BackToPlay();
    t.buttons->HomeMenu();
    t.world.run(0.5);
    EXPECT_EQ(t.shownPanel(), 0);
    EXPECT_TRUE(isOpen(t.loadingpanel));
    EXPECT_EQ(t.source->history().size(), 2u);  // the first launch's click and theme
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
    EXPECT_FLOAT_EQ(keys::get(t.world.store, keys::playtime), playtime);  // accrued once

    t.world.run(0.6);  // 2.1 s after the launch
    t.buttons->HomeMenu();
    // The last sound had been the main theme, so a click at the end shows that this press was
    // accepted, even with the sea load still pending.
    EXPECT_EQ(t.source->history().back(), "oneshot click");
    t.world.run(0.3);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu");
}

TEST(Home, HomeGoesBackToTheTitleWithThePlayTimeAndNothingElse) {
    HubRig t(/*withSea=*/true, /*withTitle=*/true, /*titleSeconds=*/7.0);
    keys::set(t.world.store, keys::playtime, 10.0f);
    t.enterHub();
    t.world.run(2.0);
    const double hubSeconds = t.world.time.timeSinceLevelLoad;
    t.buttons->HomeMenu();
    // The first press blocks both buttons at once, so this one and the launch after it must add no
    // sound, panel or pause.
    t.buttons->HomeMenu();
    t.buttons->BackToPlay();
    EXPECT_EQ(t.source->history(), (std::vector<std::string>{"oneshot click"}));
    EXPECT_EQ(t.shownPanel(), -1);
    EXPECT_FALSE(isOpen(t.loadingpanel));
    EXPECT_FALSE(t.music->isPaused());
    t.world.run(0.12);
    EXPECT_NEAR(keys::get(t.world.store, keys::playtime), 10.0 + hubSeconds + 0.1, 1.5 / 60);
    EXPECT_FALSE(t.rudder->activeSelf());
    t.world.run(0.1);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu");
}

TEST(Home, AFailedTitleLoadKeepsBothButtonsBlocked) {
    HubRig t(/*withSea=*/true, /*withTitle=*/false);
    t.enterHub();
    t.buttons->HomeMenu();
    // Longer than the two seconds that free the buttons after a launch, showing that going home
    // has no such release.
    t.world.run(3.0);
    // Boat 1 needs no ownership key, so the refusal can come only from the block. The single sound
    // is the first home click, and the boat key remains 0.
    t.select(0, 0);
    t.buttons->BackToPlay();
    t.buttons->HomeMenu();
    EXPECT_EQ(t.source->history().size(), 1u);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
    EXPECT_EQ(t.get(keys::vaporr), 0);
}

}  // namespace
