#pragma once

// The player's controls as the six control values of the boat (throttle, left and right
// throttle, rudder, bow and stern thruster). The ship controller calls Initialize once and Step
// first in every physics step. Steering follows the stored "controltype", read in every step:
// 0 the two arrow buttons ("rightarrow", "leftarrow", latched by ArrowRight), 1 the on-screen
// wheel (the input axis named `horizontalAxis`) and the rudder slider, 2 tilting the device.
// Sliders not bound are skipped everywhere; a missing arrow reads as not pressed.

#include <string>

#include "platform/sim/ship.h"
#include "platform/core/ui.h"

namespace game {

class InputHandler : public platform::ShipInput {
 public:
    platform::Slider* throttleSlider = nullptr;
    platform::Slider* leftThrottleSlider = nullptr;
    platform::Slider* rightThrottleSlider = nullptr;
    platform::Slider* rudderSlider = nullptr;
    platform::Slider* bowThrusterSlider = nullptr;
    platform::Slider* sternThrusterSlider = nullptr;

    float prevVertical = 0;
    float prevHorizontal = 0;
    float prevBowThruster = 0;
    float prevSternThruster = 0;
    int apasat = 0;   // "pressed": the right arrow's latch, copied in each arrows step
    int apasat2 = 0;  // the left arrow's
    float tilt = 0;
    std::string horizontalAxis = "Horizontal";

    void Initialize(platform::ShipController& controller) override;
    void Step() override;

    // The lever handlers, also bindable in the scene; each reads its slider.
    void SetThrottle();
    void SetLeftThrottle();
    void SetRightThrottle();
    void SetRudder();
    void SetBowThruster();
    void SetSternThruster();

    // Throttles to 0 with their levers, as the one-shot stop of an arrival leaves them.
    void ReleaseThrottle();

 private:
    int controlType() const;
    platform::ShipController* sc = nullptr;
    float prevWheel = 0;  // the wheel as last applied, so a wheel back at 0 centres the rudder
};

}  // namespace game
