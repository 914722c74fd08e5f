/*
 * Runs the boot splash as four independent routines that Start launches together, each with its
 * own delay: sound, fade, title animation and scene load. Before and between those launches Start
 * resets per-run keys and sets the display. The routines are started by the names registered in
 * the constructor, so the two must agree.
 */
#include "frontend/intro.h"

#include "common/keys.h"
#include "frontend/loadingScreen.h"
#include "platform/core/world.h"

namespace game {

intro::intro() {
    registerRoutine("Music", &intro::Music);
    registerRoutine("FadeIn", &intro::FadeIn);
    registerRoutine("TidemoorAnim", &intro::TidemoorAnim);
    registerRoutine("LoadNewGame", &intro::LoadNewGame);
}

void intro::Awake() { source = object().get<platform::AudioSource>(); }

void intro::Start() {
    auto& w = world();
    w.crossPromo.initialize();
    // A streak and a press debounce belong to one run of the app.
    keys::set(w.store, keys::consecutive, 0);
    keys::set(w.store, keys::apasat, 0);
    startRoutine("Music");
    // Must be fetched before setAlpha, which silently does nothing without a renderer; the sprite
    // is then fully transparent before the fade begins.
    rend = object().get<platform::SpriteRenderer>();
    setAlpha(0);
    startRoutine("FadeIn");
    startRoutine("TidemoorAnim");
    startRoutine("LoadNewGame");
    keys::set(w.store, keys::backtomenu, 0);
    // Both branches apply quality level 2; only the one for tutorial 0 also overwrites the stored
    // graphics and resolution choices.
    if (keys::get(w.store, keys::tutorial) != 0) {
        w.quality.setQualityLevel(2, true);
    } else {
        // Until the first voyage is done every start begins on high graphics at 1280x720.
        keys::set(w.store, keys::graphictype, 1);
        w.quality.setQualityLevel(2, true);
        keys::set(w.store, keys::resolutiontype, 1);
    }
    w.screen.setResolution(1280, 720, true);
}

// Changes the alpha alone: the colour is read, altered and written back, so red, green and blue
// stay.
void intro::setAlpha(float a) {
    if (!rend) return;
    platform::Color c = rend->material().color;
    c.a = a;
    rend->material().color = c;
}

platform::Routine intro::Music() {
    co_await wait(0.5);
    if (source && sunet) source->playOneShot(sunet, 1.0f);
}

// Alpha climbs from 0.015 in steps of 0.025 and stops before passing 1, so the last value set is
// about 0.99, after 40 settings.
platform::Routine intro::FadeIn() {
    float a = 0.015f;
    setAlpha(a);
    co_await wait(0.01);
    while (true) {
        a += 0.025f;
        if (a > 1.0f) break;
        setAlpha(a);
        co_await wait(0.01);
    }
}

platform::Routine intro::TidemoorAnim() {
    co_await wait(4.2);
    platform::toggleOpen(tidemoor);
}

platform::Routine intro::LoadNewGame() {
    co_await wait(10);
    auto op = world().scenes.loadSceneAsync("MainMenu");
    // The load runs in the background; waiting a frame in each round of the loop lets the game go
    // on until it is done.
    while (!op->isDone()) {
        world().log.info(loadProgressText(op->progress()));
        co_await nextFrame();
    }
}

}  // namespace game
