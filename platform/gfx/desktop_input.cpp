/*
 * Turns desktop pointer, wheel, keyboard and window events into what a touch game reads: touches,
 * axes and presses on controls. Events go through handle, which works buttons, sliders and fields
 * at once but only notes fingers, wheel turns and held keys. beforeFrame then gives those to the
 * world's Input for the coming frame, and afterFrame clears the mouse movement and drops pointers
 * to elements the frame destroyed. The order is therefore events, beforeFrame, the frame,
 * afterFrame. The pointer's finger and the wheel's two-finger pinch share touch ids, so one runs
 * only while the other does not.
 */
#include "platform/gfx/desktop_input.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

namespace {

using Phase = Touch::Phase;

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx: the two
// bytes of é, C3 A9, count as 1.
int codePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void popCodePoint(std::string& s) {
    while (!s.empty()) {
        const bool lead = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
        s.pop_back();
        if (lead) return;
    }
}

}  // namespace

DesktopInput::Hit DesktopInput::hitAt(const World& world, float x, float y) const {
    Hit hit;
    auto boxes = layoutInterface(world, world.screen.width, world.screen.height);
    // The same element a click reaches through buttonAt.
    const Box* at = elementAt(boxes, x, y);
    if (!at) return hit;
    Object* o = at->object;
    hit.box = *at;
    hit.object = o;
    if (auto* b = o->get<Button>(); b && b->enabled() && b->interactable) hit.button = b;
    if (auto* s = o->get<Slider>(); s && s->enabled() && s->interactable) hit.slider = s;
    if (auto* f = o->get<InputField>(); f && f->enabled() && f->interactable) hit.field = f;
    if (auto* p = o->get<ColorPicker>(); p && p->enabled()) hit.picker = p;
    if (auto* p = o->get<PointerEvents>(); p && p->enabled()) hit.pointer = p;
    return hit;
}

// A remembered element still in the world: a frame may have destroyed it, and nothing gone may be touched.
bool DesktopInput::exists(const World& world, const void* component) const {
    if (!component) return false;
    bool found = false;
    // Compares addresses alone: component may already dangle, so it must not be dereferenced here.
    world.forEachObject([&](Object& o) {
        for (auto& c : o.components())
            if (c.get() == component) found = true;
    });
    return found;
}

void DesktopInput::forgetGone(World& world) {
    if (world.scenes.switches() != scene_) {
        // A new scene replaced every element remembered from the old one.
        scene_ = world.scenes.switches();
        // No pointerUp is sent to these, since the elements are gone. holding_ keeps its size, so
        // updateHolds can take hold again in the new scene.
        pressed_ = nullptr, slider_ = nullptr, pointer_ = nullptr, focused_ = nullptr;
        holding_.assign(holding_.size(), nullptr);
        onUI_ = false;
        return;
    }
    auto check = [&](auto*& p) {
        if (p && !exists(world, p)) p = nullptr;
    };
    check(pressed_), check(slider_), check(pointer_), check(focused_);
    for (auto*& h : holding_) check(h);
}

void DesktopInput::handle(World& world, const DesktopEvent& e) {
    using T = DesktopEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            pointerDown(world, e.x, e.y);
            break;
        case T::PointerUp:
            pointerUp(world, e.x, e.y);
            break;
        case T::PointerMove:
            // Movement adds up over the events of a frame until afterFrame clears it. The first
            // event has no earlier position to measure from, and counting it would give a jump.
            if (pointerSeen_) moveX_ += e.x - mouseX_, moveY_ += e.y - mouseY_;
            mouseX_ = e.x, mouseY_ = e.y, pointerSeen_ = true;
            if (slider_) dragSlider(e.x, e.y);
            if (touching_) touchX_ = e.x, touchY_ = e.y;
            break;
        case T::Wheel:
            if (e.wheel == 0 || touching_) break;
            // This game's cameras pull back as the fingers spread: the wheel away from the player
            // brings the camera in.
            pinchQueued_ += int(std::lround(-e.wheel * kPinchFramesPerNotch));
            pinchIdle_ = 0;
            break;
        case T::KeyDown:
        case T::KeyUp:
            key(world, e);
            break;
        case T::Text:
            type(e.text);
            break;
        case T::Resized:
            if (e.width > 0 && e.height > 0) world.screen.width = e.width, world.screen.height = e.height;
            break;
        case T::Minimized:
            world.screen.minimized = true;
            break;
        case T::Restored:
            world.screen.minimized = false;
            break;
        case T::Close:
            close_ = true;
            break;
    }
}

