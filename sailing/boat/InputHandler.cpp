/*
 * Merges input axes, sliders, arrow latches and device tilt into one set of control values. Step
 * polls the axes and writes a throttle or thruster only when its axis has changed, so a value set
 * by a slider survives while the axis rests. The callbacks added in Initialize carry slider moves
 * into the same fields, and Step ends by clamping them.
 */
#include "sailing/boat/InputHandler.h"

#include <algorithm>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/ArrowRight.h"

namespace game {

namespace {
// The latch of an arrow found by name; 0 when it is missing.
int arrowLatch(platform::World& world, const char* name) {
    platform::Object* o = world.find(name);
    ArrowRight* a = o ? o->get<ArrowRight>() : nullptr;
    return a ? a->apasat : 0;
}
}  // namespace

int InputHandler::controlType() const { return sc ? keys::get(sc->world().store, keys::controltype) : 0; }

void InputHandler::Initialize(platform::ShipController& controller) {
    sc = &controller;
    const std::pair<platform::Slider*, void (InputHandler::*)()> levers[] = {
        {throttleSlider, &InputHandler::SetThrottle},       {leftThrottleSlider, &InputHandler::SetLeftThrottle},
        {rightThrottleSlider, &InputHandler::SetRightThrottle}, {rudderSlider, &InputHandler::SetRudder},
        {bowThrusterSlider, &InputHandler::SetBowThruster}, {sternThrusterSlider, &InputHandler::SetSternThruster},
    };
    // The callbacks capture this, so the handler must outlive them. A second Initialize would
    // append another set and run each handler twice per change.
    for (auto [slider, handler] : levers)
        if (slider) slider->onValueChanged.push_back([this, handler](float) { (this->*handler)(); });
}

void InputHandler::SetThrottle() {
    if (!throttleSlider) return;
    throttle = throttleSlider->value();
    if (leftThrottleSlider) leftThrottleSlider->setValue(throttle);
    if (rightThrottleSlider) rightThrottleSlider->setValue(throttle);
}
void InputHandler::SetLeftThrottle() {
    if (leftThrottleSlider) leftThrottle = leftThrottleSlider->value();
}
void InputHandler::SetRightThrottle() {
    if (rightThrottleSlider) rightThrottle = rightThrottleSlider->value();
}
void InputHandler::SetRudder() {
    // The slider counts only for type 1; in the other types the rudder is left to Step.
    if (rudderSlider && controlType() == 1) rudder = rudderSlider->value();
}
void InputHandler::SetBowThruster() {
    if (bowThrusterSlider) bowThruster = bowThrusterSlider->value();
}
void InputHandler::SetSternThruster() {
    if (sternThrusterSlider) sternThruster = sternThrusterSlider->value();
}

void InputHandler::ReleaseThrottle() {
    // The fields are zeroed directly, so this works without sliders too. prevVertical stays as it
    // is: with the axis held at 1, the next Step sees no change and the throttle remains 0 until
    // the axis moves.
    throttle = leftThrottle = rightThrottle = 0;
    for (platform::Slider* s : {throttleSlider, leftThrottleSlider, rightThrottleSlider})
        if (s) s->setValue(0);
}

void InputHandler::Step() {
    if (!sc) return;
    platform::World& world = sc->world();
    const platform::Input& in = world.input;

    // 1. Throttle axis, only when it moved.
    const float vertical = in.getAxis("Vertical");
    // With the axis resting at 0, a lever set to 0.6 keeps its 0.6; writing the axis in every step
    // would pull it back to 0.
    if (prevVertical != vertical) {
        throttle = vertical;
        if (leftThrottleSlider && rightThrottleSlider) {
            rightThrottleSlider->setValue(throttle);
            leftThrottleSlider->setValue(throttle);
        }
        if (throttleSlider) throttleSlider->setValue(throttle);
    }

    // 2. Steering by control type.
    const int type = controlType();
    if (type == 0) {
        apasat = arrowLatch(world, "rightarrow");
        apasat2 = arrowLatch(world, "leftarrow");
        // A released right arrow centres the rudder in every step. The left latch is tested
        // afterwards, so with both arrows pressed the rudder ends at -1.
        if (apasat == 1)
            rudder = 1;
        else if (apasat == 0)
            rudder = 0;
        if (apasat2 == 1) rudder = -1;
    } else if (type == 2) {
        // An acceleration of 0.5 and a step of 0.02 s give 0.5 * 90 * 0.02 = 0.9. A result from
        // -0.1 to 0.1 writes nothing here, so the rudder keeps its previous value.
        const float t = in.acceleration.x * 90.0f * sc->stepTime();
        tilt = t;
        if (t < -0.1f) rudder = t > -90 ? t : -90;
        if (t > 0.1f) rudder = t < 90 ? t : 90;
    }

    // 3. Wheel.
    const float horizontal = in.getAxis("Horizontal");
    const float wheel = in.getAxis(horizontalAxis);
    // prevHorizontal holds the "Horizontal" axis, which may differ from the wheel's. With that
    // axis at 0, a wheel at 0.5 is applied in each step; back at 0 it matches, and prevWheel is
    // what lets the branch below centre the rudder.
    if (prevHorizontal != wheel) {
        if (type == 1) {
            rudder = wheel;
        } else if (type == 2) {
            rudder = horizontal;
            if (rudderSlider) rudderSlider->setValue(rudder);
        }
    } else if (type == 1 && wheel == 0 && prevWheel != 0) {
        rudder = 0;  // the wheel let go: centred, not stuck at its last angle
    }
    if (type == 1) prevWheel = wheel;

    // 4, 5. Thrusters.
    const float bow = in.getAxis("BowThruster");
    if (prevBowThruster != bow) {
        bowThruster = bow;
        if (bowThrusterSlider) bowThrusterSlider->setValue(bow);
    }
    const float stern = in.getAxis("SternThruster");
    if (prevSternThruster != stern) {
        sternThruster = stern;
        if (sternThrusterSlider) sternThrusterSlider->setValue(stern);
    }

    // 6. Remember the axes.
    prevVertical = vertical;
    prevHorizontal = horizontal;
    prevBowThruster = bow;
    prevSternThruster = stern;

    // 7. Clamps; the rudder only for the wheel.
    throttle = std::clamp(throttle, -1.0f, 1.0f);
    leftThrottle = std::clamp(leftThrottle, -1.0f, 1.0f);
    rightThrottle = std::clamp(rightThrottle, -1.0f, 1.0f);
    bowThruster = std::clamp(bowThruster, -1.0f, 1.0f);
    sternThruster = std::clamp(sternThruster, -1.0f, 1.0f);
    // Tilt may set the rudder as far as 90 either way, which this clamp would cut to 1.
    if (type == 1) rudder = std::clamp(rudder, -1.0f, 1.0f);
}

}  // namespace game
