/*
 * Registers commands that feed finger touches to the game frame by frame, and that set network
 * reachability and the sea clock. touch sets one finger and runs a frame; drag and pinch only work
 * out start and end points and leave the steps to a shared gesture. Every touch frame goes through
 * one helper that sets the pointer axes, runs the frame and then ages the touches, in that order.
 * Numbers come from a common parser, whose ok flag must be tested before its values are trusted.
 */
#include "app/SeaCommands.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "platform/core/world.h"

namespace app {

namespace {

using platform::Touch;
using platform::World;

constexpr int kHoldFrames = 10;  // a held finger before it moves: cameras ignore a touch's first frames
// With the frame that lifts the fingers a gesture takes 10 + 10 + 1 = 21 frames, the number stated
// in drag's usage line.
constexpr int kMoveFrames = 10;

// A bad word clears ok for good but still adds a 0, so the size of the result is the number of
// words either way. No words at all give an empty list with ok true.
std::vector<double> numbers(const std::string& args, bool& ok) {
    std::istringstream in(args);
    std::vector<double> out;
    std::string part;
    ok = true;
    while (in >> part) {
        // Every value ends up in a float: one beyond its range is refused, not turned to infinity.
        float v = 0;
        if (!parseFloat(part, v)) ok = false;
        out.push_back(v);
    }
    return out;
}

// One frame with the fingers as set; then they age (ended ones lift, the rest hold still).
void touchFrame(World& w) {
    // A movement of 50 pixels gives an axis value of 0.5.
    const auto& t = w.input.touches();
    // The pointer axes follow the first finger, a hundredth of its movement per pixel.
    w.input.setAxis("Mouse X", t.empty() ? 0 : t[0].dx * 0.01f);
    w.input.setAxis("Mouse Y", t.empty() ? 0 : t[0].dy * 0.01f);
    // After a quit request no frame runs, but the touches still age and the axes are still
    // cleared.
    if (!w.app.quitRequested()) w.frame(1.0 / Console::kFps);
    w.input.ageTouches();
    // An axis keeps its value until it is set again, so without this reset later frames would go
    // on seeing the movement.
    w.input.setAxis("Mouse X", 0);
    w.input.setAxis("Mouse Y", 0);
}

// Fingers down at the given points, held, moved to the end points step by step, lifted.
void gesture(World& w, const std::vector<std::pair<float, float>>& from, const std::vector<std::pair<float, float>>& to) {
    // The index serves as the finger's ID. to must be at least as long as from, since it is read
    // with the same index.
    for (size_t f = 0; f < from.size(); ++f) w.input.setTouch(int(f), Touch::Phase::Began, from[f].first, from[f].second);
    touchFrame(w);
    // Starts at 1 because the frame above was the first of the held ones.
    for (int i = 1; i < kHoldFrames; ++i) touchFrame(w);
    for (int i = 1; i <= kMoveFrames; ++i) {
        // k goes from 0.1 to 1, and each position is worked out from the start, so steps do not
        // add up rounding errors: 100 to 150 passes 105, 110 and so on.
        const float k = float(i) / kMoveFrames;
        for (size_t f = 0; f < from.size(); ++f)
            w.input.setTouch(int(f), Touch::Phase::Moved, from[f].first + (to[f].first - from[f].first) * k,
                             from[f].second + (to[f].second - from[f].second) * k);
        touchFrame(w);
    }
    // Lifted at the point already reached, so the last frame asks for no further movement.
    for (size_t f = 0; f < from.size(); ++f) w.input.setTouch(int(f), Touch::Phase::Ended, to[f].first, to[f].second);
    touchFrame(w);
}

}  // namespace

void addSeaCommands(Console& c) {
    World& w = c.world();
    c.addCommand("touch", "touch ID began|moved|stationary|ended X Y  one finger for the next frame, then run it",
                 [&c, &w](const std::string& a) {
                     std::istringstream in(a);
                     std::string id, phase, rest;
                     in >> id >> phase;
                     std::getline(in, rest);
                     bool ok;
                     // The ID is put in front of the coordinates so that one parse checks all
                     // three: "3 moved 10 20" becomes "3 10 20".
                     auto v = numbers(id + " " + rest, ok);
                     static const std::vector<std::pair<std::string, Touch::Phase>> kPhases{
                         {"began", Touch::Phase::Began},
                         {"moved", Touch::Phase::Moved},
                         {"stationary", Touch::Phase::Stationary},
                         {"ended", Touch::Phase::Ended}};
                     auto p = std::find_if(kPhases.begin(), kPhases.end(), [&](auto& e) { return e.first == phase; });
                     // The comparison with the whole part refuses an ID such as 1.5.
                     if (!ok || v.size() != 3 || p == kPhases.end() || v[0] < 0 || v[0] != int(v[0]))
                         return c.fail("touch takes ID began|moved|stationary|ended X Y");
                     w.input.setTouch(int(v[0]), p->second, float(v[1]), float(v[2]));
                     touchFrame(w);
                     // Counted after the touches have aged, so a finger that just ended is no
                     // longer included.
                     c.out() << "touches " << w.input.touchCount() << "\n";
                     return Console::Result::Ok;
                 });
    c.addCommand("drag", "drag X Y DX DY  one finger down at X Y, held, moved by DX DY, lifted (21 frames)",
                 [&c, &w](const std::string& a) {
                     bool ok;
                     auto v = numbers(a, ok);
                     if (!ok || v.size() != 4) return c.fail("drag takes X Y DX DY");
                     // The gesture takes end points, so the offsets are added here: 100 200 50 0
                     // ends at 150, 200.
                     gesture(w, {{float(v[0]), float(v[1])}}, {{float(v[0] + v[2]), float(v[1] + v[3])}});
                     c.out() << "ok\n";
                     return Console::Result::Ok;
                 });
    c.addCommand("pinch", "pinch X Y D  two fingers 200 apart around X Y, held, spread by D (or pinched if negative), lifted",
                 [&c, &w](const std::string& a) {
                     bool ok;
                     auto v = numbers(a, ok);
                     if (!ok || v.size() != 3) return c.fail("pinch takes X Y D");
                     const float x = float(v[0]), y = float(v[1]);
                     // Each finger takes half of D: 100 moves them from 200 to 300 apart. The
                     // floor of 2 keeps them from meeting or crossing: -300 would give -50 and
                     // ends 4 apart instead.
                     const float half = 100, end = std::max(2.0f, half + float(v[2]) / 2);
                     gesture(w, {{x - half, y}, {x + half, y}}, {{x - end, y}, {x + end, y}});
                     c.out() << "ok\n";
                     return Console::Result::Ok;
                 });
    c.addCommand("net", "net on|off  network reachability", [&c, &w](const std::string& a) {
        if (a != "on" && a != "off") return c.fail("net takes on or off");
        w.network.online = a == "on";
        c.out() << "net " << a << "\n";
        return Console::Result::Ok;
    });
    c.addCommand("clock", "clock [H M]  set the sea clock (hour 0..23, minute 0..59) or show it", [&c, &w](const std::string& a) {
        bool ok;
        auto v = numbers(a, ok);
        // Without arguments the clock is only shown.
        if (!v.empty()) {
            if (!ok || v.size() != 2 || v[0] < 0 || v[0] > 23 || v[1] < 0 || v[1] > 59 || v[0] != int(v[0]) ||
                v[1] != int(v[1]))
                return c.fail("clock takes an hour 0..23 and a minute 0..59");
            w.weather.setTime(int(v[0]), int(v[1]));
        }
        // Read after any change, so the answer is the time the weather holds. Only the minute is
        // padded: 7 and 5 print as 7:05.
        const int m = w.weather.minute();
        c.out() << "clock " << w.weather.hour() << ":" << (m < 10 ? "0" : "") << m << "\n";
        return Console::Result::Ok;
    });
}

}  // namespace app
