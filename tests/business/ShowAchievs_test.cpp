// The online menu.

#include "business/services/ShowAchievs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "business/services/InitPlayGames.h"
#include "business/services/Leaderboard.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;
using testrig::count;
using testrig::kFrame;

namespace {

// Compares the whole line, not a part of it, so a result of 1 proves that the message was logged
// exactly once and with nothing added.
size_t logCount(const World& w, const std::string& text) {
    size_t n = 0;
    for (auto& l : w.log.lines()) n += l.text == text;
    return n;
}

// Counts the entries in the service's sent list that begin with "score ". The search is pinned to
// position 0, so an entry with that word further in is not counted.
size_t scoreReports(const World& w) {
    size_t n = 0;
    for (auto& s : w.gameServices.sent()) n += s.rfind("score ", 0) == 0;
    return n;
}

// The title scene with the online menu, past the tutorial.
struct MenuScene {
    // Owns the objects that the raw pointers below point to. They stay null until enter() loads
    // the scene, and a test that goes on to another scene must not use them afterwards.
    World world;
    ShowAchievs* c = nullptr;
    AudioSource* source = nullptr;
    Object* ach = nullptr;
    Object* menu = nullptr;

    // The scene builder runs at loadScene, not here, and writes through the captured this, so a
    // MenuScene must stay where it was built. The check is an EXPECT because the ASSERT macros
    // cannot be used in a constructor.
    MenuScene() {
        EXPECT_TRUE(configureGameServices(world));
        world.scenes.add(1, "MainMenu", [this](World& w) {
            auto& o = w.createObject("online");
            source = &o.add<AudioSource>();
            c = &o.add<ShowAchievs>();
            c->click = testrig::shortClip("click");
            // The object goes to the component and to the fixture in one statement, so tests watch
            // the same object the menu switches. It starts hidden, and a later visible state is
            // therefore the menu's doing.
            c->ach = ach = &testrig::hidden(w, "ach");
            c->menu = menu = &testrig::hidden(w, "menu");
            c->socialPage = "https://social.example.com/maker";
            c->developerPage = "https://store.example.com/developer?gl=GB";
            c->videoChannel = "http://video.example.com/maker";  // not https: never opened
        });
        // A second scene to leave for, so that a test can drop the menu while a sign-in is still
        // waiting.
        world.scenes.add(2, "MainMenu2", [](World& w) { w.createObject("hub"); });
        // Kept in the store, which the scene reads at its start. A test that wants the tutorial
        // unfinished sets 0 before enter(), not after.
        keys::set(world.store, keys::tutorial, 1);
    }
    void enter() {
        world.scenes.loadScene("MainMenu");
        world.runFrames(2);  // built, then started
    }
    // Signs in before the menu exists and leaves the answer to the frame that follows. This costs
    // one prompt, which the tests must include in their counts.
    void signInFirst() {
        world.gameServices.initialise({});
        world.gameServices.activate();
        world.gameServices.authenticate({});
        world.frame(kFrame);
    }
};

struct ShowAchievsTest : ::testing::Test, MenuScene {};

}  // namespace

// Start asks at once, but the answer comes with the next frames: the log line, eight score reports
// and one click. The indicator does not follow the sign-in directly. It waits for the periodic
// check, which the ten seconds at the end reach.
TEST_F(ShowAchievsTest, StartingSignedOutOnlineAsksOnceAndReportsTheScoresOnce) {
    enter();
    EXPECT_EQ(world.gameServices.signInPrompts(), 1);
    EXPECT_FALSE(ach->activeSelf()) << "as the scene left it until the first check";
    world.runFrames(2);
    EXPECT_EQ(logCount(world, "Successfully logged in!"), 1u);
    EXPECT_EQ(scoreReports(world), 8u);
    EXPECT_EQ(count(*source, "oneshot click"), 1u);
    world.run(10);
    EXPECT_TRUE(ach->activeSelf());
}

