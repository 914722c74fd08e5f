#pragma once

// The hub's look on the 1280 by 720 reference screen: where its regions lie, its colours, and the
// two setters its builders lay their objects out with.
//
//   the header           0..1280 x 0..72     cash, coins, level and experience
//   the services column  16..276 x 88..704   gifts, share and the video offers, over every panel
//   the panel area       292..1264 x 84..708 the hub's menus, or the panel that is open
//   the boat on show     about 300..980 x 100..580, kept clear by the boat panels

#include "platform/core/world.h"
#include "scenes/frontendKit.h"

namespace scenes::hub {

using platform::Color;

inline constexpr float kPanelX = 292, kPanelY = 84, kPanelW = 972, kPanelH = 624;

inline constexpr Color kBar{0.04f, 0.1f, 0.2f, 0.92f};       // the header
inline constexpr Color kPanel{0.07f, 0.16f, 0.28f, 1};       // a panel
inline constexpr Color kInset{0.13f, 0.25f, 0.4f, 1};        // a row or a box inside a panel
inline constexpr Color kWarn{0.5f, 0.13f, 0.1f, 1};  // a box that says what went wrong: opaque over any panel
inline constexpr Color kDim{0, 0, 0, 0.6f};                  // behind a dialog that holds the hub
inline constexpr Color kChip{0, 0, 0, 0.5f};                 // behind a caption over the sea or a picture
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kMuted{0.78f, 0.85f, 0.93f, 1};       // captions beside the values
inline constexpr Color kCash{0.55f, 0.93f, 0.45f, 1};
inline constexpr Color kCoins{1, 0.82f, 0.25f, 1};
inline constexpr Color kInk{0.08f, 0.12f, 0.2f, 1};          // text on a light picture

// A background of colour c for an object without a picture of its own, laid out at x, y, w, h.
inline platform::Object& card(platform::Object& o, Color c, float x, float y, float w, float h) {
    kit::fill(o, c);
    return kit::place(o, x, y, w, h);
}

// The stand-ins of the hub's small pictures: a sign each, in the colour of what it stands for.
inline void letterIcon(platform::World& world, const std::string& path, const char* sign, Color tint) {
    kit::letter(world.resources.addSprite(path), sign, tint);
}

inline platform::Text& style(platform::Text& t, int size, Color c = kWhite,
                             platform::Text::Align align = platform::Text::Align::Center) {
    t.fontSize = size;
    t.color = c;
    t.align = align;
    return t;
}

// A text laid out at x, y, w, h in its size and colour.
inline platform::Text& placeText(platform::Text& t, float x, float y, float w, float h, int size, Color c = kWhite,
                                 platform::Text::Align align = platform::Text::Align::Center) {
    kit::place(t, x, y, w, h);
    return style(t, size, c, align);
}

}  // namespace scenes::hub
