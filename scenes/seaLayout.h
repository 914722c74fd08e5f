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
//   the bottom centre   380..900 x 540..708 notices, the cruise activities, the radio's song
//   the dialogs         a card in the middle, over a dimmed screen that takes the clicks

#include <string>

#include "platform/world.h"
#include "scenes/frontendKit.h"

namespace scenes::sea {

using platform::Color;
using platform::Object;
using platform::Text;

inline constexpr Color kBar{0.03f, 0.08f, 0.16f, 0.72f};    // the top bar over the sea
inline constexpr Color kPanel{0.06f, 0.14f, 0.26f, 0.96f};  // a card or a HUD panel
inline constexpr Color kRow{1, 1, 1, 0.06f};                // a row of a list on a card
inline constexpr Color kDim{0, 0, 0, 0.55f};                // behind a dialog that holds play
inline constexpr Color kChip{0, 0, 0, 0.45f};               // behind a caption over the sea
inline constexpr Color kWarn{0.62f, 0.1f, 0.08f, 0.92f};    // the low-water banner, a lost fight
inline constexpr Color kWin{0.1f, 0.45f, 0.2f, 0.92f};      // a won fight
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kMuted{0.75f, 0.83f, 0.92f, 1};      // captions beside the values
inline constexpr Color kTitle{1, 0.84f, 0.35f, 1};          // a card's heading
inline constexpr Color kCash{0.55f, 0.93f, 0.45f, 1};
inline constexpr Color kCoins{1, 0.82f, 0.25f, 1};
inline constexpr Color kXp{0.55f, 0.8f, 1, 1};

using Align = Text::Align;

// A background of colour c on an object that has no picture of its own.
inline Object& fill(Object& o, Color c) {
    auto* i = o.get<platform::Image>();
    if (!i) i = &o.add<platform::Image>();
    i->color = c;
    return o;
}

inline Text& style(Text& t, int size, Color c = kWhite, Align align = Align::Center) {
    t.fontSize = size;
    t.color = c;
    t.align = align;
    return t;
}

// A text at x, y, w, h in its size, colour and alignment.
inline Text& text(Text& t, float x, float y, float w, float h, int size, Color c = kWhite, Align align = Align::Center) {
    kit::place(t, x, y, w, h);
    return style(t, size, c, align);
}

// A button's caption (on the button object) in its size.
inline platform::Button& caption(platform::Button& b, int size, Color c = kWhite) {
    if (auto* t = b.object().get<Text>()) style(*t, size, c);
    return b;
}

// A dialog: the panel covers the screen with a dim that takes the clicks meant for what it holds,
// and draws its card at x, y, w, h (a background object, first under the panel). Children are laid
// out in the card's coordinates through at().
struct Dialog {
    Object* panel = nullptr;
    float x = 0, y = 0, w = 0, h = 0;
    Object& at(Object& o, float cx, float cy, float cw, float ch) const { return kit::place(o, x + cx, y + cy, cw, ch); }
    Object& at(platform::Component& c, float cx, float cy, float cw, float ch) const {
        return at(c.object(), cx, cy, cw, ch);
    }
    Text& text(Text& t, float cx, float cy, float cw, float ch, int size, Color c = kWhite, Align a = Align::Center) const {
        return sea::text(t, x + cx, y + cy, cw, ch, size, c, a);
    }
};

inline Dialog dialog(Object& panel, float x, float y, float w, float h, Color dim = kDim) {
    kit::place(fill(panel, dim), 0, 0, platform::RectTransform::kReferenceWidth, platform::RectTransform::kReferenceHeight);
    kit::place(fill(kit::child(panel, "card"), kPanel), x, y, w, h);
    return {&panel, x, y, w, h};
}

}  // namespace scenes::sea
