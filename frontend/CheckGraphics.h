#pragma once

// Measures the frame rate every half second of real time and, once armed by the stored
// "resolution" = 1, lowers high graphics to medium and the screen to 960x540 after more than
// four checks (in total, not in a row) have found fewer than 18 frames a second.
// Needs nothing bound.

#include "platform/core/object.h"

namespace game {

class CheckGraphics : public platform::Component {
 public:
    CheckGraphics();

    int framerate = 0;            // checks that found a low frame rate
    int m_FpsAccumulator = 0;     // frames counted in the current half second
    double m_FpsNextPeriod = 0;   // real time since start-up at which the half second ends
    int m_CurrentFps = 0;         // the last measured frames per second

    void Start() override;
    void Update() override;

    platform::Routine CheckFrame();
};

}  // namespace game
