/*
 * Exercises the services a World offers: deferred delivery, subscriptions, video ads, push events
 * and game services with an SQLite profile. Most answers are queued, so tests make a call, check
 * that nothing has arrived, run a frame and then compare what the callbacks recorded. Game
 * services need configure(), then a profile if one is used, then initialise() and activate(),
 * before a sign-in and reports. Profile tests also read the file through a separate connection, so
 * that what is stored is checked as well as what a client remembers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One frame at 60 per second, in seconds: the usual step for delivering queued answers.
constexpr double kFrame = 1.0 / 60;

// Seventeen copies of the letter and a final 1 make the eighteen characters an identifier needs,
// so one letter is enough to tell test ids apart.
std::string id(char c) { return std::string(17, c) + "1"; }

struct Recorder : AdListener {
    std::vector<std::string> calls;
    void onAdReady(const std::string& p) override { calls.push_back("ready " + p); }
    void onAdStarted(const std::string& p) override { calls.push_back("started " + p); }
    // The message text is left out, so the tests depend on when an error comes and not on its
    // wording.
    void onAdError(const std::string& m) override { calls.push_back("error"); }
    void onAdFinished(const std::string& p, ShowResult r, AdTicket) override {
        calls.push_back(std::string("finished ") + p + " " + resultName(r));
    }
};

// Returns null if no shown button has the binding. The walk doesn't stop at a match, so with
// several the last one visited wins.
Button* shownButton(World& world, const std::string& binding) {
    Button* found = nullptr;
    world.forEachObject([&](Object& o) {
        if (o.destroyed() || !isShown(o)) return;
        if (auto* b = o.get<Button>(); b && b->boundTo(binding)) found = b;
    });
    return found;
}

std::vector<std::string> shownTexts(World& world, const std::string& root) {
    std::vector<std::string> out;
    world.forEachObject([&](Object& o) {
        // rfind() with start 0 can match only at the beginning, so this keeps objects whose path
        // starts with root. The texts come out in the order the world visits its objects.
        if (o.destroyed() || !isShown(o) || o.path().rfind(root, 0) != 0) return;
        if (auto* t = o.get<Text>()) out.push_back(t->text);
    });
    return out;
}

}  // namespace

TEST(MainThreadQueue, RunsWorkAtTheNextFrameAndWhatThatWorkPostsAFrameLater) {
    World world;
    std::vector<int> seen;
    world.delivery.post([&] {
        seen.push_back(1);
        // Posted while the queue is being worked off. It has to wait for the next frame, otherwise
        // work that keeps posting itself would hold one frame forever.
        world.delivery.post([&] { seen.push_back(2); });
    });
    EXPECT_TRUE(seen.empty());
    world.frame(kFrame);
    EXPECT_EQ(seen, std::vector<int>{1});
    world.frame(kFrame);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Listeners, ADroppedHandleUnsubscribesEvenDuringDispatch) {
    // Declared before the handles, so it is destroyed after them and they can still unsubscribe
    // from it.
    Listeners<int> ls;
    std::vector<std::string> seen;
    // Has to exist before the first listener, which captures it by reference; it is filled further
    // down.
    Subscription second;
    Subscription first = ls.add([&](int v) {
        seen.push_back("first " + std::to_string(v));
        second.reset();  // removed before its turn in the same dispatch
    });
    second = ls.add([&](int v) { seen.push_back("second " + std::to_string(v)); });
    ls.emit(1);
    EXPECT_EQ(seen, std::vector<std::string>{"first 1"});
    // Assigning an empty handle releases the old one, which unsubscribes the first listener as
    // well.
    first = Subscription();
    ls.emit(2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ls.size(), 0u);
}

TEST(LifeToken, GuardedCallbacksDoNothingOnceTheTokenIsGone) {
    int calls = 0;
    std::function<void(bool)> cb;
    {
        LifeToken token;
        // The guarded callback is kept outside the block and outlives the token. The call after
        // the block must be harmless and leave calls at 1.
        cb = token.guard([&](bool) { ++calls; });
        cb(true);
    }
    cb(true);
    EXPECT_EQ(calls, 1);
}

// ---- Video ads ----

TEST(Ads, AShownVideoCountsDownRealSecondsThenReportsFinishedAtALaterFrame) {
    World world;
    world.time.timeScale = 1e-6f;  // a frozen menu does not hold the video up
    Recorder r;
    Subscription sub = world.ads.addListener(r);
    world.ads.videoSeconds = 3;
    ASSERT_TRUE(world.ads.isReady("rewardedVideo"));
    world.ads.show("rewardedVideo");
    EXPECT_TRUE(r.calls.empty()) << "nothing arrives from inside show()";
    // The placement is taken at once, although the "started" event is delivered only with the next
    // frame.
    EXPECT_FALSE(world.ads.isReady("rewardedVideo"));
    world.frame(kFrame);
    EXPECT_EQ(r.calls, std::vector<std::string>{"started rewardedVideo"});
    EXPECT_EQ(shownTexts(world, Ads::kPanelName)[0], "video ad: 3 s");
    // With the frame already run this makes about 2.92 s, just under the 3 s video. The next 0.2 s
    // takes it to about 3.12 s.
    world.run(2.9);
    EXPECT_TRUE(world.ads.showing());
    world.run(0.2);
    EXPECT_FALSE(world.ads.showing());
    // "ready" follows "finished": the placement becomes available again only after its result has
    // been reported.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"started rewardedVideo", "finished rewardedVideo finished",
                                                 "ready rewardedVideo"}));
    EXPECT_EQ(world.findAny(Ads::kPanelName), nullptr);
}

TEST(Ads, SkipButtonEndsTheVideoSkippedAndAnUnreadyPlacementFails) {
    World world;
    Recorder r;
    Subscription sub = world.ads.addListener(r);
    world.ads.show("rewardedVideo");
    world.frame(kFrame);
    Button* skip = shownButton(world, Ads::kSkipBinding);
    ASSERT_NE(skip, nullptr);
    // The button exists only after the frame above has shown the panel, and the result of the
    // press is delivered a frame later.
    skip->press();
    world.frame(kFrame);
    EXPECT_EQ(r.calls[1], "finished rewardedVideo skipped");

    r.calls.clear();
    world.ads.setReady("rewardedVideo", false);
    world.ads.show("rewardedVideo");
    world.ads.show("other");  // unknown placements are ready on this machine
    // This show gets its own error and failed result, while the first one keeps running. That is
    // why end() below still finds a video to end.
    world.ads.show("other");  // a second show while one runs
    world.frame(kFrame);
    // All the events arrive in one frame and in the order of the calls. An unready placement gives
    // an error and a failed result, with no "started".
    EXPECT_EQ(r.calls, (std::vector<std::string>{"error", "finished rewardedVideo failed", "started other", "error",
                                                 "finished other failed"}));
    EXPECT_TRUE(world.ads.end(ShowResult::Failed));
    EXPECT_FALSE(world.ads.end(ShowResult::Failed)) << "nothing left to end";
    world.ads.setReady("rewardedVideo", true);
    world.frame(kFrame);
    EXPECT_EQ(r.calls.back(), "ready rewardedVideo");
}

TEST(Ads, AListenerDroppedBeforeTheResultHearsNothing) {
    World world;
    auto r = std::make_unique<Recorder>();
    Subscription sub = world.ads.addListener(*r);
    world.ads.initialise("game", false);
    world.ads.show("rewardedVideo");
    // Unsubscribing comes before the Recorder is destroyed, because addListener() was handed a
    // reference to it. The "started" event is already queued by then and must look up its
    // listeners on delivery.
    sub.reset();
    r.reset();  // a listener gone with its scene
    world.frame(kFrame);
    world.ads.end(ShowResult::Finished);
    world.frame(kFrame);
    EXPECT_EQ(world.ads.listenerCount(), 0u);
}

// ---- Push ----

TEST(Push, EventsReachTheSubscribersOfTheMomentOfDelivery) {
    World world;
    std::vector<std::string> seen;
    Subscription t = world.push.onTokenReceived([&](const std::string&, const PushTokenEvent& e) { seen.push_back("token " + e.token); });
    Subscription m = world.push.onMessageReceived([&](const std::string&, const PushMessageEvent& e) { seen.push_back("from " + e.from); });
    world.push.receiveToken("abc");
    world.push.receiveMessage("news");
    EXPECT_TRUE(seen.empty());
    world.frame(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"token abc", "from news"}));
    world.push.receiveMessage("later");
    // The message is already queued when its subscriber leaves. Delivery goes to those subscribed
    // at that moment, so seen stays at two entries.
    m.reset();
    world.frame(kFrame);
    EXPECT_EQ(seen.size(), 2u);
}

// ---- Game services ----

struct GameServicesTest : ::testing::Test {
    World world;
    GameServices& gs = world.gameServices;
    void SetUp() override {
        // Two boards, B and C, and two achievements, A and D. The tests report to some and leave
        // the others untouched, to check that nothing spills over.
        ASSERT_TRUE(gs.configure({{id('B'), "cash"}, {id('C'), "coins"}}, {{id('A'), "first"}, {id('D'), "second"}}));
        gs.initialise(gs.buildDefaultConfig());
        gs.activate();
    }
    // Runs the frame that delivers the answer, so callers get it as a plain result. The callback
    // refers to locals, which is fine as long as it is called before this returns; the count
    // checks that it came exactly once.
    bool signIn() {
        int answers = 0;
        bool result = false;
        gs.authenticate([&](bool ok) { ++answers, result = ok; });
        world.frame(kFrame);
        EXPECT_EQ(answers, 1);
        return result;
    }
};

TEST_F(GameServicesTest, IdentifiersAreEighteenLettersAndDigitsEachUsedOnce) {
    struct Case {
        std::string id;
        // One good id, then one too short, one of 19 characters, one of the right length with a
        // character that is not allowed, and an empty one.
        bool ok;
    } cases[] = {{id('x'), true}, {"abc", false}, {std::string(18, 'a') + "b", false}, {std::string(17, 'a') + "-", false}, {"", false}};
    for (auto& c : cases) EXPECT_EQ(GameServices::validIdentifier(c.id), c.ok) << c.id;
    std::string why;
    // The same id stands once among the boards and once among the achievements, so uniqueness must
    // hold across both tables.
    EXPECT_FALSE(gs.configure({{id('Q'), "a"}}, {{id('Q'), "b"}}, &why));
    EXPECT_NE(why.find("twice"), std::string::npos);
    EXPECT_EQ(gs.boards().size(), 2u) << "a refused table changes nothing";
}

TEST_F(GameServicesTest, SignInsWhilePendingJoinOnePromptAndAllHearTheAnswer) {
    std::vector<bool> answers;
    gs.authenticate([&](bool ok) { answers.push_back(ok); });
    gs.authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(gs.isSignedIn());
    world.frame(kFrame);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Both calls were answered, but the player was asked once: the second joined the sign-in that
    // was already pending.
    EXPECT_EQ(gs.signInPrompts(), 1);
    EXPECT_TRUE(gs.isSignedIn());
}

TEST_F(GameServicesTest, ReportsFailSignedOutOfflineOrForUnknownBoardsAndKeepTheBest) {
    std::vector<bool> results;
    auto note = [&](bool ok) { results.push_back(ok); };
    gs.reportScore(5, id('B'), note);  // signed out
    world.frame(kFrame);
    gs.signInAnswer = false;
    EXPECT_FALSE(signIn());
    gs.signInAnswer = true;
    ASSERT_TRUE(signIn());
    // 3 << 40 is 3298534883328, too big for 32 bits, so a score cut down anywhere on its way would
    // show up in best().
    gs.reportScore(int64_t{3} << 40, id('B'), note);
    gs.reportScore(7, id('B'), note);  // lower than the best: accepted, best kept
    gs.reportScore(7, id('Z'), note);
    gs.reportProgress(id('A'), 100.0, note);
    // Goes offline before any of the queued answers are delivered. The reports made above still
    // succeed, so the outcome is settled when the report is made and not when its answer arrives.
    world.network.online = false;
    gs.reportScore(9, id('C'), note);
    gs.reportProgress(id('D'), 100.0, note);
    world.frame(kFrame);
    // In order: signed out, new best, lower score, unknown board, achievement, and the two made
    // offline.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, false, true, false, false}));
    EXPECT_EQ(gs.best(id('B')), int64_t{3} << 40);
    // A refused report leaves no score behind; the board has no best at all, rather than a 0.
    EXPECT_FALSE(gs.best(id('C')).has_value());
    EXPECT_TRUE(gs.unlocked(id('A')));
    EXPECT_FALSE(gs.unlocked(id('D')));
    EXPECT_FALSE(signIn()) << "offline, a sign-in fails";
}

TEST_F(GameServicesTest, ScreensListBestScoresAndUnlockedAchievementsAndClose) {
    ASSERT_TRUE(signIn());
    // An empty callback is allowed for callers that don't need the answer.
    gs.reportScore(1234567, id('B'), {});
    gs.reportProgress(id('D'), 100.0, {});
    world.frame(kFrame);
    gs.showLeaderboardsUI();
    EXPECT_EQ(shownTexts(world, GameServices::kScreenName),
              (std::vector<std::string>{"Leaderboards", "Close", "cash: 1,234,567", "coins: -"}));
    // Opening a second screen replaces the first: after a frame only the achievement texts are
    // left under the screen's name. The locked "first" is not listed.
    gs.showAchievementsUI();
    world.frame(kFrame);
    EXPECT_EQ(shownTexts(world, GameServices::kScreenName), (std::vector<std::string>{"Achievements", "Close", "second"}));
    shownButton(world, GameServices::kCloseBinding)->press();
    world.frame(kFrame);
    EXPECT_EQ(world.findAny(GameServices::kScreenName), nullptr);
    EXPECT_EQ(gs.screensShown(), 2);
}

TEST_F(GameServicesTest, ALongRunKeepsOnlyItsLatestReportsOnRecord) {
    ASSERT_TRUE(signIn());
    const size_t n = GameServices::kSentKept + 44;
    for (size_t i = 1; i <= n; ++i) gs.reportScore(int64_t(i), id('B'), {});
    world.frame(kFrame);
    EXPECT_EQ(gs.reportsSent(), n);
    ASSERT_EQ(gs.sent().size(), GameServices::kSentKept);
    // With 44 more reports than are kept, scores 1 to 44 have dropped out and 45 is the oldest
    // left. The total count and the best score are not affected by the trimming.
    EXPECT_EQ(gs.sent().front(), "score " + id('B') + " 45");
    EXPECT_EQ(gs.sent().back(), "score " + id('B') + " " + std::to_string(n));
    EXPECT_EQ(gs.best(id('B')), int64_t(n));
}

TEST(GameServicesProfile, SignInScoresAndUnlocksSurviveARestartAndABadFileIsMovedAside) {
    // mkdtemp() writes the unique name over the Xs, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tidemoor-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    // The folder "sub" doesn't exist yet, so attaching the profile must create it.
    const std::string path = (dir / "sub" / "profile.db").string();
    {
        World world;
        auto& gs = world.gameServices;
        ASSERT_TRUE(gs.configure({{id('B'), "cash"}}, {{id('A'), "first"}}));
        ASSERT_EQ(gs.attachProfile(path), "");
        gs.initialise({});
        gs.activate();
        gs.authenticate({});
        world.frame(kFrame);
        gs.reportScore(42, id('B'), {});
        gs.reportProgress(id('A'), 100.0, {});
        world.frame(kFrame);
    }
    {
        World world;
        auto& gs = world.gameServices;
        ASSERT_TRUE(gs.configure({{id('B'), "cash"}}, {{id('A'), "first"}}));
        ASSERT_EQ(gs.attachProfile(path), "");
        EXPECT_FALSE(gs.isSignedIn()) << "not before the client is activated";
        gs.initialise({});
        gs.activate();
        // Nobody calls authenticate() in this block; the sign-in comes back from the profile, but
        // only once the client is activated.
        EXPECT_TRUE(gs.isSignedIn());
        EXPECT_EQ(gs.best(id('B')), 42);
        EXPECT_TRUE(gs.unlocked(id('A')));
    }
    const std::string bad = (dir / "bad.db").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // profile is attached.
    std::ofstream(bad) << "this is not a profile at all, just some text long enough to not be a database header";
    World world;
    std::string report = world.gameServices.attachProfile(bad);
    EXPECT_NE(report.find("moved to"), std::string::npos) << report;
    EXPECT_TRUE(fs::exists(bad + ".corrupt-1"));
    // The damaged file has been set aside under a new name, and the client works on a profile at
    // the path it was given.
    EXPECT_EQ(world.gameServices.profilePath(), bad);
    fs::remove_all(dir);
}

namespace {

// A client of its own on a profile file, signed in as far as the answer allows.
struct ProfileClient {
    World world;
    GameServices& gs = world.gameServices;
    std::string problem;

    explicit ProfileClient(const std::string& path, int waitMs = 2000) {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(gs.configure({{id('B'), "cash"}}, {{id('A'), "first"}}));
        // Must be set before attachProfile(), where the wait for a locked file happens. problem is
        // empty when attaching went well.
        gs.openWaitMs = waitMs;
        problem = gs.attachProfile(path);
        gs.initialise({});
        gs.activate();
        gs.authenticate({});
        world.frame(kFrame);
    }
    bool score(int64_t v) {
        // Starts as false, so an answer that doesn't arrive within the frame counts as a failed
        // report.
        bool result = false;
        gs.reportScore(v, id('B'), [&](bool ok) { result = ok; });
        world.frame(kFrame);
        return result;
    }
    bool unlock(double v) {
        bool result = false;
        gs.reportProgress(id('A'), v, [&](bool ok) { result = ok; });
        world.frame(kFrame);
        return result;
    }
};

// What the profile file itself holds, read by another connection.
std::optional<double> inFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<double> out;
    sqlite3_stmt* st = nullptr;
    // Each step runs only if the one before succeeded. A missing file, a missing table or an empty
    // result therefore gives no value, which differs from a stored 0.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_double(st, 0);
    // Both closing calls accept null, so they are right whichever step failed. The statement goes
    // before its connection.
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out;
}

struct ProfileFile : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        char tmpl[] = "/tmp/tidemoor-profile-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = (dir / "profile.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::optional<double> fileBest() { return inFile(path, "SELECT best FROM scores"); }
};

}  // namespace

// Two games on different saves in one folder share the profile: neither lowers what the other
// reported, in either order, and a screen shows what the other reported meanwhile.
TEST_F(ProfileFile, TwoGamesOnOneProfileNeverLowerABestOrTakeBackAnUnlock) {
    ProfileClient a(path), b(path);
    ASSERT_TRUE(a.gs.isSignedIn() && b.gs.isSignedIn());
    struct Step {
        ProfileClient* who;
        int64_t score;
        int64_t best;
    } steps[] = {{&a, 100, 100}, {&b, 50, 100}, {&b, 300, 300}, {&a, 200, 300}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        // A score below the best is still accepted; the report succeeds and the best simply stays.
        EXPECT_TRUE(s.who->score(s.score));
        EXPECT_EQ(s.who->gs.best(id('B')), s.best);
        EXPECT_EQ(fileBest(), double(s.best));
    }
    EXPECT_TRUE(b.score(400));
    a.gs.showLeaderboardsUI();
    EXPECT_EQ(a.gs.best(id('B')), 400) << "read afresh for the screen";

    EXPECT_TRUE(a.unlock(100.0));
    // Progress of 40 after the other client's 100 must neither lower the stored value nor lock the
    // achievement again.
    EXPECT_TRUE(b.unlock(40.0));
    EXPECT_TRUE(b.gs.unlocked(id('A')));
    EXPECT_EQ(inFile(path, "SELECT progress FROM achievements"), 100.0);
}

// Another program holding the profile locked is waited for, never taken for damage: the file
// stays where it is, reports fail while it is held, and once it is free they land on what it held.
TEST_F(ProfileFile, AProfileLockedByAnotherProgramIsPlayedOnNotMovedAside) {
    { ProfileClient before(path); EXPECT_TRUE(before.score(70)); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // EXCLUSIVE takes the lock right away instead of at the first write, and it is held until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Waits 50 ms instead of the usual 2000, since the lock is certain to be held for the whole
    // attempt.
    ProfileClient c(path, 50);
    EXPECT_TRUE(c.gs.profileBusy());
    EXPECT_NE(c.problem.find("is busy in another program"), std::string::npos) << c.problem;
    EXPECT_EQ(c.problem.find("moved"), std::string::npos) << c.problem;
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(c.gs.isSignedIn()) << "the sign-in itself needs no profile";
    EXPECT_FALSE(c.score(60)) << "a report the profile did not take is a failed one";
    EXPECT_FALSE(c.unlock(100.0));
    // The refused unlock must not linger in memory either, or the game would show something the
    // profile doesn't hold.
    EXPECT_FALSE(c.gs.unlocked(id('A')));

    // Nothing was written under the lock, so this just releases it and leaves the 70 in place.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(other);
    // The same client carries on without attaching again. It finds the file free, merges its 60
    // with the stored 70 and keeps the higher.
    EXPECT_TRUE(c.score(60));
    EXPECT_EQ(c.gs.best(id('B')), 70) << "the best it held before";
    // The unlock refused earlier is reported again here and must now reach the file.
    EXPECT_TRUE(c.unlock(100.0));
    EXPECT_EQ(inFile(path, "SELECT progress FROM achievements"), 100.0);
    EXPECT_EQ(fileBest(), 70.0);
}
