#pragma once

// The sea's and the quest's look on the 1280 by 720 reference screen: the regions of the HUD, its
// colours, and the setters the builders lay their objects out with.
//
//   the top bar         0..1280 x 0..64     speed and revs, fuel and hull, the trip buttons, the
//                                           destination with its arrow, the clock and weather, pause
//   the left column     12..72 x 76..400    radio, horn, walkie-talkie, lights, reset
//   the right column    1196..1268 x 76..   map, minimap zoom, the two camera buttons, the quest
//   the fight           390..890 x 66..456  its notices at the head, clear of every dialog's buttons
//   the banners         440..840 x 176..392 welcome, low water, quest
//   the steering        16..360 x 430..708  the arrows or the wheel, under the left thumb
//   the throttle        880..1268 x 520..708 boost and throttle, under the right thumb
//   the bottom centre   380..900 x 600..708 the cruise activities, the radio's song
//   the dialogs         a card in the middle, over a dimmed screen that takes the clicks

#include <string>

#include "platform/core/world.h"
#include "scenes/frontendKit.h"
#include "scenes/hubLayout.h"

namespace scenes::sea {

using platform::Color;
using platform::Object;
using platform::Text;
using Align = Text::Align;

// The colours and setters the sea shares with the hub, so the two halves of the game look alike:
// card (a background and its rect), style and placeText.
using hub::card;
using hub::kCash;
using hub::kCoins;
using hub::kMuted;
using hub::kPanel;
using hub::kWarn;
using hub::kWhite;
using hub::placeText;
using hub::style;

inline constexpr Color kBar{0.03f, 0.08f, 0.16f, 0.72f};  // the top bar over the sea, lighter than the hub's
inline constexpr Color kRow{1, 1, 1, 0.06f};              // a row of a list on a card
inline constexpr Color kWin{0.1f, 0.45f, 0.2f, 0.92f};    // a won fight
inline constexpr Color kTitle{1, 0.84f, 0.35f, 1};        // a card's heading
inline constexpr Color kXp{0.55f, 0.8f, 1, 1};            // experience
inline constexpr Color kMap{0.08f, 0.24f, 0.4f, 1};       // the sea on the full map

// A dialog: the panel covers the screen with a dim that takes the clicks meant for what it holds,
// and draws its card at x, y, w, h (a background object, first under the panel). Children are laid
// out in the card's coordinates through at().
struct Dialog {
    Object* panel = nullptr;
    float x = 0, y = 0, w = 0, h = 0;
    Object& at(Object& o, float cx, float cy, float cw, float ch) const {
        return kit::place(o, x + cx, y + cy, cw, ch);
    }
    Object& at(platform::Component& c, float cx, float cy, float cw, float ch) const {
        return at(c.object(), cx, cy, cw, ch);
    }
    kit::Box box(float cx, float cy, float cw, float ch) const { return {x + cx, y + cy, cw, ch}; }
    Text& text(Text& t, float cx, float cy, float cw, float ch, int size, Color c = kWhite,
               Align a = Align::Center) const {
        return placeText(t, x + cx, y + cy, cw, ch, size, c, a);
    }
};

inline Dialog dialog(Object& panel, float x, float y, float w, float h) {
    kit::modal(panel, x, y, w, h, kPanel);
    return {&panel, x, y, w, h};
}

// What the sea's and the quest's pictures show, for their drawn stand-ins: the steering, boost and
// lights, the arrow, the signal, the board's colour chips, the prizes, the tips and the flags.
inline void letterPictures(platform::World& world) {
    struct Picture {
        const char* path;
        const char* caption;
        Color tint;
    };
    constexpr Color steer{0.2f, 0.45f, 0.7f, 1}, wood{0.55f, 0.36f, 0.18f, 1}, gold{0.96f, 0.8f, 0.16f, 1};
    constexpr Color auto_{0, 0, 0, 0};  // the tint the drawing picks from the path
    static const Picture kPictures[] = {
        {"Images/leftarrow", "\u25C0", steer},
        {"Images/rightarrow", "\u25B6", steer},
        {"Images/wheel", "\u2638", wood},
        {"Images/rudder", "\u2638", wood},
        {"Images/boost", "x2", {0.88f, 0.58f, 0.12f, 1}},
        {"Images/lights", "\u2600", gold},
        {"Images/arrow", "\u2191", kTitle},
        {"Images/noconnection", "\u26A0", {0.8f, 0.25f, 0.2f, 1}},
        {"Images/fillyellow", " ", auto_},
        {"Images/fillred", " ", auto_},
        {"Images/fillbar", " ", auto_},
        {"Images/box", "?", gold},
        {"Images/cash", "$", {0.22f, 0.6f, 0.3f, 1}},
        {"Images/coins", "\u25CF", gold},
        {"Images/xp", "\u2605", {0.25f, 0.5f, 0.85f, 1}},  // a star: experience
        {"Images/camera", "CAM", auto_},
    };
    for (const Picture& p : kPictures) kit::letter(world.resources.loadSprite(p.path), p.caption, p.tint);
    for (int k = 1; k <= 5; ++k)
        kit::letter(world.resources.loadSprite("Images/Tips/panel" + std::to_string(k)), "", {0.10f, 0.36f, 0.50f, 1});
    for (int k = 1; k <= 9; ++k)
        kit::letter(world.resources.loadSprite("Images/Flags/i" + std::to_string(k)), "\u2691", auto_);
}

}  // namespace scenes::sea
