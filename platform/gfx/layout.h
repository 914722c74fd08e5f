#pragma once

// Where each shown interface element lands on a screen of a given size. Shared by the drawing and
// by clicks, so what is hit is exactly what is drawn. No GL here.

#include <vector>

#include "platform/world.h"

namespace platform::gfx {

struct Box {
    Object* object = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, y down from the top
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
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
