#pragma once

// The time of day and the weather at sea: an in-game clock of hour and minute that runs on scaled
// time, a temperature that follows the hour, and a weather kind with its sky icon. The game reads
// and sets these values; a `DayCycle` component in a scene makes the clock run.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace platform {

struct WeatherKind {
    std::string name;
    std::shared_ptr<Texture> icon;
};

class Weather {
 public:
    Weather();

    int hour() const { return wholeMinutes() / 60; }
    int minute() const { return wholeMinutes() % 60; }
    // Values outside 0..23 and 0..59 wrap into the day, so the clock always reads a real time.
    void setHour(int h);
    void setMinute(int m);
    void setTime(int h, int m);

    // Game minutes that pass per scaled second (0 stops the clock).
    double minutesPerSecond = 1.0;
    void advance(double scaledSeconds);

    // The temperature, a whole number that follows the hour: lowest at 4:00, highest at 15:00.
    int temperature() const;
    int coldest = 40;
    int warmest = 95;

    // The weather kinds and the current one; an index outside the list reads as no icon.
    std::vector<WeatherKind> kinds;
    int kind = 0;
    void setKind(int k) { kind = k; }
    std::shared_ptr<Texture> icon() const;
    const WeatherKind* current() const;

 private:
    // Frame times do not add up to whole minutes exactly; a hair under one counts as reached.
    int wholeMinutes() const { return int(minutes_ + 1e-6) % 1440; }
    double minutes_ = 0;  // since midnight, [0, 1440)
};

// Runs the weather clock on the frame's scaled time.
class DayCycle : public Component {
 public:
    void Update() override;
};

}  // namespace platform
