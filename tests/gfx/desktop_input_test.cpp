// Mouse and keyboard as the game reads them: keys on axes, clicks on the control under the pointer
// (the same handlers the console presses), drags as a finger, the wheel as a pinch.
#include "platform/gfx/desktop_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/consoleRig.h"

namespace {

using platform::Object;
using platform::Touch;
using platform::gfx::DesktopEvent;
using platform::gfx::DesktopInput;
using platform::gfx::Key;
using T = DesktopEvent::Type;

// Builds a pointer event at a screen position; fields not set here keep the defaults of
// DesktopEvent, as in the helpers below.
DesktopEvent pointer(T type, float x, float y) {
    DesktopEvent e;
    e.type = type, e.x = x, e.y = y;
    return e;
}
DesktopEvent keyEvent(T type, Key k, bool repeat = false) {
    DesktopEvent e;
    e.type = type, e.key = k, e.repeat = repeat;
    return e;
}
DesktopEvent event(T type) {
    DesktopEvent e;
    e.type = type;
    return e;
}
DesktopEvent text(std::string s) {
    DesktopEvent e;
    e.type = T::Text, e.text = std::move(s);
    return e;
}
DesktopEvent wheel(float notches) {
    DesktopEvent e;
    e.type = T::Wheel, e.wheel = notches;
    return e;
}

// The reference screen at its own size, so rects are pixels.
struct Desk : testrig::ConsoleRig {
    DesktopInput input;
    Desk() { world.screen.setResolution(1280, 720, false); }
    // Events are handled at once, so handlers and control values can be checked right after send.
    // Axes and touches are read after beforeFrame instead.
    void send(const DesktopEvent& e) { input.handle(world, e); }
    // The order matters: beforeFrame publishes the axes and touches, the world's frame runs with
    // them, and afterFrame closes the step so that per-frame movement does not carry over.
    void frame() {
        input.beforeFrame(world);
        world.frame(testrig::kFrame);
        input.afterFrame(world);
    }
    // The game's view of the coming frame: what beforeFrame set, before the frame ages it.
    void peek() { input.beforeFrame(world); }
    // Both events arrive with no frame between them, which is the hardest timing for code that
    // looks at the pointer once per frame.
    void click(float x, float y) {
        send(pointer(T::PointerDown, x, y));
        send(pointer(T::PointerUp, x, y));
    }
    // x and y are the corner with the smallest coordinates, and y grows downwards, as in the
    // pointer events.
    Object& rect(Object& o, float x, float y, float w, float h) {
        auto& r = o.add<platform::RectTransform>();
        r.x = x, r.y = y, r.width = w, r.height = h;
        return o;
    }
    float axis(const char* name) { return world.input.getAxis(name); }
};

TEST(DesktopInput, KeysDriveTheAxesAndOpposingKeysCancel) {
    struct Case {
        std::vector<Key> held;
        float vertical, horizontal, thrusters;
    };
    // Two keys for the same direction count once, so W with Up gives 1 and not 2, while W with S
    // gives 1 - 1 = 0. Keys without an axis leave everything at rest.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{Key::W}, 1, 0, 0},
        {{Key::Up}, 1, 0, 0},
        {{Key::S}, -1, 0, 0},
        {{Key::Down}, -1, 0, 0},
        {{Key::W, Key::S}, 0, 0, 0},
        {{Key::Up, Key::S}, 0, 0, 0},
        {{Key::W, Key::Up}, 1, 0, 0},
        {{Key::D}, 0, 1, 0},
        {{Key::Right}, 0, 1, 0},
        {{Key::A}, 0, -1, 0},
        {{Key::Left}, 0, -1, 0},
        {{Key::A, Key::Right}, 0, 0, 0},
        {{Key::Q}, 0, 0, -1},
        {{Key::E}, 0, 0, 1},
        {{Key::Q, Key::E}, 0, 0, 0},
        {{Key::W, Key::D, Key::E}, 1, 1, 1},
        {{Key::Other, Key::Return}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh desk for each case keeps held keys from leaking into the next one.
        Desk d;
        for (Key k : c.held) d.send(keyEvent(T::KeyDown, k));
        d.peek();
        SCOPED_TRACE(testing::Message() << "keys held: " << c.held.size() << " first "
                                        << (c.held.empty() ? -1 : int(c.held[0])));
        EXPECT_EQ(d.axis("Vertical"), c.vertical);
        EXPECT_EQ(d.axis("Horizontal"), c.horizontal);
        EXPECT_EQ(d.axis("BowThruster"), c.thrusters);
        // Q and E drive the bow and stern thrusters together, with the same sign.
        EXPECT_EQ(d.axis("SternThruster"), c.thrusters);
        // Letting go of every key brings every axis back to rest.
        for (Key k : c.held) d.send(keyEvent(T::KeyUp, k));
        d.peek();
        EXPECT_EQ(d.axis("Vertical"), 0);
        EXPECT_EQ(d.axis("Horizontal"), 0);
        EXPECT_EQ(d.axis("BowThruster"), 0);
    }
}

TEST(DesktopInput, TheMouseAxesFollowEachFramesMovementOnly) {
    Desk d;
    d.send(pointer(T::PointerMove, 600, 300));  // where the pointer first is: no movement
    d.peek();
    EXPECT_EQ(d.axis("Mouse X"), 0);
    EXPECT_EQ(d.axis("Mouse Y"), 0);
    // peek has already run beforeFrame, so the rest of the frame is finished by hand. Calling
    // frame() here would run beforeFrame twice for one step.
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);
    d.send(pointer(T::PointerMove, 610, 295));
    d.send(pointer(T::PointerMove, 630, 305));  // two moves in one frame add up
    // From (600, 300) the pointer ends at (630, 305): x adds 10 + 20 = 30, and y adds -5 + 10 = 5.
    // Keeping just the last move would give 20 and 10.
    d.peek();
    EXPECT_FLOAT_EQ(d.axis("Mouse X"), 30 * DesktopInput::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(d.axis("Mouse Y"), 5 * DesktopInput::kMouseAxisPerPixel);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);
    d.frame();  // a frame without movement
    d.peek();
    EXPECT_EQ(d.axis("Mouse X"), 0);
    EXPECT_EQ(d.axis("Mouse Y"), 0);
}

