// The window's loop without a window: a player's clicks and keys go through the input mapping into
// the game's frames, reaching what the console's commands reach.
#include "app/window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/ports.h"
#include "platform/gfx/layout.h"
#include "platform/sim/physics.h"
#include "platform/sim/ship.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

using platform::gfx::DesktopEvent;
using T = DesktopEvent::Type;

// One world and one DesktopInput live as long as the fixture, so a test's steps all go through the
// same pair and a key pressed in one call of frames can be released in a later one.
struct Desktop : testrig::SceneRig {
    platform::gfx::DesktopInput input;
    Desktop() {
        scenes::config().musicServer = "";
        // aim lays the interface out at this same screen size, so the points it returns and the
        // events that click sends share one coordinate space.
        world.screen.setResolution(1280, 720, false);
        input.bindings = app::desktopBindings();
    }

    // The events reach the first frame alone, and later ones get an empty list, so a press isn't
    // delivered again. The vector is taken by value, which leaves the caller's events as they
    // were. A false from windowFrame ends the run at once, skipping the frames that remain.
    bool frames(int n, std::vector<DesktopEvent> events = {}) {
        for (int i = 0; i < n; ++i) {
            if (!app::windowFrame(world, input, events, testrig::kFrame)) return false;
            events.clear();
        }
        return true;
    }
    // A point of the shown button bound as the name where a click lands on it, as a player aims.
    std::optional<std::pair<float, float>> aim(const std::string& binding) {
        const int w = world.screen.width, h = world.screen.height;
        // The layout is taken afresh on each call, because buttons come and go with the panels
        // that carry them.
        for (const auto& b : platform::gfx::layoutInterface(world, w, h)) {
            auto* button = b.object->get<platform::Button>();
            if (!button || !button->boundTo(binding)) continue;
            // Fifteen points are tried, the centre first, then others nearer the edges. For a
            // button 200 wide at x 100, the x values are 200, 150, 250, 120 and 280, at each of
            // three heights.
            for (float fy : {0.5f, 0.25f, 0.75f})
                for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
                    const float x = b.x + b.w * fx, y = b.y + b.h * fy;
                    // Lying inside the rectangle isn't enough: the hit test must give back this
                    // very button. Where it gives another button or none, the next point is tried.
                    if (platform::gfx::buttonAt(world, w, h, x, y) == button) return std::pair{x, y};
                }
        }
        // Reached both when no shown button has the binding and when none of its points lands on
        // it. Tests use this to tell that a button can't be clicked.
        return std::nullopt;
    }
    void click(const std::string& binding) {
        auto at = aim(binding);
        // A fatal assertion in a helper returns from the helper alone, so callers wrap click in
        // ASSERT_NO_FATAL_FAILURE to stop the whole test.
        ASSERT_TRUE(at) << "no shown button bound as " << binding << " can be clicked";
        DesktopEvent down, up;
        down.type = T::PointerDown, up.type = T::PointerUp;
        down.x = up.x = at->first, down.y = up.y = at->second;
        // Press and release go in as one frame's events, in that order. The result of frames is
        // dropped, so a test that cares about the loop's end must call frames itself.
        frames(1, {down, up});
    }
    void key(platform::gfx::Key k) {
        DesktopEvent down, up;
        down.type = T::KeyDown, up.type = T::KeyUp;
        down.key = up.key = k;
        frames(1, {down, up});
    }
};

TEST(WindowLoop, ANewGameIsPlayedWithTheMouseFromTheSplashToTheHub) {
    Desktop d;
    d.world.scenes.loadScene(0);
    d.world.frame(testrig::kFrame);
    // 10.2 * 60 comes to 612 frames without input, run before the first button is looked for.
    d.frames(int(10.2 * 60));
    for (const char* b :
         {"ConsentDialog.Close", "SetLanguage.English", "MainMenu.NewGame", "NewGame.Liverpool", "NewGame.PlayGame"}) {
        SCOPED_TRACE(b);
        ASSERT_NO_FATAL_FAILURE(d.click(b));
        // What one click sets off gets two frames to show, since the next click needs its button
        // in the layout.
        d.frames(2);
    }
    d.frames(int(4.3 * 60));
    EXPECT_EQ(d("scene"), "MainMenu2\n");
    EXPECT_EQ(d("get language"), "language = 1\n");
}

