// The engine: rpm smoothing, the thrust table, the drive test, the stop, the boost and the sound.
#include <gtest/gtest.h>

#include <cmath>

#include "common/keys.h"
#include "sailing/boatRig.h"

namespace {

using game::Engine;
using testrig::BoatRig;
namespace keys = game::keys;

TEST(Engine, RpmFollowsTheReferenceCurveAtFullThrottleFromRest) {
    BoatRig r;
    r.body->setFreezeRotation(true);
    r.input->throttle = 1;
    r.world.frame(0.0);  // starts
    std::vector<float> rpm;
    for (int step = 1; step <= 250; ++step) {
        r.boat->transform.setPosition({0, 1.12f, 0});  // held at rest: v stays 0
        r.body->setVelocity({});
        r.step();
        rpm.push_back(r.engine->rpm);
    }
    EXPECT_FLOAT_EQ(rpm[0], 800.0f) << "the first step clamps to idle";
    // A fresh engine has not yet found the water on its first step, so it aims a little higher
    // then: within one per cent of the figures for a propeller in the water from the start.
    EXPECT_NEAR(rpm[49], 1703.0f, 17.0f);
    EXPECT_NEAR(rpm[99], 2823.0f, 28.0f);
    EXPECT_NEAR(rpm[249], 4063.0f, 40.0f);
    for (float v : rpm) EXPECT_LE(v, 4200.0f) << "never past the target";
}

TEST(Engine, ThrustTable) {
    BoatRig r;
    r.world.frame(0.0);
    r.input->throttle = 0;
    r.step();  // the drive test finds the water
    ASSERT_TRUE(r.engine->isSubmerged());
    r.engine->rpm = 3000;
    struct Case {
        float u, v, thrust;
    };
    const Case cases[] = {
        {1, 0, 3000.0f / 6000 * 1 * 5000},
        {1, 5, 3000.0f / 6000 * 0.975f * 5000},      // ratio 0.25
        {0.5f, 15, 3000.0f / 6000 * 0.475f * 5000},  // ratio 0.75, any positive input is full sign
        {1, 20, 0},                                  // at maxSpeed the curve has ended
        {1, 30, 0},
        {-1, 0, -3000.0f / 6000 * 5000 * 0.3f},      // astern at the reverse coefficient
        {-1, -10, -3000.0f / 6000 * 0.95f * 5000 * 0.3f},  // the curve uses |v|
        {0, 5, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(r.engine->thrustFor(c.u, c.v), c.thrust, 0.5f) << c.u << " at " << c.v;
    r.engine->rpm = 800;
    EXPECT_EQ(r.engine->thrustFor(1, 0), 0.0f) << "idle is not above minRPM";
    // Targets: astern lowers it, out of the water it is maxRPM.
    EXPECT_FLOAT_EQ(r.engine->targetRPM(1, 0), 4200.0f);
    EXPECT_FLOAT_EQ(r.engine->targetRPM(1, 20), 6000.0f);
    EXPECT_LT(r.engine->targetRPM(1, -5), 4200.0f);
    EXPECT_FLOAT_EQ(r.engine->targetRPM(0, 0), 0.0f);
}

TEST(Engine, BoostDoublesOnlyAtExactlyOne) {
    for (int boost : {0, 1, 2}) {
        BoatRig r;
        r.set(keys::boostactive, boost);
        r.input->throttle = 1;
        r.world.frame(0.0);
        r.step(100);
        const float base = r.engine->thrustFor(1, r.speed());
        EXPECT_NEAR(r.engine->lastThrust(), boost == 1 ? 2 * base : base, std::fabs(base) * 0.02f) << boost;
    }
}

TEST(Engine, APropellerOutOfTheWaterRacesWithoutThrust) {
    BoatRig r(true, false);
    r.engine->thrustPosition = {0, 3, -9};  // above the water
    r.fit();
    r.input->throttle = 0;
    r.world.frame(0.0);
    r.step(1000);
    EXPECT_FALSE(r.engine->isSubmerged());
    EXPECT_NEAR(r.engine->rpm, 6000.0f, 1.0f) << "races to maxRPM whatever the throttle";
    EXPECT_EQ(r.engine->lastThrust(), 0.0f);
    EXPECT_NEAR(r.speed(), 0.0f, 1e-3f);
    // With no water surface at all the engine always drives.
    BoatRig dry(false);
    dry.input->throttle = 1;
    dry.world.frame(0.0);
    dry.step(100);
    EXPECT_TRUE(dry.engine->isSubmerged());
    EXPECT_GT(dry.speed(), 0.5f);
}

TEST(Engine, ZeroLimitsReadAsNothingNotAsDivisionByZero) {
    for (auto [maxSpeed, maxRPM] : {std::pair{0.0f, 6000.0f}, {20.0f, 0.0f}, {0.0f, 0.0f}}) {
        BoatRig r(true, false);
        r.engine->maxSpeed = maxSpeed;
        r.engine->maxRPM = maxRPM;
        auto& sound = r.boat->add<platform::AudioSource>();
        r.engine->audioSource = &sound;
        r.fit();
        r.input->throttle = 1;
        r.world.frame(0.0);
        r.step(100);
        EXPECT_TRUE(std::isfinite(r.engine->rpm));
        EXPECT_TRUE(std::isfinite(sound.volume) && std::isfinite(sound.pitch));
        EXPECT_EQ(r.engine->lastThrust(), 0.0f);
        EXPECT_TRUE(std::isfinite(r.boat->transform.position().x));
    }
}

TEST(Engine, AStopIsConsumedByTheFirstEngineAlone) {
    BoatRig r;
    auto second = std::make_unique<Engine>();
    Engine* two = second.get();
    r.sc->engines.push_back(std::move(second));
    r.input->throttle = 1;
    r.world.frame(0.0);
    r.step(300);
    ASSERT_GT(r.speed(), 3.0f);
    const float lastThrust = r.engine->lastThrust() + two->lastThrust();
    const float rpm2 = two->rpm;
    r.set(keys::cursastop, 1);
    r.step();
    EXPECT_EQ(r.get(keys::cursastop), 0);
    EXPECT_EQ(r.engine->rpm, 0.0f);
    EXPECT_NE(two->rpm, 0.0f) << "the second engine ran its normal step";
    (void)rpm2;
    // Stopped, but the thrust of the step still acts once: a small residual speed.
    EXPECT_LT(std::fabs(r.speed()), lastThrust * 0.02f / 1000 + 0.05f);
    r.step();
    EXPECT_FLOAT_EQ(r.engine->rpm, 800.0f) << "the next step starts again from idle";
}

// The stop of an arrival brings the throttle lever back with it: sailing on means pushing it
// again, not driving on at the throttle the arrival found.
TEST(Engine, AStopBringsTheThrottleLeverBack) {
    BoatRig r(true, false);
    auto& lever = r.world.createObject("throttle").add<platform::Slider>();
    lever.setMinValue(-1);
    r.input->throttleSlider = &lever;
    r.fit();
    r.world.frame(0.0);
    lever.setValue(1);
    r.step(200);
    ASSERT_GT(r.speed(), 3.0f);
    r.set(keys::cursastop, 1);
    r.step();
    EXPECT_EQ(r.input->throttle, 0.0f);
    EXPECT_EQ(lever.value(), 0.0f);
    r.step(300);
    EXPECT_LT(r.speed(), 0.5f) << "it stays where it arrived";
}

TEST(Engine, SoundFollowsTheLoadAndGoesQuietWhenPaused) {
    // At idle in the water.
    BoatRig idle(true, false);
    auto& quiet = idle.boat->add<platform::AudioSource>();
    idle.engine->audioSource = &quiet;
    idle.fit();
    idle.world.frame(0.0);
    idle.step(300);
    EXPECT_FLOAT_EQ(idle.engine->RPM(), 800.0f);
    EXPECT_FLOAT_EQ(quiet.volume, 0.2f);
    EXPECT_FLOAT_EQ(quiet.pitch, 0.5f);

    // Racing at 6000 out of the water: k = (6000 - 800) / 6000, not over the span.
    BoatRig racing(true, false);
    auto& loud = racing.boat->add<platform::AudioSource>();
    racing.engine->audioSource = &loud;
    racing.engine->thrustPosition = {0, 3, -9};
    racing.fit();
    racing.world.frame(0.0);
    racing.step(1500);
    EXPECT_NEAR(loud.volume, 0.2f + (6000.0f - 800) / 6000 * 0.8f, 0.002f);
    EXPECT_NEAR(loud.pitch, 0.5f + (6000.0f - 800) / 6000, 0.002f);
    racing.set(keys::paused, 1);
    racing.step();
    EXPECT_FLOAT_EQ(loud.volume, 0.1f);
    EXPECT_NEAR(loud.pitch, 1.3667f, 0.002f) << "the pitch still follows the rpm";

    // Switched off, nothing steps: rpm and sound stay as they were.
    racing.sc->setOn(false);
    racing.set(keys::paused, 0);
    racing.engine->rpm = 1000;
    racing.step(10);
    EXPECT_FLOAT_EQ(racing.engine->rpm, 1000.0f);
    EXPECT_FLOAT_EQ(loud.volume, 0.1f);
}

TEST(Engine, SideThrottlesByMapping) {
    BoatRig r;
    r.world.frame(0.0);
    r.engine->inputMapping = 0;
    r.input->leftThrottle = 0.5f;
    r.input->throttle = 0;
    EXPECT_FLOAT_EQ(r.engine->Input(), 0.5f);
    r.input->throttle = 0.8f;
    EXPECT_FLOAT_EQ(r.engine->Input(), 0.8f);
    EXPECT_EQ(r.input->leftThrottle, 0.0f) << "the main lever takes over";
    r.engine->inputMapping = 1;
    r.input->rightThrottle = 0.3f;
    r.input->throttle = 0;
    EXPECT_FLOAT_EQ(r.engine->Input(), 0.3f);
    for (int m : {2, 3, 4}) {
        r.engine->inputMapping = m;
        r.input->throttle = -0.4f;
        EXPECT_FLOAT_EQ(r.engine->Input(), -0.4f) << m;
    }
}

TEST(Engine, ThePropellerSpinsWithTheRpm) {
    BoatRig r(true, false);
    auto& prop = r.boat->addChild("propeller");
    r.engine->propellerTransform = &prop;
    r.fit();
    r.world.frame(0.0);
    r.engine->rpm = 1000;
    r.step();
    // One step at about 1000 rpm: -(0.02 x rpm x 0.1 x 6.0012) degrees about its own forward axis.
    const float roll = prop.transform.localEulerAngles().z;
    EXPECT_NEAR(roll > 180 ? roll - 360 : roll, -0.02f * r.engine->rpm * 0.1f * 6.0012f, 0.05f);
}

}  // namespace
