// The game-services session: sign-in, the eight scores, the screens and the achievements.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "business/services/InitPlayGames.h"
#include "business/services/Leaderboard.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "support/FullDisk.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;
using testrig::count;
using testrig::kFrame;

namespace {

// A line counts when its whole text is equal, not when it merely contains the words.
size_t logCount(const World& w, const std::string& text) {
    size_t n = 0;
    for (auto& l : w.log.lines()) n += l.text == text;
    return n;
}

// Reports are picked by their prefix and kept in the order sent, so a comparison with a list also
// checks the order.
std::vector<std::string> scoreReports(const World& w) {
    std::vector<std::string> out;
    for (auto& s : w.gameServices.sent())
        if (s.rfind("score ", 0) == 0) out.push_back(s);
    return out;
}

std::vector<std::string> progressReports(const World& w) {
    std::vector<std::string> out;
    for (auto& s : w.gameServices.sent())
        if (s.rfind("progress ", 0) == 0) out.push_back(s);
    return out;
}

// board and source point at the newest Leaderboard made. Both are null until a test enters the hub
// or calls addBoard.
struct LeaderboardTest : ::testing::Test {
    World world;
    Leaderboard* board = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        ASSERT_TRUE(configureGameServices(world));
        // The lambda runs at each load of the hub and overwrites board, so a test that needs the
        // earlier Leaderboard has to keep its own pointer.
        world.scenes.add(2, "MainMenu2", [this](World& w) { board = &addBoard(w); });
        world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("title"); });
    }
    Leaderboard& addBoard(World& w) {
        auto& o = w.createObject("Leaderboard");
        source = &o.add<AudioSource>();
        auto& l = o.add<Leaderboard>();
        l.click = testrig::shortClip("click");
        l.win = testrig::shortClip("win");
        return l;
    }
    void enterHub() {
        world.scenes.loadScene("MainMenu2");
        // The load takes effect as frames run, and board can be used once the hub has been built.
        world.runFrames(2);
    }
    // The client is set up, activated and then asked to sign in. The answer comes with a frame, so
    // isSignedIn is checked after one.
    void signIn() {
        world.gameServices.initialise({});
        world.gameServices.activate();
        world.gameServices.authenticate({});
        world.frame(kFrame);
        ASSERT_TRUE(world.gameServices.isSignedIn());
    }
};

}  // namespace

// The fraction is dropped before the multiplication: 3599.9 becomes 3599 seconds, then 3,599,000
// ms. Negative, NaN and infinite times give 0. A finite time too large for the type is held at the
// greatest whole second that fits, 9,223,372,036,854,775,000 ms.
TEST(LeaderboardRules, PlayTimeIsWholeSecondsInSixtyFourBitMilliseconds) {
    struct Case {
        float seconds;
        int64_t ms;
    } cases[] = {{3599.9f, 3'599'000},
                 {0.5f, 0},
                 {0, 0},
                 {-12.0f, 0},
                 {3'000'000.0f, 3'000'000'000},  // past the 32-bit milliseconds
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 0},
                 {std::numeric_limits<float>::max(), std::numeric_limits<int64_t>::max() / 1000 * 1000}};
    for (auto& c : cases) EXPECT_EQ(playtimeMillis(c.seconds), c.ms) << c.seconds;
}

TEST(LeaderboardRules, TheConfigurationHoldsEightBoardsAndThirtyFourAchievementsTheClientAccepts) {
    World world;
    ASSERT_TRUE(configureGameServices(world));
    EXPECT_EQ(world.gameServices.boards().size(), 8u);
    EXPECT_EQ(world.gameServices.achievements().size(), 34u);
    // The table and its constant must grow together, and the 34 above has to follow when an
    // achievement is added.
    EXPECT_EQ(achievements().size(), kAchievementCount);
}