// Past the hub by mouse alone: a boat bought, its hull painted on the picker, out to sea and a
// contract taken from the board.
TEST(WindowLoop, AMousePlayerBuysAndPaintsABoatAndTakesAContractAtSea) {
    Desktop d;
    d.returningPlayer(1);
    // The save is filled before the hub loads, so the scene starts from these values.
    for (auto [k, v] : {std::pair{"boat1", 1},
                        {"dock", 14},
                        {"fuel1", 100},
                        {"damage1", 100},
                        {"tutorial", 1},
                        {"cash", 500000},
                        {"coins", 400}})
        d.world.store.setInt(k, v);
    d.world.scenes.loadScene("MainMenu2");
    d.world.frame(testrig::kFrame);
    d.frames(60);
    ASSERT_EQ(d("scene"), "MainMenu2\n");

    for (const char* b : {"InitAnims.ChangeBoat", "BSelectFunctions.Next", "BuyBoats.BuyBoat"}) {
        SCOPED_TRACE(b);
        ASSERT_NO_FATAL_FAILURE(d.click(b));
        // Ninety frames follow each click, so the next button has time to become clickable.
        d.frames(90);
    }
    EXPECT_EQ(d("get boat2"), "boat2 = 1\n");
    EXPECT_EQ(d.world.store.getInt("cash"), 100000) << "the boat cost 400,000";

    ASSERT_NO_FATAL_FAILURE(d.click("CustomizeMenu.ShowCustomizeFromList"));
    d.frames(120);
    ASSERT_NO_FATAL_FAILURE(d.click("ChangeColor.ChangeColorr"));
    d.frames(140);
    const platform::Object* picker = nullptr;
    // The picker is found by its ColorPicker component, as aim knows only buttons. The press is
    // placed by hand at 0.6 of the width and 0.4 of the height: a picker 200 wide at x 100 is
    // pressed at x 220.
    for (const auto& b : platform::gfx::layoutInterface(d.world, d.world.screen.width, d.world.screen.height))
        if (b.object->get<platform::ColorPicker>()) {
            picker = b.object;
            DesktopEvent down, up;
            down.type = T::PointerDown, up.type = T::PointerUp;
            down.x = up.x = b.x + b.w * 0.6f, down.y = up.y = b.y + b.h * 0.4f;
            d.frames(1, {down, up});
        }
    ASSERT_NE(picker, nullptr) << "the hull picker is on screen";
    ASSERT_NO_FATAL_FAILURE(d.click("ChangeColor.SaveColor"));
    d.frames(2);
    EXPECT_EQ(d.world.store.getInt("coins"), 360) << "painting costs forty coins";
    // Just the presence of a saved colour is checked, not its value, which hangs on where in the
    // picker the press fell.
    EXPECT_NE(d.world.store.getString("mat2"), "") << "the picked colour is saved";

    for (const char* b : {"CustomizeMenu.HideCustomize", "InitAnims.BackMenu", "StartGame.StartMenu",
                          "StartGame.PlayCargo", "ButtonsSelection.BackToPlay"}) {
        SCOPED_TRACE(b);
        // Here the wait comes before the click, so the screen opened by the previous button, or by
        // the save above, has 150 frames to settle.
        d.frames(150);
        ASSERT_NO_FATAL_FAILURE(d.click(b));
    }
    d.frames(int(8 * 60));
    ASSERT_EQ(d("scene"), "Ocean1\n");
    // The offers aren't fixed by the test, so it takes the first button with a handler whose
    // binding starts with the prefix. The rest of the binding is left open, and click then uses
    // the full name found.
    std::string accept;
    for (const auto& b : platform::gfx::layoutInterface(d.world, d.world.screen.width, d.world.screen.height))
        if (auto* button = b.object->get<platform::Button>(); button && accept.empty())
            for (const auto& h : button->handlers)
                if (h.binding.rfind("CurseManager.Cursa", 0) == 0) accept = h.binding;
    ASSERT_FALSE(accept.empty()) << "the job board is open\n" << d("buttons") << d("get vaporr") << d("get dock");
    ASSERT_NO_FATAL_FAILURE(d.click(accept));
    d.frames(2);
    EXPECT_GT(d.world.store.getInt("cursa"), 0) << "a contract taken by " << accept;
}