void DesktopInput::pointerDown(World& world, float x, float y) {
    mouseX_ = x, mouseY_ = y, pointerSeen_ = true;
    Hit hit = hitAt(world, x, y);
    if (focused_ && hit.field != focused_) unfocus(true);
    if (!hit.interactive()) {
        // Not on a control: a finger on the world (the wheel's pinch, if any, lifts first).
        onUI_ = false;
        if (pinching_) return;
        touchX_ = x, touchY_ = y;
        // If the last finger's end has not gone out yet, the press carries that touch on:
        // touchEnd_ is cleared and no second Began is sent.
        if (!touching_) touchBegin_ = true;
        touching_ = true, touchEnd_ = false;
        return;
    }
    onUI_ = true;
    pressed_ = hit.button;
    if (hit.slider) {
        // The box is kept from the press, so the drag goes on when the pointer leaves the slider.
        slider_ = hit.slider, sliderBox_ = hit.box;
        dragSlider(x, y);
    }
    if (hit.field && hit.field != focused_) {
        focused_ = hit.field, focusedText_ = hit.field->text;
        focused_->focused = true;  // drawn with a caret while it takes the keys
    }
    if (const Box f = pickerField(hit.box); hit.picker && f.w > 0 && f.h > 0)
        hit.picker->pick(pickerColorAt((x - f.x) / f.w, (y - f.y) / f.h));
    if (hit.pointer) {
        pointer_ = hit.pointer;
        pointer_->pointerDown();
    }
}

void DesktopInput::pointerUp(World& world, float x, float y) {
    mouseX_ = x, mouseY_ = y;
    if (touching_) touchX_ = x, touchY_ = y, touchEnd_ = true;
    // A button is pressed when the pointer comes up over the one it went down on.
    if (pressed_ && buttonAt(world, world.screen.width, world.screen.height, x, y) == pressed_) pressed_->press();
    if (pointer_) pointer_->pointerUp();
    pressed_ = nullptr, slider_ = nullptr, pointer_ = nullptr;
    onUI_ = false;
}

void DesktopInput::dragSlider(float x, float y) {
    if (sliderBox_.w <= 0 || sliderBox_.h <= 0) return;
    // Screen y grows downwards, so an upright slider is flipped to put its maximum at the top.
    // With a box at y 100 and 200 tall, a pointer at 150 gives t = 0.75; on a range of 0 to 10
    // that is 7.5, or 8 for whole numbers.
    const float t = slider_->upright ? std::clamp(1 - (y - sliderBox_.y) / sliderBox_.h, 0.0f, 1.0f)
                                     : std::clamp((x - sliderBox_.x) / sliderBox_.w, 0.0f, 1.0f);
    float v = slider_->minValue() + (slider_->maxValue() - slider_->minValue()) * t;
    if (slider_->wholeNumbers) v = std::round(v);
    slider_->setValue(v);
}

void DesktopInput::key(World& world, const DesktopEvent& e) {
    const bool down = e.type == DesktopEvent::Type::KeyDown;
    if (!down) {
        // A release counts even while a field is focused; otherwise a key held before the click
        // would stay down after its release.
        held_.erase(e.key);
        return;
    }
    if (focused_) {
        // A field being typed into takes the keys that edit it; the letters arrive as text.
        if (e.key == Key::Backspace) {
            popCodePoint(focused_->text);
            return;
        }
        if (e.key == Key::Return || e.key == Key::Escape) {
            if (!e.repeat) unfocus(true);
            return;
        }
        // Arrow keys go on to the controls while typing; other keys stop here, so typing a W
        // neither steps a lever nor enters held_.
        if (e.key != Key::Up && e.key != Key::Down && e.key != Key::Left && e.key != Key::Right) return;
    }
    const bool up = e.key == Key::Up || e.key == Key::W, downKey = e.key == Key::Down || e.key == Key::S;
    // With levers bound, these keys step them, key repeats included, and are not entered in held_.
    if ((up || downKey) && !bindings.levers.empty()) {
        stepLever(world, up ? 1.0f : -1.0f);
        return;
    }
    if (e.repeat) return;
    held_.insert(e.key);
    if (e.key == Key::Escape) pressEscape(world);
}

