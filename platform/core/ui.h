#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

struct Sprite {
    Sprite() = default;
    Sprite(std::string p) : path(std::move(p)) {}
    std::string path;  // resource path, e.g. "Images/Buttons/play/playch"
    // The game ships no pictures: the drawing stands in for one with a tinted shape, lettered with
    // the caption (what the picture says or shows) or else the path's last word. A tint with alpha 0
    // is picked from the path.
    std::string caption;
    Color tint{0, 0, 0, 0};
};
struct Texture {
    std::string name;
    int width = 0, height = 0;
};

// A colour over the time range 0..1; linear between keys, clamped at both ends.
class Gradient {
 public:
    struct Key {
        float time;
        Color color;
    };
    Gradient() = default;
    Gradient(std::initializer_list<Key> keys) : keys_(keys) {}
    void setKeys(std::vector<Key> keys) { keys_ = std::move(keys); }
    const std::vector<Key>& keys() const { return keys_; }
    Color evaluate(float t) const;

 private:
    std::vector<Key> keys_;  // sorted by time
};

// The root of a group of interface elements. Groups draw (and take clicks) by their sorting order,
// lowest first; groups of the same order in the order the scene made them.
class Canvas : public Component {
 public:
    static constexpr int kLoadingOrder = 50;   // a loading screen, over its scene
    static constexpr int kOverlayOrder = 100;  // the platform's own dialogs, videos and screens
    int sortingOrder = 0;
};

// Where an interface element sits, in pixels of the 1280 by 720 reference screen (x right, y down
// from the top-left corner); the drawing scales it to the window. An element without one is laid
// out automatically.
// Where an interface element sits, in pixels of the 1280 by 720 reference screen that scales with the
// window: x and y from the top-left of the nearest ancestor that has a rect (else of the screen).
class RectTransform : public Component {
 public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    float x = 0, y = 0, width = 100, height = 30;
};

class Text : public Component {
 public:
    enum class Align { Left, Center, Right };
    std::string text;  // UTF-8
    Color color;
    int fontSize = 14;
    Align align = Align::Center;  // across its box; always centred top to bottom
};

class Image : public Component {
 public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    float fillAmount = 1;
};

class RawImage : public Component {
 public:
    std::shared_ptr<Texture> texture;
    Color color;
};

// A chart of the world seen from above, drawn in the element's box: open sea, the ground and shallows
// of the renderers under `land`, and marks at objects of the world. Seen from `view` when it is set
// (a camera looking straight down: its place in the box's middle, the way its top faces up the box,
// its orthographic size half the box's height in world units); else the area west..east and
// south..north, north up, across the whole box.
class Chart : public Component {
 public:
    struct Mark {
        enum class Kind { Port, Boat, Destination, Business };
        const Object* at = nullptr;  // drawn while active in the hierarchy; a boat's mark turns with its heading
        Kind kind = Kind::Port;
        std::string label;
    };
    const Object* land = nullptr;
    const Object* view = nullptr;
    float west = -1000, east = 1000, south = -1000, north = 1000;
    bool names = true;  // the marks' labels
    std::vector<Mark> marks;
    // Where a world point falls in a box of w by h pixels, from its top-left (outside it when off the chart).
    void toBox(const Vec3& p, float w, float h, float& x, float& y) const;
    // The world scale: pixels per world unit in a box h pixels high.
    float pixelsPerUnit(float w, float h) const;
};

class Slider : public Component {
 public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);  // re-clamps the value
    void setValue(float v);     // clamped; value-changed handlers run when it changes
    // (value - min) / (max - min) clamped to 0..1; 0 when max is not above min.
    float normalizedValue() const;
    bool wholeNumbers = false;
    bool interactable = true;
    bool upright = false;  // drawn and dragged bottom (min) to top (max), as a lever pushed forward
    std::vector<std::function<void(float)>> onValueChanged;

 private:
    float clampValue(float v) const;
    float min_ = 0, max_ = 1, value_ = 0;
};

// One handler of a button: its binding name ("Class.Method"), an optional string argument.
struct ButtonHandler {
    std::string binding;
    std::string argument;
    std::function<void()> call;
};

class Button : public Component {
 public:
    bool interactable = true;
    void addHandler(std::string binding, std::function<void()> fn) {
        handlers.push_back({std::move(binding), {}, std::move(fn)});
    }
    void addHandler(std::string binding, std::string argument, std::function<void(const std::string&)> fn);
    bool boundTo(std::string_view binding) const;
    void press();  // every handler in order
    std::vector<ButtonHandler> handlers;
};

class InputField : public Component {
 public:
    std::string text;
    int characterLimit = 0;  // 0 = no limit (counted in code points)
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    // A player's edit: the text is cut to the limit, then both events run.
    void edit(const std::string& typed);
    std::string binding;   // the name the console types into ("Class.Method" of its handler)
    bool focused = false;  // the keyboard types into it (drawn with a caret)
};

class ColorPicker : public Component {
 public:
    Color color;
    std::vector<std::function<void(float, float, float, float)>> onColorChanged;
    void pick(const Color& c);  // sets the colour and raises the event
    std::string binding;
};

// Boolean (and number) parameters of an animation state machine. When controlsVisibility is set,
// the object is shown only while "open" is true.
class Animator : public Component {
 public:
    bool getBool(const std::string& name) const;
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    void toggle(const std::string& name) { setBool(name, !getBool(name)); }
    int getInteger(const std::string& name) const;
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    void setTrigger(const std::string& name) { triggers_.push_back(name); }
    const std::vector<std::string>& triggers() const { return triggers_; }
    bool controlsVisibility = false;

 private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::vector<std::string> triggers_;
};

// The animator toggle idiom with a missing animator as a no-op.
inline void toggleOpen(Object* o) {
    if (!o) return;
    if (auto* a = o->get<Animator>()) a->toggle("open");
}
// "open" of an object's animator; false for a missing object or animator.
inline bool isOpen(const Object* o) {
    if (!o) return false;
    auto* a = o->get<Animator>();
    return a && a->getBool("open");
}

// Shown to the player: active, under no disabled canvas, and under no closed animated panel.
bool isShown(const Object& o);

// Immediate-mode labels drawn during the frame's presentation.
class Gui {
 public:
    struct Label {
        float x, y, w, h;
        std::string text;
    };
    void label(float x, float y, float w, float h, std::string text) {
        labels_.push_back({x, y, w, h, std::move(text)});
    }
    const std::vector<Label>& labels() const { return labels_; }
    void beginFrame() { labels_.clear(); }

 private:
    std::vector<Label> labels_;
};

}  // namespace platform