TEST(DesktopInput, AClickOnAButtonRunsTheHandlerThePressCommandRuns) {
    Desk d;
    int pressed = 0;
    Object& play = d.rect(d.world.createObject("play"), 400, 200, 200, 80);
    play.add<platform::Button>().addHandler("intro.Play", [&] { ++pressed; });
    d.world.createObject("Text", &play).add<platform::Text>().text = "Play";  // a caption filling its button
    d.frame();
    // The console command runs first and sets the count to 1, so the mouse click below has to
    // reach the same handler to make it 2.
    d("press intro.Play");
    ASSERT_EQ(pressed, 1);

    // The button covers x 400 to 600 and y 200 to 280, so this is its centre, where the caption
    // lies as well. The click must get through the child text to the button that owns it.
    d.click(500, 240);
    EXPECT_EQ(pressed, 2);
    // Down on the button, up elsewhere: no press (the player slid off it).
    d.send(pointer(T::PointerDown, 500, 240));
    // The release point is outside the button, and it is the release that decides whether the
    // press counts.
    d.send(pointer(T::PointerUp, 900, 600));
    EXPECT_EQ(pressed, 2);
    // Over the button the pointer is on the interface, and a click makes no finger on the world.
    d.send(pointer(T::PointerMove, 450, 210));
    d.peek();
    EXPECT_TRUE(d.world.input.pointerOverUI);
    // The clicks above came in since the last completed frame, yet none of them left a touch
    // behind, because the button took them.
    EXPECT_EQ(d.world.input.touchCount(), 0);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);
    // A button that cannot be pressed takes nothing.
    play.get<platform::Button>()->interactable = false;
    // Same point as before: with the button disabled the handler stays silent, and the pointer no
    // longer counts as being over the interface.
    d.click(500, 240);
    EXPECT_EQ(pressed, 2);
    d.peek();
    EXPECT_FALSE(d.world.input.pointerOverUI);
}

