/*
 * Runs the moving and lit props of the sea on simulated time and checks them against the clock,
 * the boat's distance and the navigation mesh. Some props act in each frame and are stepped frame
 * by frame to record their extremes; others look only every so often, so a run has to reach the
 * next look before the check. The hour is set before such a run, and draws are scripted before the
 * first frame that takes them. Two of the roaming tests add a mesh with a box of land and check
 * underway that the boat stays on water.
 */
#include <gtest/gtest.h>

#include "platform/sim/navigation.h"
#include "sailing/sea/ABLights.h"
#include "sailing/sea/AutoBoats.h"
#include "sailing/sea/DisableLights.h"
#include "sailing/sea/Dolphins.h"
#include "sailing/sea/Eoliene.h"
#include "sailing/sea/RotateGo.h"
#include "sailing/sea/SetLightIntensity.h"
#include "sailing/sea/ShakePoint.h"
#include "sailing/sea/ShakePoint2.h"
#include "sailing/sea/ShakeTime.h"
#include "support/gameRig.h"

using platform::Vec3;
using testrig::kFrame;

// Two kinds of bobbing are watched together: ShakePoint swings around the height where it was
// placed, ShakeTime around 0 by its own amount.
TEST(Scenery, BobbingStaysInItsBandAndTakesXAndZAfresh) {
    testrig::Rig rig;
    auto& a = rig.world.createObject("buoy");
    a.transform.setPosition({5, 2, 5});
    a.add<game::ShakePoint>();
    auto& b = rig.world.createObject("prop");
    auto& t = b.add<game::ShakeTime>();
    rig.world.frame(kFrame);
    rig.world.run(0.9);
    EXPECT_EQ(b.transform.position().y, 0);  // still for its first second
    // The start values lie beyond the heights expected, so the first frame replaces them.
    float lo = 10, hi = -10, loT = 10, hiT = -10;
    for (int i = 0; i < 600; ++i) {
        // Writing x in each frame plays the part of another mover, while y is handed back
        // untouched. A component that restored its starting x of 5 would fail the check for 599.
        a.transform.setPosition({float(i), a.transform.position().y, 5});
        rig.world.frame(kFrame);
        lo = std::min(lo, a.transform.position().y);
        hi = std::max(hi, a.transform.position().y);
        loT = std::min(loT, b.transform.position().y);
        hiT = std::max(hiT, b.transform.position().y);
    }
    // Height 2 with a swing of 0.4 gives 1.6 to 2.4. The two checks that follow want the swing
    // within 0.1 of both ends, so a buoy that barely moves fails as well.
    EXPECT_GE(lo, 1.6f - 1e-4f);
    EXPECT_LE(hi, 2.4f + 1e-4f);
    EXPECT_LT(lo, 1.7f);
    EXPECT_GT(hi, 2.3f);
    EXPECT_EQ(a.transform.position().x, 599);  // moved sideways by someone else meanwhile
    EXPECT_GE(loT, -t.amount - 1e-4f);
    EXPECT_LE(hiT, t.amount + 1e-4f);
    const float y = a.transform.position().y;
    // Frames still run at time scale 0 but bring no game time, so the height has to stand still.
    rig.world.time.timeScale = 0;
    rig.world.run(1.0);
    EXPECT_EQ(a.transform.position().y, y);
}

