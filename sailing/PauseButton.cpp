/*
 * Runs the pause menu and the two ways out of the scene. `paused` and `leaving` gate the buttons:
 * opening needs paused at 0, resuming needs it at 1, and both are refused once leaving is set.
 * Opening and closing each finish in a delayed routine, Freeze or Resume1, so a handler stops the
 * opposite one before it changes state. Both exits share beginLeave and differ in how they load
 * the next scene.
 */
#include "sailing/PauseButton.h"

#include "common/keys.h"
#include "frontend/loadingScreen.h"
#include "frontend/settingsRules.h"
#include "platform/world.h"
#include "sailing/seaKit.h"

namespace game {

namespace {

// Flips "open" instead of setting it, so the calls on opening and closing the menu must stay
// paired.
void toggleOpen(platform::Object* o, bool onlyIfActive) {
    if (!o) return;
    auto* a = o->get<platform::Animator>();
    if (!a || (onlyIfActive && !a->isActiveAndEnabled())) return;
    a->toggle("open");
}

void setLabel(platform::Text* t, std::optional<std::string_view> s) {
    if (t && s) t->text = std::string(*s);
}

}  // namespace

// An unknown stored value yields nothing, and setLabel then leaves the text as it was.
std::optional<std::string_view> settingLabel(int value) {
    switch (value) {
        case 0:
            return "medium";
        case 1:
            return "high";
        case 2:
            return "low";
        default:
            return std::nullopt;
    }
}

PauseButton::PauseButton() {
    registerRoutine("Freeze", &PauseButton::Freeze);
    registerRoutine("Resume1", &PauseButton::Resume1);
    registerRoutine("RudderStart", &PauseButton::RudderStart);
}

void PauseButton::Start() {
    paused = 0;
    source = object().get<platform::AudioSource>();
    // beginLeave stores 1 here on the way out, so a fresh scene has to clear it.
    keys::set(world().store, keys::paused, 0);
}

void PauseButton::Pause1() {
    if (paused != 0 || leaving) return;
    // A resume less than 0.7 s ago must not hide the menu that opens now.
    stopRoutine("Resume1");
    stopRoutine("Freeze");
    sea::show(panelpause, true);
    toggleOpen(panelpause, true);
    sea::setRadioVolume(radiomusic, 0);
    sea::oneShot(source, music1);
    sea::oneShot(source, click);
    paused = 1;
    // Must be read before Freeze sets the scale to 0; ResumePlay passes it to resumeScale.
    foundScale_ = world().time.timeScale;
    showSettings();
    startRoutine("Freeze");
}

void PauseButton::showSettings() {
    auto& s = world().store;
    const int sounds = keys::get(s, keys::sounds);
    // Any other stored value leaves both buttons as they are.
    if (sounds == 0 || sounds == 1) {
        sea::show(soundoff, sounds == 1);
        sea::show(soundon, sounds == 0);
    }
    setLabel(graphtext, settingLabel(keys::get(s, keys::graphictype)));
    setLabel(restext, settingLabel(keys::get(s, keys::resolutiontype)));
}

// Time stops one second after the menu opens. Resuming within that second stops this routine,
// which would otherwise freeze the game after play had gone on.
platform::Routine PauseButton::Freeze() {
    co_await wait(1);
    world().time.timeScale = 0;
}

void PauseButton::ResumePlay() {
    if (paused != 1 || leaving) return;
    stopRoutine("Freeze");
    paused = 0;
    toggleOpen(panelpause, false);
    sea::setRadioVolume(radiomusic, 0.6f);
    if (source) source->stop();
    world().time.timeScale = sea::resumeScale(world(), foundScale_);
    sea::oneShot(source, click);
    // The warning goes with the menu, so go-to-port works the next time it opens.
    sea::show(confirmpanel, false);
    confirmat = 0;
    startRoutine("Resume1");
}

// `paused` is already 0 during this wait, so the menu can be opened again before it is hidden.
platform::Routine PauseButton::Resume1() {
    co_await wait(0.7);
    sea::show(panelpause, false);
    keys::set(world().store, keys::paused, 0);
}

// soundoff is the button on show while the stored value is 1; pressing it stores 0 and brings up
// soundon.
void PauseButton::SoundOff() {
    sea::show(soundoff, false);
    sea::show(soundon, true);
    writeSounds(world(), 0);
    sea::oneShot(source, click);
}

void PauseButton::SoundOn() {
    sea::show(soundoff, true);
    sea::show(soundon, false);
    writeSounds(world(), 1);
}

void PauseButton::graphics(bool right) {
    if (leaving) return;
    sea::oneShot(source, click);
    if (auto step = stepGraphics(world(), right)) setLabel(graphtext, settingLabel(step->to));
}

void PauseButton::resolution(bool right) {
    if (leaving) return;
    sea::oneShot(source, click);
    auto step = stepResolution(world(), right);
    if (!step) return;
    // The left arrow names the smallest size with a capital.
    if (!right && step->to == 2)
        setLabel(restext, "Low");
    else
        setLabel(restext, settingLabel(step->to));
}

void PauseButton::LeftGraphic() { graphics(false); }
void PauseButton::RightGraphic() { graphics(true); }
void PauseButton::LeftResolution() { resolution(false); }
void PauseButton::RightResolution() { resolution(true); }

// confirmat blocks a second press, so LoadMenu is not started twice. With cursa at 1 or more the
// press just opens the warning, and CancelConfirm or ResumePlay sets confirmat back to 0.
void PauseButton::Confirm() {
    if (confirmat != 0 || leaving) return;
    sea::oneShot(source, click);
    confirmat = 1;
    if (keys::get(world().store, keys::cursa) >= 1) {
        sea::show(confirmpanel, true);
        return;
    }
    beginLeave();
    sea::show(panel, true);
    startRoutine(LoadMenu());
}

// Leaves without the cursa check and without LoadMenu's 1.5 s delay. The guard has to come before
// beginLeave, which clears `paused`.
void PauseButton::Pause() {
    if (paused != 1 || leaving) return;
    beginLeave();
    sea::show(panel, true);
    toggleOpen(panel, false);
    world().scenes.loadScene(2);
}

void PauseButton::CancelConfirm() {
    if (confirmat != 1) return;
    sea::oneShot(source, click);
    confirmat = 0;
    sea::show(confirmpanel, false);
}

// What both ways out share, up to the loading panel.
void PauseButton::beginLeave() {
    auto& w = world();
    // Nothing pending may freeze the game or hide the menu behind the loading screen.
    stopRoutine("Freeze");
    stopRoutine("Resume1");
    // Nothing here sets this back to false, so the exits cannot run twice.
    leaving = true;
    if (source) source->stop();
    // Freeze may have left the scale at 0; it is restored before the exit's timed routines start.
    w.time.timeScale = 1;
    paused = 0;
    // The stored flag goes to 1 while the member goes to 0.
    keys::set(w.store, keys::paused, 1);
    sea::setRadioVolume(radiomusic, 0);
    startRoutine("RudderStart");
    keys::set(w.store, keys::ora, w.weather.hour());
    keys::set(w.store, keys::minute, w.weather.minute());
    sea::oneShot(source, music, 0.5f);
    showTipPanel(w, {panel1, panel2, panel3, panel4, panel5});
    // Adds this scene's time to the total: 120 stored and 45.5 s here give 165.5. The leaving
    // guard in the callers keeps a visit from counting twice.
    keys::set(w.store, keys::playtime, keys::get(w.store, keys::playtime) + float(w.time.timeSinceLevelLoad));
}

platform::Routine PauseButton::RudderStart() {
    co_await wait(0.2);
    sea::show(rudder, true);
}

platform::Routine PauseButton::LoadMenu() {
    co_await wait(1.5);
    auto op = world().scenes.loadSceneAsync("MainMenu2");
    while (!op->isDone()) co_await nextFrame();
}

}  // namespace game
