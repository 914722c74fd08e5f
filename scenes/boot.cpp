#include "frontend/ScreenOff.h"
#include "frontend/SplashPicture.h"
#include "frontend/intro.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

// The title animation the splash opens after 4.2 s.
platform::Object& tidemoorAnimation(platform::World& world) {
    auto& canvas = world.createObject("Canvas");
    canvas.add<platform::Canvas>();
    auto& tidemoor = kit::animatedPanel(canvas, "tidemoor");
    kit::place(tidemoor, 0, 0, 1280, 720);
    // The game's name across the middle of the splash.
    kit::put(kit::style(kit::label(tidemoor, "title", "TIDEMOOR"), 80, platform::Text::Align::Center, kit::look::navy), 0,
             250, 1280, 200);
    return tidemoor;
}

// The splash's picture, drawn on the interface: a boat at sea under a setting sun, in a frame
// above where the title's name opens; it fades in with the splash sprite.
void splashPicture(platform::World& world, platform::SpriteRenderer& sprite) {
    auto& canvas = world.createObject("SplashCanvas");
    canvas.add<platform::Canvas>();
    auto& picture = kit::place(kit::child(canvas, "picture"), 0, 0, 1280, 720);
    auto& c = picture.add<game::SplashPicture>();
    c.sprite = &sprite;
    struct Shape {
        const char* name;
        float x, y, w, h;
        platform::Color color;
    };
    for (const Shape& s : {Shape{"frame", 330, 12, 620, 268, kit::look::navy},
                           Shape{"sky", 344, 26, 592, 170, {0.96f, 0.66f, 0.42f, 1}},
                           Shape{"glow", 344, 146, 592, 50, {0.99f, 0.80f, 0.52f, 1}},
                           Shape{"sea", 344, 196, 592, 70, {0.10f, 0.33f, 0.55f, 1}},
                           Shape{"wake", 420, 212, 150, 8, {0.75f, 0.88f, 0.96f, 1}},
                           Shape{"hull", 520, 172, 260, 34, {0.62f, 0.13f, 0.12f, 1}},
                           Shape{"deck", 560, 136, 140, 36, {0.95f, 0.96f, 0.97f, 1}},
                           Shape{"bridge", 590, 112, 80, 24, {0.95f, 0.96f, 0.97f, 1}},
                           Shape{"funnel", 712, 110, 28, 62, {0.98f, 0.78f, 0.20f, 1}}}) {
        auto& im = kit::place(kit::child(picture, s.name), s.x, s.y, s.w, s.h).add<platform::Image>();
        im.color = s.color;
        c.add(im);
    }
    // The sun, a round badge low over the horizon.
    auto& sun = kit::image(world, picture, "sun", "Images/splashsun");
    kit::letter(sun.sprite, " ", {1.0f, 0.88f, 0.45f, 1});
    kit::place(sun, 820, 88, 76, 76);
    sun.color = {1.0f, 0.88f, 0.45f, 1};
    c.add(sun);
}

void splash(platform::World& world, platform::Object& tidemoor) {
    auto& o = world.createObject("splash");
    auto& sprite = o.add<platform::SpriteRenderer>();
    sprite.sprite = world.resources.addSprite("Images/splash");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::intro>();
    c.sunet = kit::clip("boot", 2.0);
    c.tidemoor = &tidemoor;
    splashPicture(world, sprite);
}

}  // namespace

void buildBoot(platform::World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    splash(world, tidemoorAnimation(world));
    world.createObject("ScreenOff").add<game::ScreenOff>();
}

}  // namespace scenes