// A port's barrel and lamps go with its scenery when the boat leaves; shown again, the barrel
// bobs and the lamps follow the clock as before.
TEST(Scenery, PropsAndLampsCarryOnWhenTheirSceneryIsShownAgain) {
    testrig::Rig rig;
    rig.world.weather.setTime(12, 0);
    auto& scenery = rig.world.createObject("portulmeu");
    auto& barrel = rig.world.createObject("barrel", &scenery);
    barrel.add<game::ShakePoint2>();
    auto& lamp = rig.world.createObject("lumina", &scenery);
    auto& lamps = rig.world.createObject("lamps", &scenery);
    // The component sits on a sibling of the lamp, so switching the lamp off does not disable the
    // one that must light it again.
    lamps.add<game::ABLights>().lumina = &lamp;
    rig.world.run(10.1);
    EXPECT_FALSE(lamp.activeSelf()) << "by day";
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        scenery.setActive(false);
        // 30 s would hold several of the 10 s clock checks, so a check that does not resume after
        // being hidden shows up below.
        rig.world.run(30);
        scenery.setActive(true);
        float lo = 10, hi = -10;
        for (int i = 0; i < 120; ++i) {
            rig.world.frame(kFrame);
            lo = std::min(lo, barrel.transform.position().y);
            hi = std::max(hi, barrel.transform.position().y);
        }
        EXPECT_GT(hi - lo, 1.0f) << "bobbing";
        // The first visit turns day into night and the second turns it back, so the lamp has to
        // change on both and a stopped check cannot pass by luck.
        rig.world.weather.setTime(visit == 0 ? 20 : 12, 0);
        rig.world.run(10.1);
        EXPECT_EQ(lamp.activeSelf(), visit == 0) << "on the clock";
    }
}

TEST(Scenery, TurningAtTheDrawnRateAndTheTurbine) {
    EXPECT_EQ(game::rotateGoRate(0), 50);
    EXPECT_EQ(game::rotateGoRate(1), 75);
    EXPECT_EQ(game::rotateGoRate(2), 90);
    EXPECT_EQ(game::rotateGoRate(3), 30);
    testrig::Rig rig;
    rig.world.random.scriptInts({2});
    auto& o = rig.world.createObject("mill");
    o.add<game::RotateGo>();
    auto& turbine = testrig::hidden(rig.world, "eoliana");
    o.add<game::Eoliene>().eoliana = &turbine;
    rig.world.frame(kFrame);
    EXPECT_TRUE(turbine.activeSelf());
    // The first frame counts too, so 59 more make 60. At 90 degrees a second one frame is 1.5
    // degrees, more than the tolerance, so a lost frame would be noticed.
    rig.world.runFrames(59);
    EXPECT_NEAR(o.transform.eulerAngles().y, 90, 0.5);  // 60 frames: one second
}

TEST(NightLights, ClockLightsByHourAcrossTheBands) {
    struct Case {
        int h, m;
        bool night;
    };
    // Night runs from 19:00 through midnight up to, but not including, 7:00. The first four cases
    // sit on either side of the two edges.
    for (Case c : {Case{18, 59, false}, Case{19, 0, true}, Case{6, 59, true}, Case{7, 0, false}, Case{0, 0, true},
                   Case{12, 0, false}}) {
        testrig::Rig rig;
        rig.world.weather.setTime(12, 0);
        auto& lamp = rig.world.createObject("lumina");
        auto& ab = rig.world.createObject("ab").add<game::ABLights>();
        ab.lumina = &lamp;
        auto& lamp2 = rig.world.createObject("lumina2");
        rig.world.createObject("dl").add<game::DisableLights>().lumina = &lamp2;
        // With both lamps dark beforehand, a night case needs a real switch-on and cannot pass on
        // the starting state.
        rig.world.run(10.1);  // a day check of both switches the lamps off
        EXPECT_FALSE(lamp.activeSelf());
        EXPECT_FALSE(lamp2.activeSelf());
        rig.world.weather.setTime(c.h, c.m);
        rig.world.run(10.0);
        EXPECT_EQ(lamp.activeSelf(), c.night) << c.h << ":" << c.m;
        EXPECT_EQ(lamp2.activeSelf(), c.night) << c.h << ":" << c.m;
    }
}

