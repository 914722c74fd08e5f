#pragma once

// The HUD's clock, temperature and sky icon, every frame. By night the icon is the moon behind a
// cloud, set once per night.
//
// Bound by the scene: `HudTime`, `HudTemperature`, `HudWeatherIcon`.

#include <string>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// "7:05": the hour as it is, the minute with two digits.
std::string clockText(int hour, int minute);
// The platform's temperature as shown: divided by 3.38, rounded half away from zero, "°c";
// never "-0°c".
std::string temperatureText(int temperature);

class WeatherHud : public platform::Component {
 public:
    static constexpr const char* kNightIcon = "mooncloud";

    platform::Text* HudTime = nullptr;
    platform::Text* HudTemperature = nullptr;
    platform::RawImage* HudWeatherIcon = nullptr;
    float celsius = 0;
    int fixat = 0;  // "fixed": 1 once the night icon is up

    void Update() override;
};

}  // namespace game
