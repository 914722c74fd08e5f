#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "business/economy/StatisticsMenu.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

// The game on an in-memory save, driven through the console as a player would.
struct Game : testrig::SceneRig {
    void open(const char* scene) {
        world.scenes.loadScene(scene);
        world.frame(1.0 / app::Console::kFps);
        world.frame(1.0 / app::Console::kFps);
    }
    const platform::AudioSource& source(const char* object) {
        return *world.findAny(object)->get<platform::AudioSource>();
    }
};

TEST(BusinessFlow, ANewGameBuysABusinessHiresAndPaysCaptainsAndReadsItsStatistics) {
    Game g;
    g.newGameFrom("Liverpool");
    ASSERT_EQ(g("scene"), "MainMenu2\n");

    // A season at sea stands in for the trips: enough cash for the Home Dock, not for the market.
    g("set int cash 350000");
    g("set int coins 2000");
    g("press BuyBusinesses.ShowPanel");
    g("wait 1.1");
    EXPECT_TRUE(testrig::played(g.source("othersounds"), "oneshot buybizmusic"));
    EXPECT_FALSE(g.source("music").isPlaying());
    g.expectShows(g("texts"), {"Canvas/bizpanel/cashamount: 350,000", "Canvas/bizpanel/nrbiz: 0/15",
                               "Canvas/bizpanel/b2/name: Tuna Market\\n400,000$"});

    g("press BuyBiz.Buybiz2");
    g.expectShows(g("texts"), {"Canvas/bizpanel/infopanel/infotext: Tuna Market\\n\\nIf you own this business, each "
                               "transport of fish will bring you a +10% cash bonus!"});
    g("wait 1");
    g("press BuyBiz.BuyButton");
    g.expectShows(g("texts"), {"Canvas/bizpanel/moneyerror/moneyerrortext: You must have at least 400,000$."});
    EXPECT_EQ(g("get cash"), "cash = 350000\n");
    EXPECT_EQ(g("get biz2"), "biz2 = 0\n");
    g("press BuyBiz.HideMoneyError");

    g("wait 1");
    g("press BuyBiz.Buybiz1");
    g("wait 1");
    g("press BuyBiz.BuyButton");
    EXPECT_EQ(g("get biz1"), "biz1 = 1\n");
    EXPECT_EQ(g("get biznr"), "biznr = 1\n");
    EXPECT_EQ(g("get cash"), "cash = 50000\n");
    g.expectShows(g("texts"),
                  {"Canvas/bizpanel/dolaranim/buynewbiz: Congratulations!\\n Enjoy the advantages of your new business!"});
    g("wait 1.1");
    const std::string screen = g("screen");
    g.expectShows(screen, {"text Canvas/bizpanel/b1/ot1: owned", "text Canvas/bizpanel/nrbiz: 1/15",
                           "text Canvas/bizpanel/cashamount: 50,000",
                           "image Canvas/bizpanel/b1: Images/ScrollMenu/biz1owned rgba(1,1,1,1)"});
    EXPECT_EQ(screen.find("Canvas/bizpanel/b2/ot2"), std::string::npos) << screen;
    g("press BuyBusinesses.HidePanel");
    EXPECT_TRUE(g.source("music").isPlaying());

    // The captains: a new game is at level 1, so only cargo captains are offered until level 10.
    g("press HireCaptains.ShowHire");
    std::string texts = g("texts");
    g.expectShows(texts, {"Canvas/hirepanel/tankerrow/tankererror/level: LEVEL 5",
                          "Canvas/hirepanel/cruiserow/cruiseerror/level: LEVEL 10"});
    EXPECT_TRUE(g.pressFails("HireCaptains.HireTanker"));
    g("press HireCaptains.HidePanel");
    g("set int level 10");
    g("press HireCaptains.ShowHire");
    g("press HireCaptains.HireCargo");
    g("wait 0.6");
    g("press HireCaptains.HireTanker");
    g("wait 0.6");
    g("press HireCaptains.HireCruise");
    EXPECT_EQ(g("get coins"), "coins = 150\n");
    EXPECT_EQ(g("get totalhired"), "totalhired = 3\n");
    g("wait 0.6");
    texts = g("texts");
    g.expectShows(texts, {"Canvas/hirepanel/cargorow/thamount1: 1", "Canvas/hirepanel/cargorow/teamount1: 40,000",
                          "Canvas/hirepanel/cruiserow/teamount3: 180,000"});
    EXPECT_NE(texts.find("Canvas/hirepanel/cruiserow/npamount3: 0h:3"), std::string::npos) << texts;

    // Cargo's quarter hour waited out; the others set near their end.
    g("wait 900");
    g.expectShows(g("texts"), {"Canvas/hirepanel/cargorow/collect1/col1: 40,000"});
    g("press HireCaptains.Collect1");
    EXPECT_EQ(g("get cash"), "cash = 90000\n");
    EXPECT_EQ(g("get nextpay1"), "nextpay1 = 900\n");
    g("set int nextpay2 2");
    g("set int nextpay3 2");
    g("wait 4.1");
    g("press HireCaptains.Collect2");
    g("wait 4.1");
    g("press HireCaptains.Collect3");
    EXPECT_EQ(g("get cash"), "cash = 345000\n");
    EXPECT_EQ(g("get earningship"), "earningship = 295000\n");
    g("press HireCaptains.HidePanel");

    // The statistics read the store as it stands, with this visit's time counted in.
    g("set int distancetraveled 12345");
    g("set int totalcurse 7");
    g("set int totalincasari 900000");
    g("set int pattack 2");
    g("set float playtime 3600");
    g("press StatisticsMenu.ShowPanel");
    const std::string visit = game::playTimeText(3600 + g.world.time.timeSinceLevelLoad);
    g.expectShows(g("texts"),
                  {"Canvas/statspanel/stats: STATISTICS", "Canvas/statspanel/distance: 12,345 NM",
                   "Canvas/statspanel/cash: 345,000", "Canvas/statspanel/coins: 150", "Canvas/statspanel/xp: 0",
                   "Canvas/statspanel/jobsd: 7", "Canvas/statspanel/ptime: " + visit, "Canvas/statspanel/owneds: 3/14",
                   "Canvas/statspanel/hiredc: 3", "Canvas/statspanel/earningship: 295,000",
                   "Canvas/statspanel/totale: 1,195,000", "Canvas/statspanel/ownedb: 1/15",
                   "Canvas/statspanel/piratesa: 2", "Canvas/statspanel/questsc: 0",
                   "Canvas/statspanel/viewscore: VIEW SCORE"});
    EXPECT_EQ(visit.rfind("1h:15m:", 0), 0u) << visit;  // the quarter hour the captains worked
    g("frames 1");
    EXPECT_TRUE(testrig::played(g.source("othersounds"), "oneshot mapmusic"));
    EXPECT_FALSE(g.source("music").isPlaying());
    g("press StatisticsMenu.HidePanel");
    EXPECT_TRUE(g.source("music").isPlaying());
}