TEST_F(ShowAchievsTest, StartMatrixOfTutorialNetworkAndSignIn) {
    struct Case {
        int tutorial;
        bool online, signedIn;
        int prompts;
        size_t reports;
        // The indicator right after the start, long before the ten-second check. The last row
        // shows that being signed in is enough for it, even offline.
        bool achAtOnce;
    } cases[] = {{0, true, false, 0, 0, false}, {1, false, false, 0, 0, false}, {1, true, true, 1, 8, true},
                 {0, false, true, 1, 0, true}};
    for (auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.tutorial << k.online << k.signedIn);
        // A new world for each row, since prompts and sent reports add up over a world's life.
        MenuScene m;
        keys::set(m.world.store, keys::tutorial, k.tutorial);
        // The sign-in comes first, while the network still has its online default, and k.online is
        // applied after it. The single prompt in the signed-in rows is this one; the menu itself
        // adds none.
        if (k.signedIn) m.signInFirst();
        m.world.network.online = k.online;
        m.enter();
        m.world.runFrames(2);
        EXPECT_EQ(m.world.gameServices.signInPrompts(), k.prompts);
        EXPECT_EQ(scoreReports(m.world), k.reports);
        EXPECT_EQ(m.ach->activeSelf(), k.achAtOnce);
    }
}

// Start looks at the sign-in alone, so the mark shows although the network is off. The periodic
// check then looks at the network: still shown at 9.5 s, hidden by 10.5 s, and shown again within
// ten more seconds of being back online.
TEST_F(ShowAchievsTest, TheIndicatorFollowsTheNetworkAboutEveryTenSeconds) {
    signInFirst();
    world.network.online = false;
    enter();
    EXPECT_TRUE(ach->activeSelf());
    world.run(9.5);
    EXPECT_TRUE(ach->activeSelf());
    world.run(1);
    EXPECT_FALSE(ach->activeSelf());
    world.network.online = true;
    world.run(10);
    EXPECT_TRUE(ach->activeSelf());
}

TEST_F(ShowAchievsTest, TheScreenButtonsDoNothingOfflineAndOpenTheirScreenSignedIn) {
    enter();
    world.runFrames(2);
    c->ShowMenu();
    world.network.online = false;
    // Taken after ShowMenu, so the menu's own sound is not part of the later differences.
    const size_t clicks = count(*source, "oneshot click");
    c->ShowAchievements();
    EXPECT_TRUE(menu->activeSelf());
    // The open menu slows time to a millionth instead of stopping it. The offline press must leave
    // this as it is, because the menu is still up.
    EXPECT_DOUBLE_EQ(world.time.timeScale, 1e-6);
    EXPECT_EQ(count(*source, "oneshot click"), clicks);

    world.network.online = true;
    c->ShowLeaderboard();
    // A press that succeeds also closes the menu and puts the time scale back to 1. Without that
    // the game would stay frozen behind the opened screen.
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_DOUBLE_EQ(world.time.timeScale, 1);
    EXPECT_EQ(count(*source, "oneshot click"), clicks + 2);
    EXPECT_EQ(world.gameServices.screensShown(), 1);
    c->ShowMenu();
    c->ShowAchievements();
    // Six clicks since the count was taken: two from the leaderboard press, and four from
    // reopening the menu and pressing achievements.
    EXPECT_EQ(count(*source, "oneshot click"), clicks + 2 + 1 + 3);
    EXPECT_EQ(world.gameServices.screensShown(), 2);
    ASSERT_NE(world.find("GameServicesScreen/title"), nullptr);
    EXPECT_EQ(world.find("GameServicesScreen/title")->get<Text>()->text, "Achievements");
}

// With the tutorial at 0 the start asks for nothing, so the sign-in here comes from the button.
// The press is spent on signing in and no screen follows once the answer arrives, yet the eight
// scores still go out.
TEST_F(ShowAchievsTest, SignedOutAScreenButtonSignsInAndOpensNothing) {
    keys::set(world.store, keys::tutorial, 0);
    enter();
    c->ShowMenu();
    c->ShowLeaderboard();
    world.runFrames(2);
    EXPECT_EQ(world.gameServices.screensShown(), 0);
    EXPECT_TRUE(world.gameServices.isSignedIn());
    EXPECT_EQ(scoreReports(world), 8u);
    c->HideMenu();
    EXPECT_DOUBLE_EQ(world.time.timeScale, 1);
}