TEST_F(LeaderboardTest, ReportsTheEightTotalsInOrderWithTheClickOnceSignedIn) {
    auto& s = world.store;
    keys::set(s, keys::cash, 5000);
    // A negative total is reported as it stands, not raised to 0.
    keys::set(s, keys::coins, -3);
    // The half second is lost on the way: 3,000,000 whole seconds give 3,000,000,000 ms, more than
    // 32 bits can hold.
    keys::set(s, keys::playtime, 3'000'000.5f);
    keys::set(s, keys::level, 7);
    keys::set(s, keys::distancetraveled, 12345);
    keys::set(s, keys::totalhired, 2);
    // questcompleted never written: reported as 0
    keys::set(s, keys::totalcurse, 41);
    enterHub();
    // Signing in has to come first, because a report while signed out does no more than ask for
    // the sign-in.
    signIn();
    board->AddScoreToLeaderboard();
    const auto& ids = leaderboards();
    const std::vector<std::string> expected{
        "score " + std::string(ids[0].id) + " 5000",       "score " + std::string(ids[1].id) + " -3",
        "score " + std::string(ids[2].id) + " 3000000000", "score " + std::string(ids[3].id) + " 7",
        "score " + std::string(ids[4].id) + " 12345",      "score " + std::string(ids[5].id) + " 2",
        "score " + std::string(ids[6].id) + " 0",          "score " + std::string(ids[7].id) + " 41"};
    EXPECT_EQ(scoreReports(world), expected);
    EXPECT_EQ(board->timpjucat, 3'000'000'000);
    EXPECT_EQ(count(*source, "oneshot click"), 1u);
    world.frame(kFrame);
    // The confirmations arrive a frame after the sending, one for each of the eight boards.
    EXPECT_EQ(logCount(world, "success"), 8u);
    EXPECT_EQ(world.gameServices.best(ids[2].id), 3'000'000'000);
}

TEST_F(LeaderboardTest, SignedOutAReportOnlySignsInAndTheAnswerDecidesWhatFollows) {
    enterHub();
    world.gameServices.signInAnswer = false;
    board->AddScoreToLeaderboard();
    // Nothing may be sent before the answer is known; the frame below delivers it.
    EXPECT_TRUE(scoreReports(world).empty());
    world.frame(kFrame);
    EXPECT_EQ(logCount(world, "Failed to log in!"), 1u);
    EXPECT_TRUE(scoreReports(world).empty());

    world.gameServices.signInAnswer = true;
    board->AddScoreToLeaderboard();
    board->AddScoreToLeaderboard();  // joins the pending request
    world.frame(kFrame);
    // One prompt was refused and one was shared by the two later presses.
    EXPECT_EQ(world.gameServices.signInPrompts(), 2);
    EXPECT_EQ(world.gameServices.initialisations(), 1) << "the client is set up once per run";
    EXPECT_EQ(logCount(world, "Successfully logged in!"), 1u);
    // Two presses joined in one request send a single set of eight scores, not sixteen.
    EXPECT_EQ(scoreReports(world).size(), 8u);
}

TEST_F(LeaderboardTest, ScreensOpenOnlyWhenAlreadySignedInAfterTwoClicks) {
    enterHub();
    // Signed out, this press plays one click and asks for a sign-in. When the answer comes the
    // scores are sent, but no screen follows.
    board->ShowLeaderboard();
    world.runFrames(2);
    EXPECT_EQ(world.gameServices.screensShown(), 0) << "the sign-in it asked for opens nothing";
    EXPECT_EQ(scoreReports(world).size(), 8u);
    EXPECT_EQ(count(*source, "oneshot click"), 1u);
    board->ShowLeaderboard();
    EXPECT_EQ(world.gameServices.screensShown(), 1);
    // The first press gave one click. The second, already signed in, gave two, which makes three.
    EXPECT_EQ(count(*source, "oneshot click"), 3u);
    EXPECT_NE(world.find(GameServices::kScreenName), nullptr);
    board->ShowAchievements();
    EXPECT_EQ(world.gameServices.screensShown(), 2);
}

TEST_F(LeaderboardTest, EveryAchievementRowPassesAboveItsThresholdOnlyAndOnce) {
    const auto& rows = achievements();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].flag);
        // A world of its own for each row keeps flags and reports from earlier rows out of the
        // counts.
        World w;
        ASSERT_TRUE(configureGameServices(w));
        auto& l = addBoard(w);
        w.gameServices.initialise({});
        w.gameServices.activate();
        w.gameServices.authenticate({});
        // At the threshold only the lower rows of the same total pass.
        const std::string mine = "progress " + std::string(rows[i].id) + " 100.0";
        size_t lower = 0;
        // Rows can share a total, so lower ones pass first. If one total had rows at 10 and 20, a
        // count of 20 would pass the first alone, as a row needs more than its threshold, and
        // lower would be 1 for the second.
        for (const auto& r : rows) lower += r.counter == rows[i].counter && r.threshold < rows[i].threshold;
        w.store.setInt(rows[i].counter, rows[i].threshold);
        // Passes come about three seconds apart, so 3.1 seconds is enough for one, with the
        // sign-in answered on the way.
        w.run(3.1);
        EXPECT_EQ(w.store.getInt(rows[i].flag), 0);
        EXPECT_EQ(progressReports(w).size(), lower);
        // One above the threshold is the smallest count that passes, and it must add exactly one
        // report.
        w.store.setInt(rows[i].counter, rows[i].threshold + 1);
        w.run(3.0);
        EXPECT_EQ(w.store.getInt(rows[i].flag), 1);
        ASSERT_EQ(progressReports(w).size(), lower + 1);
        EXPECT_EQ(progressReports(w).back(), mine);
        // The lower rows played the sound as well, one for each grant.
        EXPECT_EQ(count(*source, "oneshot win"), lower + 1);
        w.store.setInt(rows[i].counter, 0);  // falling back changes nothing
        // Six more seconds hold further passes, in which the flag keeps the row from being granted
        // again.
        w.run(6.0);
        EXPECT_EQ(progressReports(w).size(), lower + 1);
        EXPECT_TRUE(w.gameServices.unlocked(rows[i].id));
        EXPECT_TRUE(l.isSession());
    }
}