TEST(WindowLoop, TheKeysSailTheBoatAndEscapeOpensAndClosesThePauseMenu) {
    Desktop d;
    d.boatAtDock(3, 1);
    d.world.store.setInt("language", 1);
    d.world.scenes.loadScene("Ocean1");
    d.frames(30);
    // The port's job board opens and freezes play: closed with a click, the boat taken out of its reach.
    for (const char* close : {"CurseManager.HideCargoStanga", "CurseManager.HideCargoDreapta"})
        if (d.aim(close)) {
            // Which of the two close buttons is shown isn't assumed; one that can't be clicked is
            // passed over.
            ASSERT_NO_FATAL_FAILURE(d.click(close));
        }
    platform::Object* boat = d.clearOfBerth(1);
    ASSERT_NE(boat, nullptr);
    d.frames(2);
    // Play has to be running again before the keys are tried, since a frozen boat would make the
    // sailing checks below meaningless.
    ASSERT_EQ(d("timescale"), "1\n");

    // W held opens the throttle step by step, A holds the left steering arrow, E the thrusters to starboard.
    auto* ship = boat->get<platform::ShipController>();
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->input, nullptr);
    auto* lever = d.world.find("throttle")->get<platform::Slider>();
    const platform::Vec3 from = boat->transform.position();
    DesktopEvent w, a, e;
    w.type = a.type = e.type = T::KeyDown;
    w.key = platform::gfx::Key::W, a.key = platform::gfx::Key::A, e.key = platform::gfx::Key::E;
    // The three keys go down in one frame and stay down, as no KeyUp is sent until the boat has
    // sailed.
    d.frames(1, {w, a, e});
    EXPECT_FLOAT_EQ(lever->value(), 0.1f) << "a press is one step";
    w.repeat = true;
    // From 0.1, nine repeats are enough to reach 1. The other three show that the lever stops
    // there.
    for (int i = 0; i < 12; ++i) d.frames(2, {w});
    d.frames(180);
    EXPECT_FLOAT_EQ(ship->input->throttle, 1);
    EXPECT_FLOAT_EQ(lever->value(), 1);
    EXPECT_EQ(ship->input->rudder, -1);
    EXPECT_EQ(ship->input->bowThruster, 1);
    const platform::Vec3 to = boat->transform.position();
    // Height is left out of the distance, so bobbing on the water doesn't pass for headway.
    EXPECT_GT(std::hypot(to.x - from.x, to.z - from.z), 2.0f) << "the boat made way";
    w.repeat = false;
    // The loop goes through pointers so that w, a and e themselves become releases.
    for (DesktopEvent* k : {&w, &a, &e}) k->type = T::KeyUp;
    d.frames(1, {w, a, e});
    d.frames(120);
    EXPECT_FLOAT_EQ(ship->input->throttle, 1) << "the throttle stays where it was put";
    EXPECT_FLOAT_EQ(lever->value(), 1);
    // Unlike the throttle, the rudder goes back to the middle once its key is released.
    EXPECT_EQ(ship->input->rudder, 0);
    // S and the down arrow take it back to idle, a step a press.
    DesktopEvent s;
    s.type = T::KeyDown, s.key = platform::gfx::Key::S;
    // Five presses of S and five of the down arrow, a tenth each, bring the lever from 1 to 0, so
    // both keys have to work.
    for (int i = 0; i < 5; ++i) d.frames(1, {s});
    s.key = platform::gfx::Key::Down;
    for (int i = 0; i < 5; ++i) d.frames(1, {s});
    d.frames(2);
    EXPECT_FLOAT_EQ(ship->input->throttle, 0);

    d.key(platform::gfx::Key::Escape);
    // Frames go on running at timescale 0, which lets the menu finish opening while play stands
    // still.
    d.frames(70);
    EXPECT_EQ(d("timescale"), "0\n") << "the pause menu freezes play";
    EXPECT_TRUE(d.aim("PauseButton.ResumePlay"));
    d.key(platform::gfx::Key::Escape);
    d.frames(60);
    EXPECT_EQ(d("timescale"), "1\n");
    EXPECT_FALSE(d.aim("PauseButton.ResumePlay"));
    EXPECT_TRUE(d.aim("PauseButton.Pause1"));
}

TEST(WindowLoop, ClosingTheWindowOrTheGameQuittingEndsTheLoop) {
    Desktop d;
    d.world.scenes.loadScene(0);
    d.world.frame(testrig::kFrame);
    EXPECT_TRUE(d.frames(3));
    DesktopEvent close;
    close.type = T::Close;
    const uint64_t before = d.world.time.frameCount;
    // The false has to come from the very frame that receives the close event.
    EXPECT_FALSE(d.frames(1, {close}));
    EXPECT_EQ(d.world.time.frameCount, before) << "no frame runs after the window closed";

    // A second rig keeps the quit apart from the close event: here the loop must end with no event
    // at all.
    Desktop q;
    q.world.scenes.loadScene(0);
    q.world.frame(testrig::kFrame);
    q.world.app.quit();
    EXPECT_FALSE(q.frames(1));
}

TEST(WindowLoop, PointerPositionsFollowTheResolutionTheGameDrawsAt) {
    std::vector<DesktopEvent> events(3);
    events[0].type = T::PointerDown, events[0].x = 640, events[0].y = 360;
    // The resize sits between two equal positions, so the order within the list decides which
    // scale applies to which.
    events[1].type = T::Resized, events[1].width = 1280, events[1].height = 720;
    events[2].type = T::PointerUp, events[2].x = 640, events[2].y = 360;
    // The game draws at 960 by 540 in a 1280 by 720 window, until the window is resized.
    app::toScreen(events, 960, 540, 1280, 720);
    // Before the resize the scale is 960/1280 across and 540/720 down, so 640 becomes 480 and 360
    // becomes 270.
    EXPECT_FLOAT_EQ(events[0].x, 480);
    EXPECT_FLOAT_EQ(events[0].y, 270);
    // After the resize, the same point comes through unchanged.
    EXPECT_FLOAT_EQ(events[2].x, 640);
    EXPECT_FLOAT_EQ(events[2].y, 360);
}

}  // namespace
