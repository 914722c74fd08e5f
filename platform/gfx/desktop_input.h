#pragma once

// Mouse and keyboard turned into what the game reads: presses on the interface element under the
// pointer, touches elsewhere, named axes. It knows nothing of SDL: the window hands it its own
// small events, so the whole mapping runs (and is tested) without a window.

#include <set>
#include <string>
#include <vector>

#include "platform/gfx/layout.h"
#include "platform/core/pointer.h"
#include "platform/core/world.h"

namespace platform::gfx {

enum class Key { Other, Up, Down, Left, Right, W, A, S, D, Q, E, Escape, Return, Backspace };

struct DesktopEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        Resized,
        Minimized,
        Restored,
        Close
    };
    Type type = Type::PointerMove;
    float x = 0, y = 0;  // the pointer, in screen pixels from the top-left
    float wheel = 0;     // notches; positive turns the wheel away from the player
    Key key = Key::Other;
    bool repeat = false;        // a key held down, repeating
    std::string text;           // typed UTF-8
    int width = 0, height = 0;  // Resized: the drawable size
};

class DesktopInput {
 public:
    // What the game binds to keys: buttons Escape presses (the first shown one in this order wins),
    // and on-screen controls held while an axis leans one way (objects with pointer events).
    struct AxisHold {
        std::string axis, negative, positive;
    };
    // An on-screen lever the up keys (W, up arrow) raise and the down keys (S, down arrow) lower by
    // step, as a drag of it would; it keeps its value when the key comes up. Each press, and each of
    // the key's repeats while it is held, is one step. With a lever bound these keys drive no axis.
    struct KeyLever {
        std::string slider;  // the slider object's name; the first shown, interactable one
        float step = 0.1f;
    };
    struct Bindings {
        std::vector<std::string> escape;
        std::vector<AxisHold> holds;
        std::vector<KeyLever> levers;
    };
    Bindings bindings;

    // How the pointer drives the game; the same scale as the console's gestures.
    static constexpr float kMouseAxisPerPixel = 0.01f;
    static constexpr int kPinchHoldFrames = 10;  // fingers rest before they move: cameras skip a touch's first frames
    static constexpr int kPinchFramesPerNotch = 3;
    static constexpr float kPinchStep = 6;  // pixels each finger moves a frame
    static constexpr float kPinchHalfSpan = 100;
    static constexpr int kPinchIdleFrames = 30;  // frames without the wheel before the fingers lift

    // An event between frames. Clicks on buttons, sliders, fields and pickers act at once, as the
    // console's commands do; touches and axes wait for the coming frame.
    void handle(World& world, const DesktopEvent& e);
    // Just before a frame: the axes, the finger, the pinch and pointer-over-UI for it.
    void beforeFrame(World& world);
    // Just after it: fingers age, the mouse axes rest until it moves again.
    void afterFrame(World& world);

    bool closeRequested() const { return close_; }
    // The field typed into, or null; the window turns text input on while there is one.
    InputField* focused() const { return focused_; }

 private:
    struct Hit {
        Object* object = nullptr;  // the element hit (a caption filling a button passes to it)
        Button* button = nullptr;
        Slider* slider = nullptr;
        InputField* field = nullptr;
        ColorPicker* picker = nullptr;
        PointerEvents* pointer = nullptr;
        Box box;
        bool interactive() const { return button || slider || field || picker || pointer; }
    };
    Hit hitAt(const World& world, float x, float y) const;
    bool exists(const World& world, const void* component) const;
    void forgetGone(World& world);
    void pointerDown(World& world, float x, float y);
    void pointerUp(World& world, float x, float y);
    void dragSlider(float x, float y);
    void key(World& world, const DesktopEvent& e);
    void type(const std::string& text);
    void unfocus(bool commit);
    void pressEscape(World& world);
    void stepLever(World& world, float direction);
    void updateHolds(World& world);
    float axis(Key plus1, Key plus2, Key minus1, Key minus2) const;
    void pinchFrame(World& world);

    std::set<Key> held_;
    float mouseX_ = 0, mouseY_ = 0, moveX_ = 0, moveY_ = 0;
    bool pointerSeen_ = false;  // the first position is where the pointer is, not a movement
    bool close_ = false;
    uint64_t scene_ = 0;  // the scene switch the remembered elements belong to

    // The press in progress, on the interface or on the world.
    bool onUI_ = false;
    Button* pressed_ = nullptr;
    Slider* slider_ = nullptr;
    Box sliderBox_;
    PointerEvents* pointer_ = nullptr;
    InputField* focused_ = nullptr;
    std::string focusedText_;  // the text when it was focused: an unchanged field commits nothing
    bool touching_ = false, touchBegin_ = false, touchEnd_ = false;
    float touchX_ = 0, touchY_ = 0;
    std::vector<PointerEvents*> holding_;  // one per axis hold

    // The wheel's pinch.
    bool pinching_ = false;
    int pinchFrames_ = 0, pinchIdle_ = 0, pinchQueued_ = 0;  // queued: signed frames of spreading (+) or closing (-)
    float pinchX_ = 0, pinchY_ = 0, pinchHalf_ = 0;
};

}  // namespace platform::gfx