TEST_F(LeaderboardTest, SignedOutNothingIsGrantedThenTheFirstSignedInPassGrantsEveryPassingRowInOrder) {
    auto& s = world.store;
    keys::set(s, keys::cash, 60'000'000);
    keys::set(s, keys::totalboats, 3);  // a new game's three boats already pass "buy a boat"
    keys::set(s, keys::level, 10);
    enterHub();
    // Ten seconds would hold several passes, yet while signed out they set no flags. Were the
    // flags set here, the grants after the sign-in would be lost.
    world.run(10);
    EXPECT_EQ(keys::get(s, keys::a(100)), 0);
    EXPECT_TRUE(progressReports(world).empty());
    EXPECT_EQ(count(*source, "oneshot win"), 0u);

    signIn();
    world.run(3);
    std::vector<std::string> expected;
    // The expected list is built from the table with the same strict comparison, so it carries the
    // table's order into the check.
    for (const auto& r : achievements())
        if (world.store.getInt(r.counter) > r.threshold) expected.push_back("progress " + std::string(r.id) + " 100.0");
    ASSERT_EQ(expected.size(), 8u);  // five cash rows, two levels, the boat
    EXPECT_EQ(progressReports(world), expected);
    EXPECT_EQ(count(*source, "oneshot win"), 8u);
    EXPECT_EQ(keys::get(s, keys::buyaboat), 1);
}

TEST_F(LeaderboardTest, AFailedReportIsSentAgainAtLaterSignedInPassesUntilItIsConfirmed) {
    enterHub();
    signIn();
    world.network.online = false;  // signed in, but the reports cannot get through
    keys::set(world.store, keys::coins, 500);
    world.run(3);
    // The flag records the grant, not the delivery: it's already 1 although the report hasn't got
    // through.
    EXPECT_EQ(keys::get(world.store, keys::c500), 1);
    world.run(6);
    // Nine seconds offline make three passes, and each sent the report again.
    EXPECT_EQ(progressReports(world).size(), 3u);
    EXPECT_FALSE(world.gameServices.unlocked(achievements()[5].id));
    world.network.online = true;
    world.run(3);
    EXPECT_TRUE(world.gameServices.unlocked(achievements()[5].id));
    world.run(9);
    // The fourth sending was confirmed, so the three passes in the last nine seconds add nothing.
    EXPECT_EQ(progressReports(world).size(), 4u);
    EXPECT_EQ(count(*source, "oneshot win"), 1u) << "the sound is the grant's alone";
}