TEST(NightLights, DistanceBandsAndDarkByDayWhoeverLitIt) {
    testrig::Rig rig;
    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    auto& o = rig.world.createObject("portlight");
    auto& light = o.add<platform::Light>();
    auto& s = o.add<game::SetLightIntensity>();
    s.mindistance = 50;
    s.mediumdistance = 150;
    s.availableDistance = 300;
    s.minvalue = 1;
    s.mediumvalue = 2;
    s.maxvalue = 3;
    rig.world.weather.setTime(12, 0);
    rig.world.run(1.6);
    EXPECT_FALSE(light.enabled());  // the scene had it on: dark by day all the same
    rig.world.weather.setTime(22, 0);
    struct Case {
        float d;
        bool on;
        float intensity;
    };
    // 10 gives the highest value and 100 the middle one, while 150 itself already belongs to the
    // outer band. At 400 the light goes out but keeps its last intensity; 250 and 40 show that it
    // comes back with the right one.
    for (Case c : {Case{10, true, 3}, Case{100, true, 2}, Case{200, true, 1}, Case{150, true, 1}, Case{400, false, 1},
                   Case{250, true, 1}, Case{40, true, 3}}) {
        boat.transform.setPosition({c.d, 0, 0});
        rig.world.run(1.5);
        EXPECT_EQ(light.enabled(), c.on) << c.d;
        EXPECT_FLOAT_EQ(light.intensity, c.intensity) << c.d;
    }
    rig.world.time.timeScale = 0;
    // 9:00 would darken the lamp at the next check, but with time frozen that check does not come
    // until the scale is 1 again.
    rig.world.weather.setTime(9, 0);
    rig.world.run(3);
    EXPECT_TRUE(light.enabled());  // no change while frozen
    rig.world.time.timeScale = 1;
    rig.world.run(1.5);
    EXPECT_FALSE(light.enabled());
}

TEST(NightLights, FirstNightCheckOutOfRangeEndsDark) {
    testrig::Rig rig;
    rig.world.weather.setTime(23, 0);
    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    boat.transform.setPosition({1000, 0, 0});
    auto& o = rig.world.createObject("portlight");
    auto& light = o.add<platform::Light>();
    auto& s = o.add<game::SetLightIntensity>();
    rig.world.run(1.6);
    // The night has been noticed and the boat found out of range. Together they must put out a
    // lamp that was on when the scene began.
    EXPECT_EQ(s.activate, 1);
    EXPECT_EQ(s.spawnat, 0);
    EXPECT_FALSE(light.enabled());
}

TEST(Roaming, DestinationsNearTheirCentreAndABoatReachesItsWaypointsOverWater) {
    testrig::Rig rig;
    // An island of 100 by 600 lies in the middle of the water. The straight line from x -300 to
    // the first target at x 230 crosses it, so a boat that ignored the mesh would be caught.
    auto mesh = platform::NavMesh::build({{-600, 0, -600}, {600, 0, 600}}, {platform::Box{{-50, 0, -300}, {50, 0, 300}}});
    ASSERT_TRUE(mesh);
    auto& boatObj = rig.world.createObject("barca");
    boatObj.transform.setPosition({-300, 0, 0});
    auto& agent = boatObj.add<platform::NavMeshAgent>();
    agent.mesh = mesh;
    agent.speed = 20;
    auto& ab = rig.world.createObject("autoboats").add<game::AutoBoats>();
    ab.barca = &boatObj;
    const Vec3 wps[6] = {{300, 0, 0}, {-300, 0, 400}, {300, 0, -400}, {0, 0, 450}, {-400, 0, -400}, {400, 0, 400}};
    for (size_t k = 0; k < 6; ++k) {
        ab.pos[k] = &rig.world.createObject("pos" + std::to_string(k + 1));
        ab.pos[k]->transform.setPosition(wps[k]);
    }
    rig.set(game::keys::vapor, 9);
    // The draws are the waypoint, counted from 1, and the offsets in x and z: waypoint 1 at x 300,
    // z 0 with -70 and 79 gives 230 and 79.
    rig.world.random.scriptInts({1, -70, 79});
    rig.world.frame(kFrame);
    rig.world.frame(kFrame);
    EXPECT_EQ(rig.get(game::keys::vapor), 9);  // the player's boat model stays
    EXPECT_EQ(ab.pozitie, 1);
    EXPECT_EQ(ab.target, (Vec3{230, 2, 79}));
    // Round after round: every leg keeps to open water and ends at its destination.
    for (int leg = 0; leg < 3; ++leg) {
        const Vec3 goal = ab.target;
        // At 20 units a second 80 s cover 1600 units, ample for the way round the island on the
        // first leg. The limit also ends the loop if the boat never arrives.
        for (int i = 0; i < 80 && agent.hasPath(); ++i) {
            rig.world.run(1.0);
            EXPECT_TRUE(mesh->walkable(boatObj.transform.position()));
        }
        EXPECT_NEAR(boatObj.transform.position().x, goal.x, 1) << leg;
        EXPECT_NEAR(boatObj.transform.position().z, goal.z, 1) << leg;
        rig.world.run(122);  // the next destination comes within 80..120 s plus a check
        EXPECT_NE(ab.target, goal) << leg;
    }
}