// One hub panel at a time through the shared key, as a player meets them; the music's themes
// follow only the panels that open.
TEST(BusinessHub, ThePanelsGuardOneAnotherAndTheThemesFollowThePanelsThatOpen) {
    Game g;
    g.world.store.setInt("language", 1);
    g.world.store.setInt("level", 1);
    g.world.store.setInt("biztut", 2);
    g.open("MainMenu2");
    g("wait 1");
    EXPECT_TRUE(g.shows(g("texts"), "Canvas/header/bizt/biztut: tutorial\\n buy your first business to increase your revenues!"));

    // Without the Home Dock the captains button shows why, and holds the hub until that is read.
    g("press HireCaptains.ShowHire");
    g.expectShows(g("texts"), {"Canvas/errorpanel/errortext: You must own the 'HOME DOCK' business to be able to hire "
                               "captains.\\nThey will work for you and bring you a profit every day!"});
    g("press StatisticsMenu.ShowPanel");
    g("press BuyBusinesses.ShowPanel");
    g("frames 2");
    EXPECT_FALSE(g.world.findAny("statspanel")->activeSelf());
    EXPECT_FALSE(platform::isOpen(g.world.findAny("bizpanel")));
    EXPECT_TRUE(g.source("music").isPlaying());
    EXPECT_EQ(g("get biztut"), "biztut = 2\n");
    g("press HireCaptains.HideError");

    // The statistics hold the key while open: neither other panel opens over them.
    g("press StatisticsMenu.ShowPanel");
    g("press HireCaptains.ShowHire");
    g("press BuyBusinesses.ShowPanel");
    EXPECT_FALSE(g.world.findAny("hirepanel")->activeSelf());
    EXPECT_FALSE(g.world.findAny("errorpanel")->activeSelf());
    EXPECT_FALSE(platform::isOpen(g.world.findAny("bizpanel")));
    g("press StatisticsMenu.HidePanel");
    EXPECT_TRUE(g.source("music").isPlaying());

    // The business panel opens, moves the tutorial on and takes the music; it reads the key but
    // does not hold it, so the statistics still open over it and leave its theme alone.
    g("press BuyBusinesses.ShowPanel");
    EXPECT_EQ(g("get biztut"), "biztut = 3\n");
    EXPECT_EQ(g("get apasat"), "apasat = 0\n");
    EXPECT_FALSE(g.world.findAny("bizt")->activeSelf());
    g("frames 2");
    g("press StatisticsMenu.ShowPanel");
    g("frames 2");
    const auto& themes = g.source("othersounds");
    EXPECT_EQ(testrig::count(themes, "oneshot buybizmusic"), 1u);
    EXPECT_EQ(testrig::count(themes, "oneshot mapmusic"), 0u);
    g("press StatisticsMenu.HidePanel");
    g("press BuyBusinesses.HidePanel");
    EXPECT_TRUE(g.source("music").isPlaying());

    // A statistics press the panel refuses starts no theme over the hub track.
    g.world.store.setInt("apasat", 1);
    g("press StatisticsMenu.ShowPanel");
    g("frames 2");
    EXPECT_EQ(testrig::count(themes, "oneshot mapmusic"), 0u);
    EXPECT_TRUE(g.source("music").isPlaying());
}

}  // namespace
