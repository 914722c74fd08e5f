/*
 * Holds the logic behind the interface elements: values are clamped or cut, stored, and then
 * passed to the element's handlers, which run from a copy of their list so that they may change
 * it. It also decides whether an object is shown by climbing its ancestors, and maps world points
 * to chart pixels.
 */
#include "platform/core/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/render.h"

namespace platform {

Color Gradient::evaluate(float t) const {
    if (keys_.empty()) return {1, 1, 1, 1};
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        // The first key at or after t closes the segment: with keys at 0, 0.4 and 0.8, a t of 0.5
        // lies a quarter of the way from the second to the third.
        if (t <= b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return Color::lerp(a.color, b.color, u);
        }
    }
    return keys_.back().color;
}

float Slider::clampValue(float v) const {
    // With max below min the range is taken as given the other way round.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

void Slider::setValue(float v) {
    float nv = clampValue(v);
    if (nv == value_) return;
    value_ = nv;
    auto handlers = onValueChanged;
    // value_ is read afresh for each handler, so if one sets the slider again, those after it get
    // the newer value.
    for (auto& h : handlers) h(value_);
}

float Slider::normalizedValue() const {
    if (!(max_ > min_)) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Button::addHandler(std::string binding, std::string argument, std::function<void(const std::string&)> fn) {
    std::string arg = argument;
    handlers.push_back({std::move(binding), std::move(argument), [fn = std::move(fn), arg] { fn(arg); }});
}

bool Button::boundTo(std::string_view binding) const {
    return std::any_of(handlers.begin(), handlers.end(), [&](const ButtonHandler& h) { return h.binding == binding; });
}

void Button::press() {
    // A handler may change this button's handlers (or destroy nothing: destroys are deferred).
    auto copy = handlers;
    for (auto& h : copy)
        if (h.call) h.call();
}

namespace {
// Cut a UTF-8 string to at most n code points.
std::string cutCodePoints(const std::string& s, int n) {
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point and are not counted, so the cut falls
        // only where a new one starts and splits none.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}
}  // namespace

void InputField::edit(const std::string& typed) {
    text = characterLimit > 0 ? cutCodePoints(typed, characterLimit) : typed;
    for (auto& h : std::vector(onValueChanged)) h(text);
    for (auto& h : std::vector(onEndEdit)) h(text);
}

void ColorPicker::pick(const Color& c) {
    color = c;
    for (auto& h : std::vector(onColorChanged)) h(c.r, c.g, c.b, c.a);
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool isShown(const Object& o) {
    if (!o.activeInHierarchy()) return false;
    for (const Object* p = &o; p; p = p->parent()) {
        if (auto* c = p->get<Canvas>(); c && !c->enabled()) return false;
        if (auto* a = p->get<Animator>(); a && a->controlsVisibility && !a->getBool("open")) return false;
    }
    return true;
}

namespace {

// The view's heading on the water: where the top of a camera looking down faces.
Vec3 viewUp(const Object& view) {
    const Vec3 u = view.transform.up();
    // The up vector is flattened onto the water and scaled to length 1; when it points straight up
    // or down nothing is left to scale, so north (+z) is used.
    const float l = std::hypot(u.x, u.z);
    return l > 1e-6f ? Vec3{u.x / l, 0, u.z / l} : Vec3{0, 0, 1};
}

float viewHalfHeight(const Object& view) {
    const auto* cam = view.get<Camera>();
    // The floor of 1 keeps pixelsPerUnit from dividing by zero.
    return std::max(1.0f, cam ? cam->orthographicSize : 500.0f);
}

}  // namespace

float Chart::pixelsPerUnit(float w, float h) const {
    if (view) return h / 2 / viewHalfHeight(*view);
    return std::min(w / std::max(1.0f, east - west), h / std::max(1.0f, north - south));
}

void Chart::toBox(const Vec3& p, float w, float h, float& x, float& y) const {
    if (view) {
        // right is up turned a quarter clockwise as seen from above. With up at +z, an
        // orthographic size of 500 and a 400 by 400 box, the scale is 0.4, so a point 100 units
        // east of the view lands at x 240, y 200.
        const Vec3 up = viewUp(*view), right{up.z, 0, -up.x};
        const Vec3 c = view->transform.position();
        const float dx = p.x - c.x, dz = p.z - c.z, k = pixelsPerUnit(w, h);
        x = w / 2 + (dx * right.x + dz * right.z) * k;
        y = h / 2 - (dx * up.x + dz * up.z) * k;
        return;
    }
    // Without a view each axis is stretched on its own to fill the box, while pixelsPerUnit gives
    // the smaller of the two scales.
    x = (p.x - west) / std::max(1.0f, east - west) * w;
    y = (north - p.z) / std::max(1.0f, north - south) * h;
}

}  // namespace platform