void DesktopInput::stepLever(World& world, float direction) {
    // The first lever in the list with a usable slider on screen takes the step. With a step of
    // 0.25, a slider at 0.6 rounds to 2 steps, so up gives 0.75 and down 0.25; the step must not
    // be 0.
    for (const KeyLever& lever : bindings.levers) {
        Slider* found = nullptr;
        world.forEachObject([&](Object& o) {
            if (found || !isShown(o) || o.name() != lever.slider) return;
            if (auto* s = o.get<Slider>(); s && s->enabled() && s->interactable) found = s;
        });
        if (!found) continue;
        // Whole steps from the lever's rest, so a lever dragged off the grid lands back on it.
        const float steps = std::round(found->value() / lever.step) + direction;
        found->setValue(steps * lever.step);  // the slider keeps it within its range
        return;
    }
}

// Appends whole characters, since a cut inside one would leave broken UTF-8. The limit counts
// characters, and 0 or less means none: with a limit of 5, adding "é!x" to "caf" stops at "café!".
void DesktopInput::type(const std::string& text) {
    if (!focused_) return;
    const int limit = focused_->characterLimit;
    std::string& t = focused_->text;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        if (limit > 0 && codePoints(t) >= limit) return;
        t += text.substr(i, n);
        i += n;
    }
}

// Typing ends: the field reports its text as one edit, as the console's type does.
void DesktopInput::unfocus(bool commit) {
    // focused_ is cleared before edit runs, so a handler finds no field in focus. Text that ends
    // as it began reports no edit.
    InputField* f = focused_;
    focused_ = nullptr;
    if (f) f->focused = false;
    if (f && commit && f->text != focusedText_) f->edit(f->text);
}

void DesktopInput::pressEscape(World& world) {
    // The order of names is the priority: one button is pressed, the first usable one. The press
    // waits until the walk is over because a handler may destroy objects.
    for (const std::string& name : bindings.escape) {
        Button* found = nullptr;
        world.forEachObject([&](Object& o) {
            if (found || !isShown(o)) return;
            if (auto* b = o.get<Button>(); b && b->enabled() && b->interactable && b->boundTo(name)) found = b;
        });
        if (found) {
            found->press();
            return;
        }
    }
}

float DesktopInput::axis(Key plus1, Key plus2, Key minus1, Key minus2) const {
    const bool plus = held_.count(plus1) || held_.count(plus2);
    const bool minus = held_.count(minus1) || held_.count(minus2);
    return float(int(plus) - int(minus));
}

// A control held while its axis leans its way, let go when the axis changes.
void DesktopInput::updateHolds(World& world) {
    holding_.resize(bindings.holds.size(), nullptr);
    for (size_t i = 0; i < bindings.holds.size(); ++i) {
        const AxisHold& h = bindings.holds[i];
        // Reads the axis beforeFrame has just set, so this must run after the setAxis calls. At 0
        // the name is empty, want stays null and the held control is let go, as it is when that
        // control leaves the screen.
        const float v = world.input.getAxis(h.axis);
        const std::string& name = v < 0 ? h.negative : v > 0 ? h.positive : std::string();
        PointerEvents* want = nullptr;
        if (!name.empty())
            world.forEachObject([&](Object& o) {
                if (!want && isShown(o) && o.name() == name)
                    if (auto* p = o.get<PointerEvents>(); p && p->enabled()) want = p;
            });
        if (want == holding_[i]) continue;
        if (holding_[i]) holding_[i]->pointerUp();
        holding_[i] = want;
        if (want) want->pointerDown();
    }
}

