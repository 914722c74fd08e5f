/*
 * Keeps the game clock as one count of minutes since midnight, from which hour, minute and
 * temperature are derived. DayCycle feeds it the frame's scaled time. Setting the hour or minute
 * keeps the other but drops any fraction of a minute.
 */
#include "platform/sim/weather.h"

#include <cmath>

#include "platform/core/world.h"

namespace platform {

namespace {
constexpr double kDay = 24 * 60;

// fmod keeps the sign, so -30 needs a day added to become 1410, or 23:30.
double wrapDay(double m) {
    m = std::fmod(m, kDay);
    if (m < 0) m += kDay;
    return m;
}
}  // namespace

Weather::Weather() {
    for (const char* n : {"clear", "cloudy", "rain"}) {
        auto t = std::make_shared<Texture>();
        t->name = std::string("sky/") + n;
        kinds.push_back({n, t});
    }
}

void Weather::setHour(int h) { minutes_ = wrapDay(double(((h % 24) + 24) % 24) * 60 + minute()); }
void Weather::setMinute(int m) { minutes_ = wrapDay(double(hour()) * 60 + double(((m % 60) + 60) % 60)); }
void Weather::setTime(int h, int m) {
    minutes_ = 0;
    setHour(h);
    setMinute(m);
}

void Weather::advance(double scaledSeconds) {
    // Written as negations so that NaN is turned away too.
    if (!(scaledSeconds > 0) || !(minutesPerSecond > 0) || !std::isfinite(scaledSeconds)) return;
    minutes_ = wrapDay(minutes_ + scaledSeconds * minutesPerSecond);
}

int Weather::temperature() const {
    // A cosine over the day, warmest at 15:00 and coldest eleven hours earlier.
    const double h = minutes_ / 60.0;
    const double pi = std::acos(-1.0);
    // Phase climbs from 0 to 1 between 4:00 and 15:00, then to 2 over the other 13 hours. After
    // midnight h + 9 continues the count: 0:00 gives 1 + 9/13, as 24:00 would.
    double phase = h >= 4 && h <= 15 ? (h - 4) / 11.0 : (h > 15 ? 1.0 + (h - 15) / 13.0 : 1.0 + (h + 9) / 13.0);
    double warmth = 0.5 - 0.5 * std::cos(pi * phase);
    return int(std::lround(coldest + (warmest - coldest) * warmth));
}

const WeatherKind* Weather::current() const {
    return kind >= 0 && size_t(kind) < kinds.size() ? &kinds[size_t(kind)] : nullptr;
}

std::shared_ptr<Texture> Weather::icon() const {
    const WeatherKind* k = current();
    return k ? k->icon : nullptr;
}

void DayCycle::Update() { world().weather.advance(world().time.deltaTime); }

}  // namespace platform
