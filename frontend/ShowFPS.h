#pragma once

// Draws the measured frames per second in the top right corner of the screen.
// Needs nothing bound.

#include <string>

#include "platform/core/object.h"

namespace game {

class ShowFPS : public platform::Component {
 public:
    ShowFPS();

    float frequency = 1.0f;  // seconds of scaled time between measures
    std::string fps;         // the text drawn, empty until the first measure

    void Start() override;
    void OnGUI() override;

    platform::Routine FPS();
};

}  // namespace game