void DesktopInput::pinchFrame(World& world) {
    Input& in = world.input;
    // The fingers land in one frame and stay still until kPinchHoldFrames have passed. Each later
    // frame uses up one queued step: a queue of -3 closes them over three frames.
    if (!pinching_) {
        if (pinchQueued_ == 0 || touching_) return;
        pinching_ = true, pinchFrames_ = 0, pinchIdle_ = 0;
        pinchX_ = mouseX_, pinchY_ = mouseY_, pinchHalf_ = kPinchHalfSpan;
        in.setTouch(0, Phase::Began, pinchX_ - pinchHalf_, pinchY_);
        in.setTouch(1, Phase::Began, pinchX_ + pinchHalf_, pinchY_);
        return;
    }
    ++pinchFrames_;
    if (pinchQueued_ != 0 && pinchFrames_ >= kPinchHoldFrames) {
        const int dir = pinchQueued_ > 0 ? 1 : -1;
        pinchQueued_ -= dir;
        pinchHalf_ = std::max(2.0f, pinchHalf_ + dir * kPinchStep);
        in.setTouch(0, Phase::Moved, pinchX_ - pinchHalf_, pinchY_);
        in.setTouch(1, Phase::Moved, pinchX_ + pinchHalf_, pinchY_);
        pinchIdle_ = 0;
    } else if (pinchQueued_ == 0 && ++pinchIdle_ >= kPinchIdleFrames) {
        // Once the queue has been empty for kPinchIdleFrames frames the fingers lift; until then
        // another wheel turn continues the same pinch.
        in.setTouch(0, Phase::Ended, pinchX_ - pinchHalf_, pinchY_);
        in.setTouch(1, Phase::Ended, pinchX_ + pinchHalf_, pinchY_);
        pinching_ = false;
    }
}

void DesktopInput::beforeFrame(World& world) {
    Input& in = world.input;
    // A field that left the screen stops taking the keys, keeping what was typed.
    if (focused_ && !isShown(focused_->object())) unfocus(true);

    if (bindings.levers.empty()) in.setAxis("Vertical", axis(Key::Up, Key::W, Key::Down, Key::S));
    in.setAxis("Horizontal", axis(Key::Right, Key::D, Key::Left, Key::A));
    // The thrusters push the boat sideways together: Q to port, E to starboard.
    const float side = axis(Key::E, Key::E, Key::Q, Key::Q);
    in.setAxis("BowThruster", side);
    in.setAxis("SternThruster", side);
    in.setAxis("Mouse X", moveX_ * kMouseAxisPerPixel);
    in.setAxis("Mouse Y", moveY_ * kMouseAxisPerPixel);
    updateHolds(world);

    if (touching_) {
        if (touchBegin_) {
            in.setTouch(0, Phase::Began, touchX_, touchY_);
            touchBegin_ = false;  // an end in the same frame waits for the next: the game sees both
        } else if (touchEnd_) {
            in.setTouch(0, Phase::Ended, touchX_, touchY_);
            touching_ = touchEnd_ = false;
        } else {
            auto& t = in.touches();
            auto f = std::find_if(t.begin(), t.end(), [](const Touch& k) { return k.fingerId == 0; });
            if (f == t.end() || f->x != touchX_ || f->y != touchY_) in.setTouch(0, Phase::Moved, touchX_, touchY_);
        }
    } else {
        pinchFrame(world);
    }
    // A press keeps the answer it began with: true for one begun on a control, false for a finger
    // on the world even as it crosses one. With neither a press nor a pinch, what lies under the
    // pointer decides.
    in.pointerOverUI = onUI_ || (!touching_ && !pinching_ && hitAt(world, mouseX_, mouseY_).interactive());
}

void DesktopInput::afterFrame(World& world) {
    forgetGone(world);
    world.input.ageTouches();
    moveX_ = moveY_ = 0;
}

}  // namespace platform::gfx