TEST_F(LeaderboardTest, TheSessionSurvivesLoadsAndALaterCopyIsOnlyItsButtons) {
    enterHub();
    // Kept aside because the next enterHub points board at the new copy.
    Leaderboard* first = board;
    EXPECT_TRUE(first->isSession());
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);
    ASSERT_NE(world.find("Leaderboard"), nullptr) << "the session lives on in the next scene";
    enterHub();
    EXPECT_NE(board, first);
    EXPECT_FALSE(board->isSession());
    // The copy runs no routine of its own, so one loop hands out the achievements however often
    // the hub is loaded.
    EXPECT_EQ(world.routines.count(board), 0u);
    EXPECT_EQ(world.routines.count(first), 1u);
    signIn();
    keys::set(world.store, keys::level, 5);
    world.run(3.1);
    // A single report for level 5 shows that the copy didn't grant it a second time.
    EXPECT_EQ(progressReports(world).size(), 1u);
    board->ShowLeaderboard();  // the copy's button works the session
    EXPECT_EQ(world.gameServices.screensShown(), 1);
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);
    enterHub();
    size_t sessions = 0;
    world.forEachObject([&](Object& o) {
        // Objects already destroyed may still be met on the walk, so they are left out of the
        // count.
        if (auto* l = o.get<Leaderboard>(); l && !o.destroyed()) sessions += l->isSession();
    });
    EXPECT_EQ(sessions, 1u);
}

TEST_F(LeaderboardTest, AFrozenGameRunsNoPassUntilPlayResumes) {
    enterHub();
    signIn();
    keys::set(world.store, keys::level, 5);
    // At this scale thirty seconds amount to 0.00003 seconds of game time, far short of a pass,
    // which waits on game time.
    world.time.timeScale = 1e-6;
    world.run(30);
    EXPECT_EQ(keys::get(world.store, keys::l(5)), 0);
    world.time.timeScale = 1;
    world.run(3);
    EXPECT_EQ(keys::get(world.store, keys::l(5)), 1);
}

TEST(InitPlayGames, SignsInAsItStartsAndAnAnswerAfterItsSceneIsGoneReachesNothing) {
    World world;
    world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("init").add<InitPlayGames>(); });
    world.scenes.add(2, "MainMenu2", [](World& w) { w.createObject("hub"); });
    world.scenes.loadScene("MainMenu");
    // These frames cover the load, the component's start and the answer to the sign-in it asked
    // for.
    world.runFrames(3);
    EXPECT_EQ(logCount(world, "Successfully logged in!"), 1u);

    world.gameServices.signOut();
    // The delay holds the request open long enough for the scene to be replaced before the answer.
    world.gameServices.signInSeconds = 0.5;  // the player takes a moment over the sign-in
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);  // started: its sign-in is pending
    ASSERT_TRUE(world.gameServices.signInPending());
    world.scenes.loadScene("MainMenu2");  // gone before the answer
    world.run(1);
    EXPECT_TRUE(world.gameServices.isSignedIn());
    // The client did sign in, but the message count stays at 1: the answer isn't handed to the
    // component that went with its scene.
    EXPECT_EQ(logCount(world, "Successfully logged in!"), 1u);
    // The second visit to the menu found the client already set up and didn't set it up again.
    EXPECT_EQ(world.gameServices.initialisations(), 1);
}

namespace {

// One run of the game on a save and a profile: the hub with its session, the client woken as the
// title would, already signed in from an earlier run.
struct GameRun {
    World world;
    Leaderboard* board = nullptr;
    AudioSource* source = nullptr;

