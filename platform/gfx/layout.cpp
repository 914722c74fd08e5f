#include "platform/gfx/layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/pointer.h"

namespace platform::gfx {

bool hasWidget(const Object& o) {
    if (o.get<Renderer>()) return false;  // a text painted on a thing in the world (a boat's name)
    return o.get<Text>() || o.get<Image>() || o.get<RawImage>() || o.get<Button>() || o.get<Slider>() ||
           o.get<InputField>() || o.get<ColorPicker>() ||
           o.get<Chart>();
}

Turn Turn::after(const Turn& t) const {
    return {a * t.a + c * t.b, b * t.a + d * t.b, a * t.c + c * t.d, b * t.c + d * t.d, a * t.e + c * t.f + e,
            b * t.e + d * t.f + f};
}

Turn Turn::inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

float Turn::degrees() const {
    // The top of the box points along the image of (0, -1).
    const float ux = -c, uy = -d;
    float deg = std::atan2(ux, -uy) * 57.2957795f;
    if (deg < 0) deg += 360;
    return deg >= 359.95f ? 0 : deg;
}

namespace {

// An element's rect in screen pixels, from its own offset and its ancestors'.
Box rectOf(const Object& o, const RectTransform& r, float sx, float sy) {
    float x = r.x, y = r.y;
    for (const Object* a = o.parent(); a; a = a->parent())
        if (auto* ar = a->get<RectTransform>()) x += ar->x, y += ar->y;
    return {const_cast<Object*>(&o), x * sx, y * sy, r.width * sx, r.height * sy};
}

// The turn of an element's local rotation and every ancestor's with a rect: each about the middle of its
// own rect. A rotation seen from the front (x right, y up) lands on the screen with y down.
Turn turnOf(const Object& o, float sx, float sy) {
    Turn t = o.parent() ? turnOf(*o.parent(), sx, sy) : Turn{};
    const auto* r = o.get<RectTransform>();
    const Quat& q = o.transform.localRotation;
    if (!r || (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f)) return t;
    const Vec3 ex = q.rotate({1, 0, 0}), ey = q.rotate({0, 1, 0});
    const Box b = rectOf(o, *r, sx, sy);
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    Turn m{ex.x, -ex.y, -ey.x, ey.y, 0, 0};
    m.e = cx - (m.a * cx + m.c * cy), m.f = cy - (m.b * cx + m.d * cy);
    return t.after(m);
}

}  // namespace

std::vector<Box> layoutInterface(const World& world, int width, int height) {
    std::vector<Box> out;
    const float sx = width / RectTransform::kReferenceWidth, sy = height / RectTransform::kReferenceHeight;
    // The automatic flow: cells of a designer's default button size, top to bottom, then the next column.
    const float cellW = 300 * sx, cellH = 44 * sy, margin = 8 * sx;
    float cx = margin, cy = margin;
    std::map<const Object*, size_t> placed;
    world.forEachObject([&](Object& o) {
        if (!hasWidget(o) || !isShown(o)) return;
        Box b{&o};
        if (auto* r = o.get<RectTransform>()) {
            b = rectOf(o, *r, sx, sy);
        } else if (auto it = o.parent() ? placed.find(o.parent()) : placed.end();
                   it != placed.end() && o.parent()->get<Button>()) {
            Box p = out[it->second];
            b.x = p.x, b.y = p.y, b.w = p.w, b.h = p.h;
        } else {
            if (cy + cellH > height && cy > margin) cy = margin, cx += cellW + margin;
            b.x = cx, b.y = cy, b.w = cellW, b.h = cellH;
            cy += cellH + margin * 0.5f;
        }
        b.turn = turnOf(o, sx, sy);
        placed[&o] = out.size();
        out.push_back(b);
    });
    auto order = [](const Object* o) {
        for (; o; o = o->parent())
            if (auto* c = o->get<Canvas>()) return c->sortingOrder;
        return 0;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Box& a, const Box& b) { return order(a.object) < order(b.object); });
    return out;
}

namespace {
bool isControl(const Object& o) {
    return o.get<Button>() || o.get<Slider>() || o.get<InputField>() || o.get<ColorPicker>() || o.get<PointerEvents>();
}
}  // namespace

const Box* elementAt(const std::vector<Box>& boxes, float x, float y) {
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (!it->contains(x, y)) continue;
        if (isControl(*it->object)) return &*it;
        for (const Object* a = it->object->parent(); a; a = a->parent()) {
            if (!isControl(*a)) continue;
            for (const Box& b : boxes)
                if (b.object == a) return &b;
            break;  // the control around it is not drawn: the element holds the pointer itself
        }
        return &*it;
    }
    return nullptr;
}

Box pickerField(const Box& b) {
    if (b.w <= b.h * 1.6f) return b;
    return {b.object, b.x, b.y, b.w - b.h * 1.06f, b.h};
}

Color pickerColorAt(float u, float v) {
    u = std::clamp(u, 0.0f, 1.0f), v = std::clamp(v, 0.0f, 1.0f);
    // The hue wheel, red through yellow, green, cyan, blue and magenta back to red.
    const float h = u * 6;
    auto channel = [h](float offset) {
        float k = std::fmod(h + offset, 6.0f);
        return 1 - std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
    };
    Color c{channel(5), channel(3), channel(1), 1};
    if (v < 0.5f) {
        const float white = 1 - v * 2;  // 1 at the top, 0 at the middle
        c.r += (1 - c.r) * white, c.g += (1 - c.g) * white, c.b += (1 - c.b) * white;
    } else {
        const float dark = (v - 0.5f) * 2;  // 0 at the middle, 1 at the bottom
        c.r *= 1 - dark, c.g *= 1 - dark, c.b *= 1 - dark;
    }
    return c;
}

Button* buttonAt(const World& world, int width, int height, float x, float y) {
    auto boxes = layoutInterface(world, width, height);
    const Box* hit = elementAt(boxes, x, y);
    Button* b = hit ? hit->object->get<Button>() : nullptr;
    return b && b->enabled() && b->interactable ? b : nullptr;
}

}  // namespace platform::gfx