TEST_F(ShowAchievsTest, LinkPressesWithinTwoRealSecondsOpenOnlyTheFirstAndOnlyHttpsOpens) {
    enter();
    c->ShowMenu();  // frozen: the debounce still lasts about two real seconds
    c->OpenFB();
    c->OpenGames();
    world.run(1.9);
    c->OpenGames();
    world.run(0.2);
    c->OpenGames();
    world.run(2.1);
    c->OpenYT();
    EXPECT_EQ(world.links.opened(),
              (std::vector<std::string>{"https://social.example.com/maker", "https://store.example.com/developer?gl=GB"}));
    EXPECT_TRUE(world.log.contains("link not opened: only https links are configured to open (http://video.example.com/maker)"));
}

// The answer takes half a second, so it arrives after MainMenu2 has replaced the menu. The service
// itself ends up signed in, but the menu's callback must not run on the destroyed component: no
// log line and no scores.
TEST_F(ShowAchievsTest, ASignInAnsweredAfterTheSceneIsGoneReachesNothing) {
    world.gameServices.signInSeconds = 0.5;
    enter();
    ASSERT_TRUE(world.gameServices.signInPending());
    world.scenes.loadScene("MainMenu2");
    world.run(1);
    EXPECT_TRUE(world.gameServices.isSignedIn());
    EXPECT_EQ(logCount(world, "Successfully logged in!"), 0u);
    EXPECT_EQ(scoreReports(world), 0u);
}

// The first title of a run, with the title's sign-in beside the menu in either order: a player
// signed in from an earlier run sees the mark at once; either way the eight scores go out once
// and the answer is logged once.
TEST(ShowAchievsFirstTitle, TheMarkShowsAtOnceForASignedInPlayerAndTheScoresGoOutOnce) {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tidemoor-title-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string signedIn = std::string(tmpl) + "/signedin.db";
    {
        // An earlier run of the game: it signs in with the profile attached and is destroyed at
        // the end of the block, before a later world attaches the same file.
        World before;
        ASSERT_TRUE(configureGameServices(before));
        before.gameServices.attachProfile(signedIn);
        activateServices(before);
        before.gameServices.authenticate({});
        before.frame(kFrame);
    }
    struct Case {
        bool signedInBefore, initFirst;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // Numbers the profiles of the signed-out cases, new1.db and new2.db, so that the sign-in made
    // in one does not carry over to the next.
    int fresh = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "signed in before " << k.signedInBefore << ", sign-in first " << k.initFirst);
        World world;
        ASSERT_TRUE(configureGameServices(world));
        world.gameServices.attachProfile(k.signedInBefore ? signedIn
                                                          : std::string(tmpl) + "/new" + std::to_string(++fresh) + ".db");
        keys::set(world.store, keys::tutorial, 1);
        Object* ach = nullptr;
        world.scenes.add(1, "MainMenu", [&](World& w) {
            // Creation order is what the case varies: InitPlayGames goes before or after the menu
            // object, and the results below must not depend on it.
            if (k.initFirst) w.createObject("InitPlayGames").add<InitPlayGames>();
            auto& o = w.createObject("online");
            o.add<AudioSource>();
            auto& c = o.add<ShowAchievs>();
            c.ach = ach = &testrig::hidden(w, "ach");
            if (!k.initFirst) w.createObject("InitPlayGames").add<InitPlayGames>();
        });
        world.scenes.loadScene("MainMenu");
        world.runFrames(2);
        EXPECT_EQ(ach->activeSelf(), k.signedInBefore);
        // A few more frames let the answer arrive for the players who started signed out. After
        // that both kinds of player must look the same.
        world.runFrames(3);
        EXPECT_TRUE(world.gameServices.isSignedIn());
        EXPECT_EQ(scoreReports(world), 8u);
        EXPECT_EQ(logCount(world, "Successfully logged in!"), 1u);
        // Goes past the ten-second check, which must turn the mark on for the new players without
        // sending the scores a second time.
        world.run(11);
        EXPECT_TRUE(ach->activeSelf());
        EXPECT_EQ(scoreReports(world), 8u);
    }
    std::filesystem::remove_all(tmpl);
}
