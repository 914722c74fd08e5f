// Every boat of the sea scene really sails: a steady speed under its engine's limit at full
// throttle, sooner with the boost, a circle of a few lengths under full rudder, and rest once
// the engine stops. And the whole voyage, driven through the console as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Console.h"
#include "common/player.h"
#include "common/ports.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"
#include "platform/sim/ship.h"
#include "sailing/boat/Engine.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

using platform::Object;

struct Voyage : testrig::SceneRig {
    // At sea in open water (no berth, so no job board), heading north with room ahead.
    platform::ShipController& atSea(int boat) {
        return *launchAtSea(boat, 0)->get<platform::ShipController>();
    }
    double seconds(double s) {
        world.run(s);
        return s;
    }
};

// Full throttle from rest to the steady speed: under maxSpeed for every boat, and turning in a
// believable circle under full rudder.
TEST(Sailing, EveryBoatReachesASteadySpeedAndTurnsInACircle) {
    for (int boat = 1; boat <= 14; ++boat) {
        SCOPED_TRACE("boat " + std::to_string(boat));
        Voyage v;
        platform::ShipController& sc = v.atSea(boat);
        auto* engine = sc.engine<game::Engine>(0);
        ASSERT_NE(engine, nullptr);
        sc.input->throttle = 1;
        v.world.input.setAxis("Vertical", 1);
        v.seconds(40);
        const float a = sc.forwardSpeed();
        v.seconds(5);
        const float b = sc.forwardSpeed();
        EXPECT_GT(b, 0.6f * engine->maxSpeed) << "it gets going";
        EXPECT_LT(b, engine->maxSpeed);
        EXPECT_NEAR(a, b, 0.01f * b) << "steady";
        // The hub's speed figure ("51 kts") at the readout's 1.95 knots a unit.
        const float knots = std::stof(std::string(game::kBoatStats[size_t(boat - 1)][0].text));
        EXPECT_NEAR(b * 1.95f, knots, 0.05f * knots) << "as fast as the hub says";

        // Full rudder to starboard: a circle of a few hull lengths.
        Object& hull = sc.object();
        const float length = hull.get<platform::BoxCollider>()->size.z;
        v.world.store.setInt("controltype", 1);  // the wheel hard over
        v.world.input.setAxis("Horizontal", 1);
        v.seconds(15);
        const float yawRate = sc.body()->angularVelocity().y;
        ASSERT_GT(yawRate, 0.0f) << "to starboard";
        const float radius = sc.forwardSpeed() / yawRate;
        EXPECT_GT(radius, 2.0f * length);
        EXPECT_LT(radius, 8.0f * length);
        const platform::Vec3 heading = hull.transform.forward();
        const float sideSlip = std::fabs(platform::Vec3::dot(sc.body()->velocity(), hull.transform.right()));
        EXPECT_LT(sideSlip, 0.2f * sc.forwardSpeed()) << "the hull goes where it points";
        (void)heading;
    }
}

TEST(Sailing, TheBoostGetsThereSoonerAndTheBoatCoastsToRestWhenSwitchedOff) {
    double withoutBoost = 0, withBoost = 0;
    for (int boost : {0, 1}) {
        Voyage v;
        platform::ShipController& sc = v.atSea(2);
        const float target = 0.8f * sc.engine<game::Engine>(0)->maxSpeed * 0.8f;  // near cruising speed
        v.world.store.setInt("boostactive", boost);
        v.world.input.setAxis("Vertical", 1);
        double t = 0;
        while (sc.forwardSpeed() < target && t < 120) t += v.seconds(0.1);
        (boost ? withBoost : withoutBoost) = t;
        if (!boost) continue;
        sc.setOn(false);  // as the empty-tank panel does
        v.seconds(45);
        EXPECT_LT(sc.body()->velocity().length(), 0.1f) << "at rest";
    }
    EXPECT_LT(withoutBoost, 120.0);
    EXPECT_LT(withBoost, 0.8 * withoutBoost);
}

