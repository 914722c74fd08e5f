#pragma once

// The HUD's speed readout in the chosen unit ("unitstype": 0 knots, 1 km/h, 2 mph) and the
// engine rpm, every 0.5 s of game time; and the button that reloads the scene, after asking.

#include <string>

#include "platform/core/ui.h"

namespace game {

// The speed text for a speed in world units per second; "" for an unknown unit.
std::string speedReadout(float unitsPerSecond, int32_t unitstype);
std::string rpmReadout(float rpm);

class GUIHandler : public platform::Component {
 public:
    platform::Text* speedText = nullptr;
    platform::Text* rudderText = nullptr;  // the rpm
    platform::Object* player = nullptr;
    platform::Object* resetconfirm = nullptr;  // asks before the scene reloads; none: reloads at once

    void Awake() override;
    void Start() override;
    // The reset button: opens the question, whose yes is ResetScene and whose no closes it.
    void AskResetScene();
    void CancelResetScene();
    void ResetScene();

 private:
    platform::Routine UpdateSpeed();
};

}  // namespace game
