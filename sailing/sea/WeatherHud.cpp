/*
 * Refreshes the HUD texts from the world's weather each frame and swaps the sky icon between the
 * weather's own and the night one. fixat keeps the night texture from being loaded again every
 * frame, and a daytime frame releases it.
 */
#include "sailing/sea/WeatherHud.h"

#include <cmath>

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

std::string clockText(int hour, int minute) {
    std::string m = std::to_string(minute);
    if (m.size() < 2) m = "0" + m;
    return std::to_string(hour) + ":" + m;
}

std::string temperatureText(int temperature) {
    // A temperature of 68 gives 20.1 and shows 20; -1 gives about -0.3 and shows 0.
    const long shown = std::lround(float(temperature) / 3.38f);
    return std::to_string(shown) + "°c";  // a whole number has no negative zero
}

void WeatherHud::Update() {
    auto& w = world();
    celsius = float(w.weather.temperature()) / 3.38f;
    const int h = w.weather.hour();
    if (HudTime) HudTime->text = clockText(h, w.weather.minute());
    if (HudTemperature) HudTemperature->text = temperatureText(w.weather.temperature());
    if (h >= 6 && h <= 18) {
        fixat = 0;
        if (HudWeatherIcon) HudWeatherIcon->texture = w.weather.icon();
    } else if (keys::get(w.store, keys::ploua) == 0 && fixat == 0) {
        // Reached only when ploua reads 0; until then a night hour leaves the last icon in place.
        fixat = 1;
        if (HudWeatherIcon) HudWeatherIcon->texture = w.resources.loadTexture(kNightIcon);
    }
}

}  // namespace game