// The player's whole road: launched from the hub, out of the berth and toward another port,
// turning with each control type, boosting, burning the tank empty until the panel stops the
// boat, refilling for cash, then running into a port and paying the repair.
TEST(SailingFlow, FromTheHubToSeaAndBackToWorkingOrder) {
    Voyage g;
    g.newGameFrom("Liverpool");
    ASSERT_EQ(g("scene"), "MainMenu2\n");
    g("set int tutorial 1");  // a captain past the first voyage
    g("set int cash 60000");
    g("wait 1");
    ASSERT_NO_FATAL_FAILURE(g.launchFromHub());

    // At the Liverpool berth the job board opens; this captain sails on without a contract.
    g("wait 1.5");
    g.closeJobBoard();
    g("frames 2");  // the board's engine stop lands as play resumes, and brings the lever back
    const game::PortInfo& home = *game::portInfo(14);
    Object* boat = game::playerBoat(g.world);
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(platform::Vec3::distance(boat->transform.position(), home.dock.position), 0, 1.0f);
    EXPECT_TRUE(g.shows(g("texts"), "Canvas/rpm: 800.0 rpm"));

    // Full ahead out of the berth.
    g("slider throttle 1");
    g("wait 20");
    std::string line = g("boat");
    EXPECT_EQ(line.rfind("position ", 0), 0u) << line;
    const float away = platform::Vec3::distance(boat->transform.position(), home.dock.position);
    EXPECT_GT(away, 100.0f) << line;
    const std::string speed = g("texts");
    EXPECT_NE(speed.find("Canvas/speed: "), std::string::npos);

    // The arrows (shown for control type 0): right turns to starboard, left to port.
    auto yaw = [&] { return boat->get<platform::Rigidbody>()->angularVelocity().y; };
    g("hold rightarrow");
    g("wait 3");
    EXPECT_GT(yaw(), 0.0f);
    g("release rightarrow");
    g("hold leftarrow");
    g("wait 6");
    EXPECT_LT(yaw(), 0.0f);
    g("release leftarrow");
    // The wheel: the setting changes the controls in use at once.
    g("set int controltype 1");
    g("axis Horizontal 1");
    g("wait 6");
    EXPECT_GT(yaw(), 0.0f);
    g("axis Horizontal 0");
    g("wait 6");
    EXPECT_NEAR(yaw(), 0.0f, 0.02f) << "the wheel centred, the boat straightens";
    // Tilting the device.
    g("set int controltype 2");
    g("tilt -0.5 0 0");
    g("wait 6");
    EXPECT_LT(yaw(), 0.0f);
    g("tilt 0.3 0 0");
    g("wait 3");
    g("tilt 0 0 0");  // level: the rudder holds where it was

    // Boost.
    const float before = boat->get<platform::ShipController>()->forwardSpeed();
    g("press bootspeed.DoubleSpeed");
    EXPECT_EQ(g("get boostactive"), "boostactive = 1\n");
    g("wait 4");
    EXPECT_GT(boat->get<platform::ShipController>()->forwardSpeed(), before);
    g("press bootspeed.DoubleSpeed");

    // Burn the tank: nearly empty, the last take comes within 16 moving ticks. The long burn
    // runs on the open sea, heading north with thousands of units ahead.
    g("set int controltype 0");
    g("set int fuel1 5");
    boat->get<platform::Rigidbody>()->teleport({0, 1.12f, -1500}, {}, true);
    bool stopped = false;
    for (int i = 0; i < 40 && !stopped; ++i) {
        g("wait 2");
        stopped = g("buttons").find("FuelManager.RefillCash") != std::string::npos;
    }
    ASSERT_TRUE(stopped) << "the empty-tank panel";
    EXPECT_EQ(g("get fuel1"), "fuel1 = 0\n");
    EXPECT_EQ(g("get stopfinish"), "stopfinish = 1\n");
    EXPECT_NE(g("boat").find("stopped"), std::string::npos);
    EXPECT_EQ(g("texts").find("Canvas/speed"), std::string::npos) << "the HUD is hidden";
    g("press FuelManager.RefillCash");
    EXPECT_EQ(g("get fuel1"), "fuel1 = 100\n");
    EXPECT_EQ(g("get cash"), "cash = 50000\n");
    g("wait 1.2");
    EXPECT_EQ(g("boat").find("stopped"), std::string::npos);
    EXPECT_NE(g("texts").find("Canvas/speed"), std::string::npos);

    // Straight into a port's quay: the hull takes 15 a hit; worn out, the repair panel stops it.
    const game::PortInfo& porto = *game::portInfo(13);
    Object* quay = g.world.findAny(std::string(porto.portObject) + "/quay");
    ASSERT_NE(quay, nullptr);
    auto* body = boat->get<platform::Rigidbody>();
    const platform::Vec3 q = quay->transform.position();
    const platform::Vec3 out = q + game::dockForward(porto) * 60;
    const platform::Vec3 toQuay = q - out;
    const float heading = std::atan2(toQuay.x, toQuay.z) * 180.0f / 3.14159265f;
    g("set int damage1 19");
    body->teleport({out.x, 1.12f, out.z}, platform::Quat::euler(0, heading, 0), false);
    bool repair = false;
    for (int i = 0; i < 30 && !repair; ++i) {
        g("wait 1");
        repair = g("buttons").find("DamagePanel.RepairCash") != std::string::npos;
        // Porto's job board opens by its load point, and holds the repair panel back: declined.
        g.closeJobBoard();
    }
    const int32_t condition = g.world.store.getInt("damage1");
    EXPECT_LE(condition, 4);
    EXPECT_GE(condition, 0);
    ASSERT_TRUE(repair) << g("get damage1");
    g("press DamagePanel.RepairCash");
    EXPECT_EQ(g("get damage1"), "damage1 = 100\n");
    EXPECT_EQ(g("get cash"), "cash = 40000\n");
    EXPECT_EQ(g("get stopfinish"), "stopfinish = 0\n");
}

TEST(SailingFlow, HelpListsTheBoatCommandsAndBadInputIsRefused) {
    Voyage g;
    const std::string help = g("help");
    for (const char* c : {"hold NAME", "release NAME", "slider NAME VALUE", "tilt X Y Z", "boat "})
        EXPECT_NE(help.find(c), std::string::npos) << c;
    for (const char* bad : {"boat", "hold rightarrow", "slider throttle", "slider throttle x", "tilt 1 2"})
        EXPECT_EQ(g.console.execute(bad), app::Console::Result::Error) << bad;
    g.atSea(1);
    g("hold rightarrow");
    g("release rightarrow");
    EXPECT_EQ(g("boat").rfind("position 0.0 1.1 0.0 heading 0.0 speed 0.0 rpm 800.0", 0), 0u) << g("boat");
    EXPECT_EQ(g.console.execute("slider nosuchslider 1"), app::Console::Result::Error);
    g("set int controltype 1");
    g.world.scenes.loadScene("Ocean1");
    g("frames 2");
    EXPECT_EQ(g.console.execute("hold rightarrow"), app::Console::Result::Error) << "the wheel's controls: no arrows";
}

}  // namespace
