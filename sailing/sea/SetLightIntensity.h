#pragma once

// A light that shines at night, brighter the nearer the player's boat comes, and goes dark when
// the boat is far away or when it is day (whoever turned it on).
//
// Bound by the scene: the distances and intensities. Its own object carries the Light.

#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class SetLightIntensity : public platform::Component {
 public:
    float availableDistance = 300;
    float minvalue = 0.5f;
    float mediumvalue = 1.0f;
    float maxvalue = 2.0f;
    float mindistance = 50;
    float mediumdistance = 150;
    float Distance = 0;
    platform::Light* Lightcomponent = nullptr;
    int spawnat = 0;  // 1 while lit because the boat is in range
    platform::Object* Player = nullptr;
    int activate = 0;  // 1 from the first night check until the next day check

    void Start() override;
    void check();
    platform::Routine SetIntensity();

 private:
    void light(bool on);
};

}  // namespace game
