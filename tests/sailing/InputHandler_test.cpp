// Steering and throttle: the arrows, the wheel, the tilt, the levers and the clamps.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/ArrowRight.h"
#include "sailing/voyage/InitControls.h"
#include "sailing/boatRig.h"

namespace {

using game::ArrowRight;
using testrig::BoatRig;
namespace keys = game::keys;

// A boat with both arrow buttons in the scene. The arrows are not handed to the input handler:
// creating them under these names is all the wiring there is. The closing frame lets them start
// before a test presses one.
struct Helm : BoatRig {
    ArrowRight* right = nullptr;
    ArrowRight* left = nullptr;
    Helm() {
        right = &world.createObject("rightarrow").add<ArrowRight>();
        left = &world.createObject("leftarrow").add<ArrowRight>();
        world.frame(0.0);
    }
};

TEST(Steering, ArrowsSetTheRudderFromTheirLatches) {
    Helm h;
    h.set(keys::controltype, 0);
    struct Step {
        bool right, left;
        float rudder;
    };
    // The order of the rows matters, because each one starts from the latches of the row before.
    // With both held the left arrow wins and gives -1, and letting go of the left while the right
    // is still held must bring back 1.
    const Step steps[] = {
        {true, false, 1}, {false, false, 0}, {false, true, -1}, {true, true, -1}, {true, false, 1}, {false, false, 0},
    };
    for (const Step& s : steps) {
        s.right ? h.right->OnPointerDownButton() : h.right->OnPointerUpButton();
        s.left ? h.left->OnPointerDownButton() : h.left->OnPointerUpButton();
        h.step(2);  // the latch may reach the rudder one step late
        EXPECT_EQ(h.input->rudder, s.rudder) << s.right << s.left;
    }
}

TEST(Steering, AMissingArrowReadsAsNotPressed) {
    BoatRig r;
    r.set(keys::controltype, 0);
    // A leftover value other than zero shows that the handler really writes 0 when there are no
    // arrows, and does not just leave the rudder alone.
    r.input->rudder = 0.7f;
    r.world.frame(0.0);
    r.step(2);
    EXPECT_EQ(r.input->rudder, 0.0f);
    // This arrow appears after the handler has already stepped without one, so a failed lookup
    // must not be remembered as final.
    auto& right = r.world.createObject("rightarrow").add<ArrowRight>();
    r.world.frame(0.0);
    right.OnPointerDownButton();
    r.step(2);
    EXPECT_EQ(r.input->rudder, 1.0f);
}

TEST(Steering, TheWheelSteersAndCentresWhenLetGo) {
    BoatRig r(true, false);
    // The axis name is set before fit(), which is why the rig is built with its second argument
    // false.
    r.input->horizontalAxis = "Wheel";
    r.fit();
    r.set(keys::controltype, 1);
    r.world.frame(0.0);
    // An axis of 1.5 has to be cut to 1, and the last row shows that a released wheel centres the
    // rudder: unlike the tilt, it keeps no old value.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-0.25f, -0.25f}, {1.5f, 1.0f}, {0.0f, 0.0f}};
    for (auto [wheel, rudder] : cases) {
        r.world.input.setAxis("Wheel", wheel);
        r.step();
        EXPECT_FLOAT_EQ(r.input->rudder, rudder) << wheel;
    }
}

TEST(Steering, TiltSteersPastTheDeadZoneAndHoldsInsideIt) {
    BoatRig r;
    r.set(keys::controltype, 2);
    r.world.frame(0.0);
    // One physics step of 0.02 s: t = x * 90 * 0.02 = 1.8 x.
    r.world.input.acceleration = {0.5f, 0, 0};
    r.step();
    EXPECT_NEAR(r.input->rudder, 0.9f, 1e-5f) << "tilted right: to starboard";
    r.world.input.acceleration = {0.03f, 0, 0};  // t = 0.054: the dead zone keeps the last value
    r.step();
    EXPECT_NEAR(r.input->rudder, 0.9f, 1e-5f);
    // 1.8 times -1 gives -1.8, which is stored as it is. The limit for tilt is 90 either way, so
    // -108 becomes -90 in the step after this one.
    r.world.input.acceleration = {-1, 0, 0};
    r.step();
    EXPECT_NEAR(r.input->rudder, -1.8f, 1e-5f) << "not clamped to the wheel's range";
    r.world.input.acceleration = {-60, 0, 0};  // t = -108
    r.step();
    EXPECT_FLOAT_EQ(r.input->rudder, -90.0f);
    r.world.input.acceleration = {60, 0, 0};
    r.step();
    EXPECT_FLOAT_EQ(r.input->rudder, 90.0f);
}

TEST(Steering, LeversAndAxesSetTheThrottleWithinRange) {
    BoatRig r(true, false);
    auto& lever = r.world.createObject("throttle").add<platform::Slider>();
    // The lever's range is wider than the throttle's on purpose. A lever that stopped at 1 could
    // never send the 1.5 that tests the clamp.
    lever.setMinValue(-2);
    lever.setMaxValue(2);
    auto& rudderSlider = r.world.createObject("rudderslider").add<platform::Slider>();
    rudderSlider.setMinValue(-1);
    r.input->throttleSlider = &lever;
    r.input->rudderSlider = &rudderSlider;
    r.fit();
    r.set(keys::controltype, 0);
    r.world.frame(0.0);
    lever.setValue(0.6f);
    // Read before any step: moving the lever writes the throttle at once, while the clamp waits
    // for the step.
    EXPECT_FLOAT_EQ(r.input->throttle, 0.6f);
    r.step();
    EXPECT_FLOAT_EQ(r.input->throttle, 0.6f) << "the axis at rest leaves the lever's value";
    lever.setValue(1.5f);
    r.step();
    EXPECT_FLOAT_EQ(r.input->throttle, 1.0f) << "clamped at the end of the step";
    r.world.input.setAxis("Vertical", -0.5f);
    r.step();
    EXPECT_FLOAT_EQ(r.input->throttle, -0.5f);
    EXPECT_FLOAT_EQ(lever.value(), -0.5f) << "the axis moves the lever too";
    // The rudder slider steers only with the wheel.
    rudderSlider.setValue(0.4f);
    // With the arrows chosen, the slider's 0.4 is ignored. Under control type 1 the same slider
    // sets the rudder directly, again without a step.
    EXPECT_EQ(r.input->rudder, 0.0f);
    r.set(keys::controltype, 1);
    rudderSlider.setValue(0.3f);
    EXPECT_FLOAT_EQ(r.input->rudder, 0.3f);
}

TEST(Steering, TheRightArrowTurnsTheBoatToStarboard) {
    for (int type : {0, 1, 2}) {
        Helm h;
        h.set(keys::controltype, type);
        h.input->throttle = 1;
        // 400 steps of 0.02 s are 8 s at full throttle. The boat must be under way before the
        // steering is judged, so the speed is asserted first. The control then stays held for
        // another 300 steps, or 6 s.
        h.step(400);
        ASSERT_GT(h.speed(), 2.0f);
        if (type == 0) h.right->OnPointerDownButton();
        if (type == 1) h.world.input.setAxis("Horizontal", 1);
        if (type == 2) h.world.input.acceleration = {0.5f, 0, 0};
        h.step(300);
        EXPECT_GT(h.body->angularVelocity().y, 0.01f) << "control type " << type;
        EXPECT_GT(h.boat->transform.forward().x, 0.1f) << "the bow swung toward +x";
    }
}

TEST(Steering, InitControlsShowsTheChosenControls) {
    // All three controls start hidden, so each one seen active was switched on by the component.
    // Type 2 steers by tilt and needs none of them, and the unknown 7 must show nothing either.
    for (int type : {0, 1, 2, 7}) {
        testrig::Rig r;
        r.set(keys::controltype, type);
        auto& c = r.world.createObject("hud").add<game::InitControls>();
        c.rightarrow = &testrig::hidden(r.world, "rightarrow");
        c.leftarrow = &testrig::hidden(r.world, "leftarrow");
        c.rudder = &testrig::hidden(r.world, "wheel");
        r.world.frame(0.0);
        EXPECT_EQ(c.rightarrow->activeSelf(), type == 0);
        EXPECT_EQ(c.leftarrow->activeSelf(), type == 0);
        EXPECT_EQ(c.rudder->activeSelf(), type == 1);
    }
}

}  // namespace
