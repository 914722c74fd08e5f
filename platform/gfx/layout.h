#pragma once

// Where each shown interface element lands on a screen of a given size. Shared by the drawing and
// by clicks, so what is hit is exactly what is drawn. No GL here.

#include <vector>

#include "platform/core/world.h"

namespace platform::gfx {

// How an element is turned on screen: a point (x, y) of its unturned box lands at
// (a x + c y + e, b x + d y + f). Its own rotation and its ancestors' each turn it about the
// middle of the turned element's rect; the identity for nearly every element.
struct Turn {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    bool turned() const { return a != 1 || b != 0 || c != 0 || d != 1 || e != 0 || f != 0; }
    void apply(float x, float y, float& ox, float& oy) const { ox = a * x + c * y + e, oy = b * x + d * y + f; }
    Turn after(const Turn& first) const;  // first this one's inner turn, then this
    Turn inverse() const;
    // Clockwise degrees of the element's top on screen, 0..360, and whether it shows mirrored.
    float degrees() const;
    bool mirrored() const { return a * d - b * c < 0; }
};

struct Box {
    Box() = default;
    Box(Object* o, float x0 = 0, float y0 = 0, float w0 = 0, float h0 = 0) : object(o), x(x0), y(y0), w(w0), h(h0) {}
    Object* object = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, y down from the top, before the turn
    Turn turn;
    // Whether a screen point falls on the box as it is drawn (turned).
    bool contains(float px, float py) const {
        if (turn.turned()) turn.inverse().apply(px, py, px, py);
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// Every shown object carrying an interface widget, in scene order (later ones on top). An element
// with a RectTransform is placed inside its nearest ancestor's rect and scaled from the reference
// screen; one without is placed in the next free cell of a column flow, and an element under a
// button without a rect of its own fills the button.
std::vector<Box> layoutInterface(const World& world, int width, int height);

// The element that takes the pointer at a screen position: the topmost one drawn there, or, when
// that is part of a control (a caption, an icon, a badge), the nearest control around it. Null
// where nothing is drawn.
const Box* elementAt(const std::vector<Box>& boxes, float x, float y);

// The shown, interactable button that takes a click at a screen position, or null.
Button* buttonAt(const World& world, int width, int height, float x, float y);

bool hasWidget(const Object& o);

// A colour picker's field within its box: all of it, or in a wide box all but the square at the
// right that shows the chosen colour. Drawn and clicked alike.
Box pickerField(const Box& b);
// The colour the field shows at a point (u, v in 0..1 from its top-left): the hue runs across, from
// white at the top through the full colour at the middle to black at the bottom.
Color pickerColorAt(float u, float v);

}  // namespace platform::gfx