TEST(DesktopInput, ADragOnTheWorldIsAMovingFingerAndAQuickClickStillBeginsAndEnds) {
    Desk d;
    // There is no control in this world, so the press becomes a touch instead of going to the
    // interface.
    d.send(pointer(T::PointerDown, 100, 100));
    d.peek();
    ASSERT_EQ(d.world.input.touchCount(), 1);
    EXPECT_EQ(d.world.input.touches()[0].phase, Touch::Phase::Began);
    EXPECT_FALSE(d.world.input.pointerOverUI);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);

    d.peek();  // held still
    EXPECT_EQ(d.world.input.touches()[0].phase, Touch::Phase::Stationary);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);

    d.send(pointer(T::PointerMove, 130, 90));
    d.peek();
    // The reference points into the current touch list, so it is read before the next frame
    // changes that list.
    const Touch& t = d.world.input.touches()[0];
    EXPECT_EQ(t.phase, Touch::Phase::Moved);
    EXPECT_EQ(t.fingerId, 0);
    // The deltas are relative to the previous position: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_FLOAT_EQ(t.dx, 30);
    EXPECT_FLOAT_EQ(t.dy, -10);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);

    d.send(pointer(T::PointerUp, 130, 90));
    d.peek();
    EXPECT_EQ(d.world.input.touches()[0].phase, Touch::Phase::Ended);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);
    // The ended touch is reported for one frame and is gone once afterFrame has run.
    EXPECT_EQ(d.world.input.touchCount(), 0);

    // Down and up between two frames: the game still sees the finger begin, then end.
    d.click(50, 60);
    d.peek();
    ASSERT_EQ(d.world.input.touchCount(), 1);
    EXPECT_EQ(d.world.input.touches()[0].phase, Touch::Phase::Began);
    d.world.frame(testrig::kFrame);
    d.input.afterFrame(d.world);
    // The release was already known in the previous frame but is held back until this one.
    // Reporting both at once would cost the game either the beginning or the end of the touch.
    d.peek();
    EXPECT_EQ(d.world.input.touches()[0].phase, Touch::Phase::Ended);
}

// The spacing of the two fingers of the wheel's pinch over the frames it takes.
std::vector<float> pinch(Desk& d, float notches) {
    // The pointer is put in the middle of the 1280 by 720 screen before the wheel turns.
    d.send(pointer(T::PointerMove, 640, 360));
    d.send(wheel(notches));
    std::vector<float> spacing;
    // The loop has to outlast the whole pinch, because the check after it expects both fingers to
    // be up again.
    for (int i = 0; i < 80; ++i) {
        d.peek();
        const auto& t = d.world.input.touches();
        // Frames without two fingers are skipped, so the returned list covers just the frames of
        // the pinch itself.
        if (t.size() == 2) {
            EXPECT_EQ(t[0].fingerId, 0);
            EXPECT_EQ(t[1].fingerId, 1);
            // Spacing is measured along x alone, which relies on the two fingers lying side by
            // side.
            spacing.push_back(std::fabs(t[1].x - t[0].x));
        }
        d.world.frame(testrig::kFrame);
        d.input.afterFrame(d.world);
    }
    EXPECT_EQ(d.world.input.touchCount(), 0) << "the fingers lift once the wheel rests";
    return spacing;
}