// A background boat in the player's lane steps aside toward the side it lies on: beside the
// land, it goes no further than the water.
TEST(Roaming, ABoatSteppingOutOfThePlayersLaneStopsAtTheWatersEdge) {
    testrig::Rig rig;
    auto mesh =
        platform::NavMesh::build({{-600, 0, -600}, {600, 0, 600}}, {platform::Box{{-10, 0, -300}, {10, 0, 300}}});
    ASSERT_TRUE(mesh);
    auto& player = rig.world.createObject("player");
    player.setTag("Player");
    player.transform.setPosition({-35, 0, -60});  // heading north, the other boat ahead and to starboard
    auto& boatObj = rig.world.createObject("barca");
    // The boat is 60 ahead of the player and 5 to the east, with the land's edge 20 further east
    // at x -10. Its sidestep therefore leads straight toward the shore.
    boatObj.transform.setPosition({-30, 0, 0});
    ASSERT_TRUE(mesh->walkable(boatObj.transform.position()));
    auto& agent = boatObj.add<platform::NavMeshAgent>();
    agent.mesh = mesh;
    agent.speed = 20;
    auto& ab = rig.world.createObject("autoboats").add<game::AutoBoats>();
    ab.barca = &boatObj;
    float east = boatObj.transform.position().x;
    for (int i = 0; i < 120; ++i) {
        rig.world.frame(kFrame);
        EXPECT_TRUE(mesh->walkable(boatObj.transform.position())) << boatObj.transform.position().x;
        // The furthest point east is kept, so the last check holds even if the boat has turned
        // back by then.
        east = std::max(east, boatObj.transform.position().x);
    }
    EXPECT_GT(east, -28);  // it did step aside, toward the land
}

TEST(Roaming, DolphinGetsANewDestinationEveryFewSeconds) {
    testrig::Rig rig;
    auto& pod = rig.world.createObject("pod");
    pod.transform.setPosition({100, 0, 100});
    auto& d = pod.add<game::Dolphins>();
    d.delfin = &rig.world.createObject("delfin");
    int changes = 0;
    // Counting starts from the target held before the first frame. A new draw equal to the last
    // one would go uncounted.
    Vec3 last = d.target;
    for (int i = 0; i < 60 * 30; ++i) {
        rig.world.frame(kFrame);
        if (!(d.target == last)) {
            ++changes;
            last = d.target;
            // The pod lies at x 100, so the bounds allow offsets from -70 to 79, the same two
            // values scripted for the boat above.
            EXPECT_GE(last.x, 30);
            EXPECT_LE(last.x, 179);
            EXPECT_EQ(last.y, 2);
        }
    }
    // 30 s at 2..5 s idle plus up to 1.5 s of check: between 4 and 16 moves.
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 16);
}
