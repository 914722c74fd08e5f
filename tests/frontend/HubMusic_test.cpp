/*
 * Checks the hub's looping track and the panel themes that replace it while a panel is open.
 * HubMusicRig builds a world with one audio source for the track and another for the themes, and
 * its run() steps frames and logs theme plays from the second source's history. Opening a panel
 * pauses the track and starts a repeating theme; closing one cancels the repeat and resumes the
 * track. The panel table lets the same checks run over the three open and close pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/keys.h"
#include "frontend/backmusic.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

// Ten frames a second keeps the long runs (ten minutes of themes) fast; every interval is whole.
constexpr double kFps = 10;

using testrig::clip;

// A self-contained rig, so that a test can build a new one per table row as well as inherit it
// through the fixture.
struct HubMusicRig {
    World world;
    Object& obj = world.createObject("music");
    AudioSource& hub = obj.add<AudioSource>();
    Object& others = world.createObject("othersounds");
    AudioSource& themes = others.add<AudioSource>();
    backmusic* music = nullptr;
    std::vector<double> plays;  // scaled time of each theme play
    std::vector<std::string> played;
    // Index of the first history entry not examined yet; it carries over between run() calls so
    // that no play is logged twice.
    size_t seen = 0;

    explicit HubMusicRig(int draw = 0) {
        // The draw is scripted before the component is added, so the track it picks in its start
        // is known.
        world.random.scriptInts({draw});
        auto& m = obj.add<backmusic>();
        m.sunet = clip("sunet", 200);
        m.sunet2 = clip("sunet2", 200);
        m.sunet3 = clip("sunet3", 200);
        m.sunet4 = clip("sunet4", 200);
        m.buybizmusic = clip("buybizmusic", 30);
        m.mapmusic = clip("mapmusic", 30);
        m.playmusic = clip("playmusic", 30);
        m.othersounds = &others;
        music = &m;
        world.frame(1 / kFps);
    }
    // Runs frame by frame, noting when themes are played.
    void run(double seconds) {
        // Rounding keeps a product that lands slightly under a whole number from losing a frame;
        // 42 s gives 420 frames.
        const int frames = int(std::lround(seconds * kFps));
        for (int i = 0; i < frames; ++i) {
            world.frame(1 / kFps);
            const auto& h = themes.history();
            // Entries other than one-shots, such as stops, are passed over but still count as
            // seen.
            for (; seen < h.size(); ++seen)
                if (h[seen].rfind("oneshot ", 0) == 0) {
                    // A play is stamped with the time after its frame, which is why the tests
                    // allow 0.11 s, one frame of 0.1 s and a little slack.
                    plays.push_back(world.time.time);
                    // The prefix "oneshot " has eight characters, so what remains is the clip's
                    // name.
                    played.push_back(h[seen].substr(8));
                }
        }
    }
};

struct HubMusicTest : ::testing::Test, HubMusicRig {};

// One row per panel: its buttons, its interval and its theme.
struct Panel {
    const char* name;
    void (backmusic::*open)();
    void (backmusic::*close)();
    double interval;
    const char* theme;
    // The name of the repeating call, as isInvoking() looks it up.
    const char* call;
};
// Each interval is longer than the rig's 30 s theme clips, so successive plays of a theme do not
// overlap.
const Panel kPanels[] = {
    {"businesses", &backmusic::ShowBiz, &backmusic::HideBiz, 42, "buybizmusic", "PlayBizBackground"},
    {"map", &backmusic::ShowMap, &backmusic::HideMap, 31, "mapmusic", "PlayMapBackground"},
    {"boat selection", &backmusic::SelectBoat, &backmusic::HideBoatSelect, 38, "playmusic", "BoatSelectBackground"},
};

TEST(HubMusicTrack, EachDrawPicksItsTrackLoopedAtFourFifthsVolume) {
    // Six draws share four tracks: 1 and 4 both give sunet2, 3 and 5 both give sunet4, while sunet
    // and sunet3 have one draw each.
    const char* expected[] = {"sunet", "sunet2", "sunet3", "sunet4", "sunet2", "sunet4"};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        HubMusicRig rig(r);
        ASSERT_NE(rig.hub.clip, nullptr);
        EXPECT_EQ(rig.hub.clip->name, expected[r]);
        EXPECT_TRUE(rig.hub.loop);
        EXPECT_FLOAT_EQ(rig.hub.volume, 0.8f);
        EXPECT_TRUE(rig.hub.isPlaying());
    }
}

TEST_F(HubMusicTest, TheBusinessesThemeRepeatsEvery42SecondsFor15PlaysOverPausedHubMusic) {
    run(5);
    music->ShowBiz();
    const double opened = world.time.time;
    // Fifteen plays end at 14 * 42 = 588 s. A sixteenth would be due at 630 s, so 700 s is long
    // enough to show that the repeat stops by itself.
    run(700);
    ASSERT_EQ(plays.size(), 15u);
    for (size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(plays[i] - opened, 42.0 * double(i), 0.11);  // the first at once, within a frame
        EXPECT_EQ(played[i], "buybizmusic");
    }
    EXPECT_NEAR(plays.back() - opened, 588, 0.11);
    // The hub track stays paused after the last play, since the panel is still open.
    EXPECT_TRUE(hub.isPaused());
    EXPECT_FALSE(hub.isPlaying());
    EXPECT_EQ(music->apasat, 1);
}

TEST_F(HubMusicTest, EachPanelHoldsTheMusicUntilClosedAndTheHubTrackResumesWhereItPaused) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        HubMusicRig rig;
        rig.run(12);
        const double pausedAt = rig.hub.time();
        (rig.music->*p.open)();
        EXPECT_TRUE(rig.hub.isPaused());
        // The extra second makes sure the third play falls inside: for the businesses that is 85
        // s, with plays at 0, 42 and 84 s.
        rig.run(2 * p.interval + 1);
        ASSERT_EQ(rig.plays.size(), 3u);
        EXPECT_NEAR(rig.plays[2] - rig.plays[0], 2 * p.interval, 0.11);
        EXPECT_EQ(rig.played[0], p.theme);
        EXPECT_EQ(rig.hub.time(), pausedAt);

        (rig.music->*p.close)();
        EXPECT_TRUE(rig.themes.oneShots().empty());  // the theme stops at once
        EXPECT_TRUE(rig.hub.isPlaying());
        EXPECT_DOUBLE_EQ(rig.hub.time(), pausedAt);
        EXPECT_EQ(rig.music->apasat, 0);
        // Three more intervals would expose a repeat that survived the close.
        rig.run(3 * p.interval);
        EXPECT_EQ(rig.plays.size(), 3u);
    }
}

TEST_F(HubMusicTest, AnyCloseStopsWhicheverThemeIsRepeating) {
    // All nine pairs are tried, because a close must cancel the running theme even when it belongs
    // to another panel.
    for (const Panel& opened : kPanels)
        for (const Panel& closed : kPanels) {
            SCOPED_TRACE(std::string(opened.name) + " closed by " + closed.name);
            HubMusicRig rig;
            (rig.music->*opened.open)();
            rig.run(1);
            (rig.music->*closed.close)();
            EXPECT_TRUE(rig.hub.isPlaying());
            EXPECT_FALSE(rig.music->isInvoking(opened.call));
            // 200 s spans several of the longest interval, 42 s, so a repeat left running would
            // add plays.
            rig.run(200);
            EXPECT_EQ(rig.plays.size(), 1u);

            // The music can be held again afterwards.
            (rig.music->*closed.open)();
            rig.run(1);
            EXPECT_EQ(rig.plays.size(), 2u);
            EXPECT_EQ(rig.played.back(), closed.theme);
        }
}

TEST_F(HubMusicTest, ASecondOpenWhileHeldAndACloseWithNothingOpenDoNothing) {
    music->HideMap();
    music->HideBiz();
    EXPECT_TRUE(hub.isPlaying());
    // A close with nothing open must not stop the themes' source; rfind with position 0 tests for
    // the prefix alone.
    for (auto& h : themes.history()) EXPECT_NE(h.rfind("stop", 0), 0u) << h;

    music->ShowMap();
    run(20);
    music->ShowBiz();
    music->SelectBoat();
    // The map theme plays at 0 and 31 s, both within these 40 s. Had a later open restarted it at
    // 20 s, the second play would come at that moment.
    run(20);  // the map theme's second play, not a restart of the count or another theme
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(played, (std::vector<std::string>{"mapmusic", "mapmusic"}));
    // repetari counts down the plays left: 15 - 2 = 13.
    EXPECT_EQ(music->repetari, 13);
}

TEST_F(HubMusicTest, TheBusinessesButtonWaitsForTheHubWideDebounce) {
    // This is the stored number, separate from the component's own apasat, which tells whether the
    // music is held.
    keys::set(world.store, keys::apasat, 1);
    music->ShowBiz();
    run(2);
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(hub.isPlaying());
    music->ShowMap();  // the other panels do not read it
    run(1);
    EXPECT_EQ(played, std::vector<std::string>{"mapmusic"});

    music->HideMap();
    keys::set(world.store, keys::apasat, 0);
    music->ShowBiz();
    run(1);
    EXPECT_EQ(played.back(), "buybizmusic");
}

TEST_F(HubMusicTest, AFrozenGameFiresNoTheme) {
    music->ShowBiz();
    run(1);
    ASSERT_EQ(plays.size(), 1u);
    world.time.timeScale = 0;
    run(300);
    EXPECT_EQ(plays.size(), 1u);
    world.time.timeScale = 1;
    // With the second before the freeze this makes 43 scaled seconds, enough for the play due at
    // 42 s but not for a third.
    run(42);
    EXPECT_EQ(plays.size(), 2u);
}

// A theme's first play is due at once, but not while the game is frozen: opening any panel then
// only pauses the hub music, and the theme starts when time runs again.
TEST(HubMusicFrozen, APanelOpenedWhileFrozenPlaysItsThemeOnlyOnceTimeRuns) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        HubMusicRig r;
        r.world.time.timeScale = 0;
        (r.music->*p.open)();
        r.run(5);
        EXPECT_TRUE(r.plays.empty());
        EXPECT_TRUE(r.hub.isPaused());
        r.world.time.timeScale = 1;
        // A single frame is enough, as the first play has no delay of its own once time moves.
        r.run(0.1);
        EXPECT_EQ(r.played, std::vector<std::string>{p.theme});
    }
}

}  // namespace
