#include "frontend/ScreenOff.h"
#include "frontend/intro.h"
#include "platform/world.h"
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

void splash(platform::World& world, platform::Object& tidemoor) {
    auto& o = world.createObject("splash");
    auto& sprite = o.add<platform::SpriteRenderer>();
    sprite.sprite = world.resources.addSprite("Images/splash");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::intro>();
    c.sunet = kit::clip("boot", 2.0);
    c.tidemoor = &tidemoor;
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
