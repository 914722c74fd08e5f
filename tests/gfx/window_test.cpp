// The game's window itself, opened on SDL's off-screen video driver (an EGL context on Mesa's
// software renderer): it draws what the headless renderer draws, and the frame it drew last reads
// back upright for the capture and the screenshot share.
#include "platform/gfx/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/gfx/renderer.h"
#include "platform/core/world.h"
#include "support/drawingRig.h"

namespace {

using platform::Object;

Object& panel(platform::World& w, const char* name, platform::Color c, float x, float y, float wd, float h) {
    Object& o = w.createObject(name);
    o.add<platform::Image>().color = c;
    auto& r = o.add<platform::RectTransform>();
    r.x = x, r.y = y, r.width = wd, r.height = h;
    return o;
}

bool red(const platform::RgbImage& img, int x, int y) {
    const testrig::Pixel p = testrig::pixelAt(img, x, y);
    return p.r > 240 && p.g < 15 && p.b < 15;
}

TEST(Window, DrawsTheWorldAndReadsTheLastFrameBackUpright) {
    SKIP_DRAWING_UNDER_SANITIZER();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // never a window on the desktop of whoever runs the tests
    std::string why;
    auto window = platform::gfx::Window::open("test", 320, 180, &why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_EQ(window->width(), 320);
    EXPECT_EQ(window->height(), 180);
    platform::RgbImage img;
    EXPECT_FALSE(window->readFrame(img, &why)) << "nothing drawn yet";

    platform::World world;
    world.screen.setResolution(320, 180, false);
    panel(world, "topleft", {1, 0, 0, 1}, 0, 0, 320, 180);  // a red corner, top left only
    world.runFrames(1);
    platform::gfx::Window* w = window.get();
    world.display.setPresenter(std::move(window));

    // The capture (and with it the share) goes through the window.
    ASSERT_TRUE(world.display.capture(world, img, &why)) << why;
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    EXPECT_TRUE(red(img, 5, 5));
    EXPECT_FALSE(red(img, 315, 5));
    EXPECT_FALSE(red(img, 5, 175));
    w->swap();
    EXPECT_EQ(w->errors(), 0u);
    EXPECT_EQ(platform::gfx::glErrorsOf(*w), 0u);

    // A lower resolution draws a smaller frame, shown stretched in the window; read back as drawn.
    ASSERT_TRUE(w->draw(world, 160, 90, &why)) << why;
    w->swap();
    ASSERT_TRUE(w->readFrame(img, &why)) << why;
    EXPECT_EQ(img.width, 160);
    EXPECT_EQ(img.height, 90);
    EXPECT_TRUE(red(img, 5, 5));
    EXPECT_FALSE(red(img, 155, 85));
    EXPECT_FALSE(w->draw(world, 0, 90, &why));
    EXPECT_EQ(w->errors(), 0u);
    w->poll();  // the off-screen window has no player, but polling it is safe
}

// Where no display leads to a window, opening one fails and says why: the game does not play on
// unseen. (Here SDL would otherwise pick its off-screen driver by itself.)
TEST(Window, WithoutADisplayThereIsNoWindow) {
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* v : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* now = std::getenv(v);
        saved.push_back({v, now ? std::optional<std::string>(now) : std::nullopt});
        unsetenv(v);
    }
    std::string why;
    auto window = platform::gfx::Window::open("test", 320, 180, &why);
    for (auto& s : saved)
        if (s.value) setenv(s.name.c_str(), s.value->c_str(), 1);
    if (window) GTEST_SKIP() << "this machine has a display without DISPLAY (a console framebuffer)";
    EXPECT_NE(why.find("display"), std::string::npos) << why;
}

}  // namespace
