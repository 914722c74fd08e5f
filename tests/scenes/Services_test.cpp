/*
 * Plays through rewarded videos, gifts, leaderboards, push messages and the panels of a trip,
 * checking what they change in the save. The first test walks a new game from the title to the
 * hub; the others write the save first and then load the scene they need. After a video ends, a
 * frame is run before the save is read, so that the game can act on the result. A finished video
 * pays, while a skipped or failed one changes nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

struct Game : testrig::SceneRig {
    void newGame() {
        // Starts at the first scene and takes the title's buttons in the order a player meets
        // them: consent, language, new game, port, play. The waits give the scenes time to change.
        world.scenes.loadScene(0);
        world.frame(1.0 / app::Console::kFps);
        (*this)("wait 10.2");
        (*this)("press ConsentDialog.Close");
        (*this)("press SetLanguage.English");
        (*this)("press MainMenu.NewGame");
        (*this)("press NewGame.Liverpool");
        (*this)("press NewGame.PlayGame");
        (*this)("wait 4.3");
        ASSERT_EQ((*this)("scene"), "MainMenu2\n");
    }
};

TEST(ServicesFlow, SignInScreensHubVideoRewardsGiftsAndPushThroughTheConsole) {
    Game g;
    g.newGame();
    EXPECT_TRUE(g.world.gameServices.isSignedIn()) << "the title signed the player in";

    // A new game's counted time offers the video at once.
    g("press Monetize.WatchAd");
    EXPECT_EQ(g("ad finish"), "rewardedVideo finished\n");
    g("frames 1");
    // These two amounts are the baseline for below: the skipped and the failed video must leave
    // them as they are.
    EXPECT_EQ(g("get cash"), "cash = 45000\n");
    EXPECT_EQ(g("get coins"), "coins = 31\n");
    EXPECT_EQ(g("get rewardtime"), "rewardtime = 0\n");
    EXPECT_TRUE(g.pressFails("Monetize.CashReward")) << "off until the cooldown";

    // Puts the counter close to the end of the cooldown, so that ten seconds of waiting bring the
    // offer back.
    g("set int rewardtime 295");
    g("wait 10");
    g("press Monetize.CashReward");
    g("press AdVideo.Skip");
    g("frames 1");
    g("wait 10");
    g("press Monetize.CoinsReward");
    EXPECT_EQ(g("ad fail"), "rewardedVideo failed\n");
    g("frames 1");
    EXPECT_EQ(g("get cash"), "cash = 45000\n");
    EXPECT_EQ(g("get coins"), "coins = 31\n");
    EXPECT_TRUE(g.shows(g("log"), "warning: The ad did not finish due to an error."));

    // The three gifts, once each.
    g("press giftmenu.ShowMenu");
    g("press giftmenu.LikeUs");
    g("press giftmenu.Subscribe");
    g("press giftmenu.RateUs");
    // The three gifts together add 110 to the 31 coins.
    EXPECT_EQ(g("get coins"), "coins = 141\n");
    EXPECT_TRUE(g.pressFails("giftmenu.LikeUs"));
    EXPECT_TRUE(g.pressFails("giftmenu.ShowMenu")) << "the icon goes with the last gift";

    // Scores and unlocks from play on the service's screens.
    g("wait 3.1");  // an achievement pass: a new game's three boats count as "buy a boat"
    g("press StatisticsMenu.ShowPanel");
    g("press Leaderboard.ShowLeaderboard");
    g.expectShows(g("texts"), {"GameServicesScreen/title: Leaderboards", "GameServicesScreen/boards/board1: Cash: 45,000",
                               "GameServicesScreen/boards/board2: Coins: 141"});
    g("press GameServicesScreen.Close");
    g("frames 1");
    g("press Leaderboard.ShowAchievements");
    g.expectShows(g("texts"), {"GameServicesScreen/unlocked/achievement1: Buy a boat"});
    const std::string services = g("services");
    g.expectShows(services, {"signed in: yes", "best Cash: 45000", "unlocked Buy a boat", "achievements unlocked: 1/34"});

    g("log");
    g("push token SECRET-TOKEN");
    // The literal sends a backslash and an n, and the log prints that backslash doubled.
    g("push message Harbour\\nmaster");
    g("frames 1");
    const std::string log = g("log");
    g.expectShows(log, {"info: Received registration token:", "info: Received a new message from:Harbour\\\\nmaster"});
    // The token's arrival is logged but not its value; searching for its beginning catches a
    // shortened form as well.
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
}

TEST(ServicesFlow, TheOnlineMenuOpensTheScreensAndTheLinksFromTheTitle) {
    Game g;
    g.returningPlayer(1);
    g.world.store.setInt("tutorial", 1);
    g.world.scenes.loadScene("MainMenu");
    g("frames 3");
    EXPECT_TRUE(g.shows(g("log"), "info: Successfully logged in!"));
    EXPECT_EQ(g.world.gameServices.signInPrompts(), 1) << "the title's two sign-ins are one";
    g("press ShowAchievs.ShowMenu");
    // The menu all but stops time. Opening a screen from it restores 1, so the value also tells
    // whether the menu has closed.
    EXPECT_EQ(g("timescale"), "1e-06\n");
    g("press ShowAchievs.OpenGames");
    g("press ShowAchievs.ShowLeaderboard");
    EXPECT_EQ(g("timescale"), "1\n");
    g.expectShows(g("texts"), {"GameServicesScreen/title: Leaderboards"});
    g("press URLS.OpenWEB");
    EXPECT_EQ(g.world.links.opened(),
              (std::vector<std::string>{scenes::config().developerPage, scenes::config().webSite}));
    g("services offline on");
    g("press ShowAchievs.ShowMenu");
    g("press ShowAchievs.ShowAchievements");
    EXPECT_EQ(g("timescale"), "1e-06\n") << "offline the menu stays open";
}

}  // namespace

namespace {

TEST(ServicesFlow, TheFinishPanelsVideoPaysTheLastTripOnceMore) {
    Game g;
    g.world.store.setInt("vaporr", 1);
    g.world.store.setInt("cash", 1000);
    g.world.scenes.loadScene("Ocean1");
    g("frames 2");
    // The panel is off when the scene starts, so findAny is needed to reach it; switching it on by
    // hand saves sailing a whole trip.
    g.world.findAny("finishpanel")->setActive(true);  // an arrival's panel
    g("set int lastcash 2500");
    g("set int lastcoins 3");
    g("set int lastxp 40");
    g("press MonetizeGame.FinishReward");
    EXPECT_TRUE(g.pressFails("MonetizeGame.FinishReward")) << "off while the video runs";
    g("ad skip");
    g("frames 1");
    // A skip leaves lastcash in place, so the second try can still pay: 1000 + 2500 = 3500. Paying
    // then sets lastcash to 0, which keeps the same trip's cash from being paid again.
    EXPECT_EQ(g("get cash"), "cash = 1000\n");
    g("press MonetizeGame.FinishReward");
    g("wait 5.1");  // the video runs out: finished
    EXPECT_EQ(g("get cash"), "cash = 3500\n");
    EXPECT_EQ(g("get lastcash"), "lastcash = 0\n");
}

TEST(ServicesFlow, TheEmptyTankAndRepairPanelsVideosRefuelAndRepairOnlyWhenFinished) {
    Game g;
    g.world.store.setInt("tutorial", 1);
    // vaporr selects boat 2, whose keys end in 2. damage2 holds what is left of the hull, 100
    // being whole, so the boat starts sound but without fuel.
    g.world.store.setInt("vaporr", 2);
    g.world.store.setInt("fuel2", 0);
    g.world.store.setInt("damage2", 100);
    g.world.scenes.loadScene("Ocean1");
    g("frames 2");
    g("wait 4.5");  // the fuel tick finds the tank empty
    g("press FuelManager.WatchAd");
    EXPECT_EQ(g("ad fail"), "rewardedVideo failed\n");
    g("frames 1");
    EXPECT_EQ(g("get fuel2"), "fuel2 = 0\n");
    g("wait 4.5");  // the panel opens again
    g("press MonetizeGame.FuelReward");
    EXPECT_EQ(g("ad finish"), "rewardedVideo finished\n");
    g("frames 1");
    EXPECT_EQ(g("get fuel2"), "fuel2 = 100\n");
    EXPECT_FLOAT_EQ(g.world.findAny("Canvas/fuelBar")->get<platform::Slider>()->value(), 100);

    g("set int damage2 0");
    g("wait 5.5");  // the hull check opens the repair panel
    // The same two steps for the hull: a skip leaves damage2 at 0, then a finished video through
    // the other button brings 100.
    g("press DamagePanel.RepairWatchAd");
    g("ad skip");
    g("frames 1");
    EXPECT_EQ(g("get damage2"), "damage2 = 0\n");
    g("wait 5.5");
    g("press MonetizeGame.DamageReward");
    g("ad finish");
    g("frames 1");
    EXPECT_EQ(g("get damage2"), "damage2 = 100\n");
}

}  // namespace