TEST(DesktopInput, TheWheelPinchesTwoFingersTogetherOrApart) {
    // Each direction gets its own desk, so the second pinch does not start from what the first one
    // left.
    Desk in, out;
    auto closing = pinch(in, 1);  // away from the player: the camera comes in
    auto spreading = pinch(out, -1);
    // This has to be an ASSERT: the loop at the end indexes the first kPinchHoldFrames entries and
    // would read past a shorter list.
    ASSERT_GT(closing.size(), size_t(DesktopInput::kPinchHoldFrames));
    EXPECT_FLOAT_EQ(closing.front(), 2 * DesktopInput::kPinchHalfSpan);
    EXPECT_LT(closing.back(), closing.front());
    EXPECT_GT(spreading.back(), spreading.front());
    // The fingers rest first (cameras ignore a touch's first frames), then move.
    for (int i = 0; i < DesktopInput::kPinchHoldFrames; ++i) EXPECT_FLOAT_EQ(closing[i], closing.front());
}

TEST(DesktopInput, SlidersFollowTheDragAndFieldsTakeTypedText) {
    Desk d;
    Object& so = d.rect(d.world.createObject("throttle"), 100, 100, 400, 40);
    auto& slider = so.add<platform::Slider>();
    slider.setMinValue(-1);
    slider.setMaxValue(1);
    std::vector<float> seen;
    slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });
    Object& fo = d.rect(d.world.createObject("name"), 100, 300, 400, 40);
    auto& field = fo.add<platform::InputField>();
    field.characterLimit = 4;
    field.binding = "name";
    std::vector<std::string> ended;
    field.onEndEdit.push_back([&](const std::string& s) { ended.push_back(s); });
    d.frame();

    // The track starts at 100 and is 400 wide: (200 - 100) / 400 = 0.25, and -1 + 0.25 * 2 = -0.5.
    // The press alone already moves the slider, before any drag.
    d.send(pointer(T::PointerDown, 200, 120));  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), -0.5f);
    d.send(pointer(T::PointerMove, 400, 130));  // three quarters
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // This point is outside the slider in both directions. The drag stays with the slider it began
    // on, and the value is clamped to the maximum.
    d.send(pointer(T::PointerMove, 900, 700));  // past the end
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    d.send(pointer(T::PointerUp, 900, 700));
    d.send(pointer(T::PointerMove, 100, 100));  // let go: moving no longer drags
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // One report for each change: neither the release nor the move after it adds an entry.
    EXPECT_EQ(seen, (std::vector<float>{-0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(d.world.input.touchCount(), 0);

    d.click(300, 320);
    ASSERT_EQ(d.input.focused(), &field);
    d.send(keyEvent(T::KeyDown, Key::W));  // a letter while typing steers nothing
    // Three characters but four bytes in UTF-8. The limit counts characters, so one more letter
    // still fits and only the x of the next text is taken.
    d.send(text("Ană"));
    d.send(text("xyz"));  // past the limit of 4
    d.peek();
    EXPECT_EQ(d.axis("Vertical"), 0);
    EXPECT_EQ(field.text, "Anăx");
    d.send(keyEvent(T::KeyDown, Key::Backspace));
    // Key repeats count here, so the two events remove the x and then the whole two-byte letter,
    // leaving no broken half behind.
    d.send(keyEvent(T::KeyDown, Key::Backspace, true));  // held, repeating
    EXPECT_EQ(field.text, "An");
    EXPECT_TRUE(ended.empty()) << "the edit is reported once typing ends";
    // Return ends the edit: the focus is dropped and the final text is reported once.
    d.send(keyEvent(T::KeyDown, Key::Return));
    EXPECT_EQ(d.input.focused(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"An"});
    // The console edit replaces the text without focusing the field, and it reports through the
    // same onEndEdit handlers.
    d("type name Ion");  // the console's edit of the same field
    EXPECT_EQ(ended, (std::vector<std::string>{"An", "Ion"}));

    // Focused again, then a click elsewhere ends the typing too; an unchanged text reports nothing.
    d.click(300, 320);
    // Typing appends to what the console left, and the result is exactly the four characters
    // allowed.
    d.send(text("!"));
    d.click(1000, 600);
    EXPECT_EQ(ended.back(), "Ion!");
    d.click(300, 320);
    d.click(1000, 600);
    // The last focus and click away changed nothing, so the count stays at the three reports An,
    // Ion and Ion!.
    EXPECT_EQ(ended.size(), 3u);
}

TEST(DesktopInput, AnUprightLeverFollowsTheDragUpAndDown) {
    Desk d;
    auto& lever = d.rect(d.world.createObject("throttle"), 1000, 300, 60, 400).add<platform::Slider>();
    lever.setMinValue(-1);
    lever.setMaxValue(1);
    lever.upright = true;
    d.frame();
    // The top of the lever is its maximum: (400 - 300) / 400 = 0.25 of the way down gives 1 - 0.25
    // * 2 = 0.5.
    d.send(pointer(T::PointerDown, 1030, 400));  // a quarter down from the top
    EXPECT_FLOAT_EQ(lever.value(), 0.5f);
    // x is far outside the 60 wide lever, yet the drag goes on. y is 0.75 of the way down, so the
    // value is 1 - 0.75 * 2 = -0.5.
    d.send(pointer(T::PointerMove, 1200, 600));  // across is nothing, down is astern
    EXPECT_FLOAT_EQ(lever.value(), -0.5f);
    d.send(pointer(T::PointerMove, 1030, 100));  // past the top
    EXPECT_FLOAT_EQ(lever.value(), 1.0f);
    d.send(pointer(T::PointerUp, 1030, 100));
}

TEST(DesktopInput, APickerClickPicksTheColourUnderThePointer) {
    struct Case {
        float u, v;
        platform::Color c;
    };
    // u runs through the hues and v goes from white at 0 through the pure hue at 0.5 to black at
    // 1. At u = 1/6 the hue is yellow, and v = 0.75 is half-way to black, which gives (0.5, 0.5,
    // 0).
    const Case cases[] = {
        {0, 0.5f, {1, 0, 0, 1}}, {1.0f / 3, 0.5f, {0, 1, 0, 1}}, {2.0f / 3, 0.5f, {0, 0, 1, 1}},
        {0.5f, 0, {1, 1, 1, 1}}, {0.5f, 1, {0, 0, 0, 1}},        {1.0f / 6, 0.75f, {0.5f, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        platform::Color got = platform::gfx::pickerColorAt(c.u, c.v);
        EXPECT_NEAR(got.r, c.c.r, 1e-4) << c.u << "," << c.v;
        EXPECT_NEAR(got.g, c.c.g, 1e-4) << c.u << "," << c.v;
        EXPECT_NEAR(got.b, c.c.b, 1e-4) << c.u << "," << c.v;
    }
    Desk d;
    Object& po = d.rect(d.world.createObject("hull"), 0, 0, 600, 300);
    auto& picker = po.add<platform::ColorPicker>();
    std::vector<float> got;
    picker.onColorChanged.push_back([&](float r, float g, float b, float a) { got = {r, g, b, a}; });
    d.frame();
    // A third across the field (the wide box shows the chosen colour at its right), half way down: green.
    const platform::gfx::Box field = platform::gfx::pickerField({&po, 0, 0, 600, 300});
    // The click is placed by the field's own width, not the box's 600, because the hue is spread
    // over the field alone. 150 of 300 gives v = 0.5, the pure hue.
    d.click(field.w / 3, 150);
    // at() throws on an empty vector, so a handler that never ran fails the test instead of
    // reading out of bounds.
    EXPECT_NEAR(got.at(1), 1, 1e-4);
    EXPECT_NEAR(got.at(0), 0, 1e-4);
}

TEST(DesktopInput, EscapePressesTheInnermostShownBackButtonAndArrowsHoldTheSteering) {
    Desk d;
    // The order is the priority: the resume button is tried first, and the pause button gets the
    // key when resume is not showing.
    d.input.bindings.escape = {"Menu.Resume", "Menu.Pause"};
    // The entry names an axis, then the control for its negative side and the one for its positive
    // side. Only leftarrow is created in this test, so the D key has no arrow to press.
    d.input.bindings.holds = {{"Horizontal", "leftarrow", "rightarrow"}};
    std::vector<std::string> calls;
    Object& pause = d.world.createObject("pausebutton");
    pause.add<platform::Button>().addHandler("Menu.Pause", [&] { calls.push_back("pause"); });
    // The panel starts out not open, which is why the first Escape passes over the resume button
    // inside it.
    Object& panel = testrig::animated(d.world, "panelpause");
    Object& resume = d.world.createObject("resume", &panel);
    resume.add<platform::Button>().addHandler("Menu.Resume", [&] { calls.push_back("resume"); });
    int down = 0, up = 0;
    Object& left = d.rect(d.world.createObject("leftarrow"), 0, 600, 100, 100);
    left.add<platform::Image>();
    auto& pe = left.add<platform::PointerEvents>();
    pe.onPointerDown.push_back({"ArrowRight.OnPointerDownButton", [&] { ++down; }});
    pe.onPointerUp.push_back({"ArrowRight.OnPointerUpButton", [&] { ++up; }});
    d.frame();

    d.send(keyEvent(T::KeyDown, Key::Escape));
    d.send(keyEvent(T::KeyDown, Key::Escape, true));  // held: once
    d.send(keyEvent(T::KeyUp, Key::Escape));
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    // With the panel open both buttons are available, and the earlier entry in the escape list
    // wins.
    panel.get<platform::Animator>()->setBool("open", true);
    d.send(keyEvent(T::KeyDown, Key::Escape));
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));

    d.send(keyEvent(T::KeyDown, Key::A));
    // Two frames with the key held must give a single pointer-down: the arrow's handlers run when
    // the hold changes, not once per frame.
    d.frame();
    d.frame();
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 0);
    d.send(keyEvent(T::KeyDown, Key::D));  // both ways: the arrow is let go, as the axis rests
    d.frame();
    EXPECT_EQ(up, 1);
    // A is still held, so letting go of D takes the axis back to the left and the arrow is pressed
    // a second time.
    d.send(keyEvent(T::KeyUp, Key::D));
    d.frame();
    EXPECT_EQ(down, 2);
    d.send(keyEvent(T::KeyUp, Key::A));
    d.frame();
    EXPECT_EQ(up, 2);

    // The mouse holds the arrow while the button is down.
    d.send(pointer(T::PointerDown, 50, 650));
    // The mouse runs the arrow's handler inside send, with no frame needed.
    EXPECT_EQ(down, 3);
    d.send(pointer(T::PointerUp, 50, 650));
    EXPECT_EQ(up, 3);
}

TEST(DesktopInput, ThrottleKeysStepTheLeverWhichStaysWhereItIsPut) {
    struct Step {
        T type;
        Key key;
        bool repeat = false;
    };
    // steps are sent in order to a lever starting at 0, and lever is the value expected after the
    // last of them.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        float lever;
    };
    const Step wDown{T::KeyDown, Key::W}, wHeld{T::KeyDown, Key::W, true}, wUp{T::KeyUp, Key::W};
    const Step sDown{T::KeyDown, Key::S}, sUp{T::KeyUp, Key::S};
    const Step upDown{T::KeyDown, Key::Up}, downDown{T::KeyDown, Key::Down}, downHeld{T::KeyDown, Key::Down, true};
    // Each key-down, repeats included, moves the lever by 0.25 and key-up moves nothing. Six steps
    // up would be 1.5 and stop at 1; W, S, S goes 0.25, 0, -0.25.
    const Case cases[] = {
        {"a press is one step", {wDown}, 0.25f},
        {"released, the lever stays", {wDown, wUp}, 0.25f},
        {"held, each repeat steps on", {wDown, wHeld, wHeld}, 0.75f},
        {"held past the top, the lever stops at full", {wDown, wHeld, wHeld, wHeld, wHeld, wHeld, wUp}, 1},
        {"the up arrow as W", {upDown}, 0.25f},
        {"S backs off, then reverses", {wDown, wUp, sDown, sUp, sDown, sUp}, -0.25f},
        {"the down arrow held to full astern", {downDown, downHeld, downHeld, downHeld, downHeld, downHeld}, -1},
        {"both keys: the second undoes the first", {wDown, sDown, sUp, wUp}, 0},
        {"both keys down: idle, not a hair off", {upDown, downDown}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk d;
        // The binding gives the name of the lever's object and the size of one step.
        d.input.bindings.levers = {{"throttle", 0.25f}};
        auto& lever = d.rect(d.world.createObject("throttle"), 800, 600, 300, 50).add<platform::Slider>();
        lever.setMinValue(-1);
        lever.setMaxValue(1);
        float reported = 0;
        lever.onValueChanged.push_back([&](float v) { reported = v; });
        d.frame();
        for (const Step& st : c.steps) {
            d.send(keyEvent(st.type, st.key, st.repeat));
            // A frame after each event would expose a lever that creeps while a key is down or
            // springs back on release.
            d.frame();
        }
        // One more frame without input: the lever has to stay where the last step put it.
        d.frame();
        EXPECT_FLOAT_EQ(lever.value(), c.lever);
        EXPECT_FLOAT_EQ(reported, c.lever) << "the lever's handlers hear each step, as on a drag";
        EXPECT_EQ(d.axis("Vertical"), 0) << "with a lever bound the keys drive no axis";
    }

    // A lever not on screen is left alone.
    Desk d;
    d.input.bindings.levers = {{"throttle", 0.25f}};
    Object& hidden = d.world.createObject("throttle");
    auto& lever = hidden.add<platform::Slider>();
    // The binding still names this object, but while it is inactive the key must not change its
    // value.
    hidden.setActive(false);
    d.frame();
    d.send(keyEvent(T::KeyDown, Key::W));
    EXPECT_EQ(lever.value(), 0);
}

TEST(DesktopInput, ElementsThatGoAwayAreForgottenNotTouched) {
    Desk d;
    Object& fo = d.rect(d.world.createObject("name"), 100, 300, 400, 40);
    fo.add<platform::InputField>();
    Object& so = d.rect(d.world.createObject("slider"), 100, 100, 400, 40);
    so.add<platform::Slider>();
    d.frame();
    d.click(300, 320);
    ASSERT_NE(d.input.focused(), nullptr);
    // No release is sent before the slider is destroyed, so the drag is still open when its target
    // disappears.
    d.send(pointer(T::PointerDown, 200, 120));  // the slider held while it goes
    d.world.destroy(fo);
    d.world.destroy(so);
    // The frame after the destruction must pass without touching either element, and no field may
    // be reported as focused afterwards.
    d.frame();
    EXPECT_EQ(d.input.focused(), nullptr);
    // Text, a move and a release would normally go to the focused field and the dragged slider.
    // With both gone they must have no effect.
    d.send(text("abc"));
    d.send(pointer(T::PointerMove, 300, 120));
    d.send(pointer(T::PointerUp, 300, 120));
    d.frame();  // nothing of the gone elements is used (the sanitizer build would tell)
}

TEST(DesktopInput, TheWindowSizeIsTheScreenSize) {
    Desk d;
    DesktopEvent e;
    e.type = T::Resized, e.width = 800, e.height = 600;
    d.send(e);
    // The new size reaches the world's screen as soon as the event is handled, without waiting for
    // a frame.
    EXPECT_EQ(d.world.screen.width, 800);
    EXPECT_EQ(d.world.screen.height, 600);
    d.send(event(T::Minimized));
    EXPECT_TRUE(d.world.screen.minimized);
    d.send(event(T::Restored));
    EXPECT_FALSE(d.world.screen.minimized);
    // Neither minimising nor restoring the window counts as a request to close it.
    EXPECT_FALSE(d.input.closeRequested());
    d.send(event(T::Close));
    EXPECT_TRUE(d.input.closeRequested());
}

}  // namespace