    // Save, configuration and profile are in place before the hub loads, so its session starts
    // with what earlier runs left. The checks are EXPECT because gtest's fatal ASSERT can't be
    // used in a constructor.
    GameRun(const std::string& save, const std::string& profile, bool online) {
        EXPECT_TRUE(world.store.attachFile(save).ok);
        EXPECT_TRUE(configureGameServices(world));
        EXPECT_EQ(world.gameServices.attachProfile(profile), "");
        world.network.online = online;
        world.scenes.add(2, "MainMenu2", [this](World& w) {
            auto& o = w.createObject("Leaderboard");
            source = &o.add<AudioSource>();
            board = &o.add<Leaderboard>();
            board->win = testrig::shortClip("win");
        });
        world.scenes.loadScene("MainMenu2");
        world.runFrames(2);
        // No sign-in is asked for here; waking the client is enough when the profile remembers an
        // earlier one.
        activateServices(world);
    }
    bool unlocked(size_t row) { return world.gameServices.unlocked(achievements()[row].id); }
};

}  // namespace

// An unlock the service did not take (offline, or a profile that cannot be written) is kept in
// the save when the game ends, and reaches the service at the first signed-in pass of the next run.
TEST(LeaderboardRuns, AnUnlockNotConfirmedBeforeTheGameEndsReachesTheServiceInTheNextRun) {
    constexpr size_t kCoins500 = 5;
    for (bool readOnlyProfile : {false, true}) {
        SCOPED_TRACE(readOnlyProfile ? "a read-only profile" : "offline at the end of the run");
        // The profile has a disk of its own, so it can be made read-only while the save stays
        // writable in another folder.
        testsupport::FullDisk disk;  // the profile's folder
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a string
        // literal.
        char tmpl[] = "/tmp/tidemoor-runs-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        const std::string save = std::string(tmpl) + "/save.db", profile = disk.path("profile.db");
        {
            // This world ends with its block, leaving behind a profile that remembers the sign-in.
            World first;  // the player signed in once, long ago
            ASSERT_TRUE(configureGameServices(first));
            first.gameServices.attachProfile(profile);
            activateServices(first);
            first.gameServices.authenticate({});
            first.frame(kFrame);
        }
        if (readOnlyProfile && !disk.makeReadOnly()) {
            // GTEST_SKIP returns from the test at once, so the folder must be removed before it.
            std::filesystem::remove_all(tmpl);
            GTEST_SKIP() << "no read-only mount here, and file modes bind no one as root";
        }
        {
            // One obstacle at a time: with a read-only profile the network is up, and with a
            // writable one it's down.
            GameRun run(save, profile, /*online=*/readOnlyProfile);
            ASSERT_TRUE(run.world.gameServices.isSignedIn());
            keys::set(run.world.store, keys::coins, 500);
            run.world.run(6.1);
            EXPECT_EQ(keys::get(run.world.store, keys::c500), 1);
            // 6.1 seconds hold two passes, and the unconfirmed report goes out in both.
            EXPECT_EQ(progressReports(run.world).size(), 2u) << "sent again at the next pass";
            EXPECT_FALSE(run.unlocked(kCoins500));
            // The save keeps the flag's name as an unlock still owed to the service, as the grant
            // flag alone wouldn't tell the next run to send it.
            EXPECT_EQ(keys::get(run.world.store, keys::unsentach), "c500");
        }  // the game ends
        disk.makeWritable();
        {
            GameRun next(save, profile, true);
            EXPECT_EQ(keys::get(next.world.store, keys::unsentach), "c500");
            next.world.run(3.1);
            // The first pass of the new run sends what the save held over, though the coins flag
            // was already set.
            EXPECT_TRUE(next.unlocked(kCoins500));
            EXPECT_EQ(keys::get(next.world.store, keys::unsentach), "");
            EXPECT_EQ(count(*next.source, "oneshot win"), 0u) << "granted once, in the run that earned it";
            next.world.run(6);
            // Once confirmed, the report isn't sent in the two passes that follow.
            EXPECT_EQ(progressReports(next.world).size(), 1u);
        }
        {
            GameRun later(save, profile, true);
            // No time is run and no pass is needed here: the unlock is read back from the profile.
            EXPECT_TRUE(later.unlocked(kCoins500)) << "kept in the profile";
        }
        disk.release();
        std::filesystem::remove_all(tmpl);
    }
}
