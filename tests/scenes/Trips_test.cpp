#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "common/format.h"
#include "common/ports.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

// The game on an in-memory save, driven through the console as a player would.
struct Game : testrig::SceneRig {
    // A new game from Liverpool, launched to sea in cargo mode with the first boat.
    void newGameAtSea() {
        newGameFrom("Liverpool");
        ASSERT_EQ((*this)("scene"), "MainMenu2\n");
        ASSERT_NO_FATAL_FAILURE(launchFromHub());
    }
};

TEST(TripsFlow, TheFirstVoyageFromLaunchToItsPayAndBackToTheHub) {
    Game g;
    ASSERT_NO_FATAL_FAILURE(g.newGameAtSea());
    EXPECT_EQ(g.key("tutorial"), 0);
    const int cash = g.key("cash");
    g("wait 1.5");
    EXPECT_FALSE(g.buttonShown("CurseManager.CursaQuebec")) << "the board waits for the tutorial's welcome";
    g("press InitTutorial.Rudder");
    g("press InitTutorial.HideHand");
    g("wait 4.1");
    EXPECT_TRUE(g.shows(g("texts"), "CurseCanvas/info2/cursewelcome: welcome!"));
    g("press InitTutorial.HideCursaInfo");
    g("wait 1.1");

    // Liverpool's board lists the west ports, each with a contract.
    const std::string screen = g("screen");
    EXPECT_TRUE(g.shows(screen, "text CurseCanvas/jobs/cargodreapta/quebecjob/quebecname: Quebec")) << screen;
    EXPECT_TRUE(g.shows(screen, "button CurseCanvas/jobs/cargodreapta/quebecjob/quebecaccept: CurseManager.CursaQuebec"))
        << screen;
    EXPECT_EQ(g.key("meniuafisat"), 1);
    const int pay = g.key("cursabani1");
    EXPECT_GE(pay, 4721);
    g("press CurseManager.CursaQuebec");
    EXPECT_EQ(g.key("cursa"), 1);
    g("wait 1.1");
    EXPECT_TRUE(g.buttonShown("InitTutorial.HideNavigation"));
    g("press InitTutorial.HideNavigation");
    g("wait 15.1");
    g("press InitTutorial.HideSpeed");
    EXPECT_EQ(g.key("speedboost"), 1);
    g("wait 20.1");
    EXPECT_TRUE(g.buttonShown("InitTutorial.HideArea"));
    g("wait 1.2");  // parked in Quebec's area: the trip ends
    EXPECT_TRUE(g.buttonShown("CurseManager.CompleteTutorial"));
    EXPECT_EQ(g.key("cash"), cash) << "the objectives come before the pay";
    g("press InitTutorial.HideArea");
    g("press CurseManager.CompleteTutorial");
    g("wait 0.2");
    EXPECT_EQ(g.key("tutorial"), 1);
    EXPECT_EQ(g.key("cash"), cash + 2 * pay + 11000);
    EXPECT_EQ(g.key("totalcurse"), 1);
    EXPECT_EQ(g.key("consecutive"), 1);
    EXPECT_EQ(g.key("dock"), 1);
    EXPECT_TRUE(g.shows(g("texts"), "CurseCanvas/finishpanel/totalcash: +" + game::formatGrouped(2 * pay + 11000)));
    // Each earning shows after its own icon, so cash, coins and experience read apart.
    const std::string payout = g("screen");
    for (const char* icon : {"image CurseCanvas/finishpanel/cashicon: Images/cash rgba(1,1,1,1)",
                             "image CurseCanvas/finishpanel/coinsicon: Images/coins rgba(1,1,1,1)",
                             "image CurseCanvas/finishpanel/xpicon: Images/xp rgba(1,1,1,1)"})
        EXPECT_TRUE(g.shows(payout, icon)) << icon << "\n" << payout;
    g("press CurseManager.ContinueGame");
    g("wait 0.1");
    EXPECT_EQ(g("scene"), "MainMenu2\n");
    EXPECT_EQ(g.key("biztut"), 2);

    // The next launch: the board of Quebec, where the first voyage docked.
    ASSERT_NO_FATAL_FAILURE(g.launchFromHub());
    g("wait 1.2");
    ASSERT_TRUE(g.buttonShown("CurseManager.CursaReyk"));
    const int offered = g.key("cursabani15");
    g("press CurseManager.CursaReyk");
    EXPECT_EQ(g.key("cursabani"), offered);
    g("slider throttle 1");

    // Sailing to Reykjavik on the wheel, by the boat readout and the destination line.
    // Out of Quebec's berth straight ahead, to a point off Reykjavik, then in to its load point.
    const game::PortInfo& from = *game::portInfo(game::port::Quebec);
    const game::PortInfo& to = *game::portInfo(game::port::Reykjavik);
    const platform::Vec3 route[] = {game::loadPointPosition(from) + game::dockForward(from) * 150.0f,
                                    game::loadPointPosition(to) + game::dockForward(to) * 150.0f,
                                    game::loadPointPosition(to)};
    size_t leg = 0;
    std::string line;
    int bonus = 0;
    bool arrived = false;
    for (int step = 0; step < 1200 && !arrived; ++step) {
        std::istringstream readout(g("boat"));
        std::string word;
        float x = 0, y = 0, z = 0, heading = 0;
        readout >> word >> x >> y >> z >> word >> heading;
        const platform::Vec3 target = route[leg];
        const float dx = target.x - x, dz = target.z - z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (distance < 30 && leg + 1 < std::size(route)) ++leg;
        float error = std::atan2(dx, dz) * 180.0f / 3.14159265f - heading;
        while (error > 180) error -= 360;
        while (error < -180) error += 360;
        g("slider rudderslider " + std::to_string(std::clamp(error / 25.0f, -1.0f, 1.0f)));
        // Slow on the way in, and drift the last stretch into the area.
        g(leg + 1 < std::size(route) ? "slider throttle 1" : distance > 45 ? "slider throttle 0.5" : "slider throttle 0");
        g("wait 0.5");
        if (line.empty() && step == 20) line = g.world.findAny("Canvas/destinationtext")->get<platform::Text>()->text;
        arrived = g.world.findAny("CurseCanvas/finishpanel")->activeSelf();
        if (!arrived) bonus = g.key("cursabonus");
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(line.rfind("Reykjavik: ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "nm") << line;
    EXPECT_EQ(g.world.findAny("Canvas/destinationtext")->get<platform::Text>()->text, "Reykjavik Port");
    EXPECT_EQ(g.key("dock"), 15);
    EXPECT_EQ(g.key("lastcash"), 2 * offered + bonus);
    EXPECT_EQ(g.key("totalcurse"), 2);
    EXPECT_EQ(g.key("consecutive"), 2);

    // Continue, and decline the next board when it opens about eight seconds later.
    g("press CurseManager.ContinueGame");
    g("wait 9");
    ASSERT_TRUE(g.buttonShown("CurseManager.HideCargoDreapta"));
    g("press CurseManager.HideCargoDreapta");
    EXPECT_FALSE(g.buttonShown("CurseManager.CursaQuebec"));
    EXPECT_EQ(g("timescale"), "1\n");
    EXPECT_EQ(g.key("cursa"), 0);
}

}  // namespace
