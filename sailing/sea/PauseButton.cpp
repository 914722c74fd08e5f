/*
 * Runs the sea's pause menu and both ways back to port. Pause1 opens the menu and starts Freeze,
 * ResumePlay undoes it and leaves the hiding of the panel to Resume1, and each stops the other's
 * pending routine first. Confirm either leaves at once or, while a trip runs, shows the warning
 * whose own button, Pause, does the leaving. Both exits pass through beginLeave, which sets
 * `leaving`, and from then on opening, resuming and the arrows are refused.
 */
#include "sailing/sea/PauseButton.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/loadingScreen.h"
#include "frontend/settingsRules.h"
#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

namespace {

// Pause1 asks for an Animator that is active and enabled, while the other callers toggle whatever
// Animator the object has. The parameter is flipped, not set, so opening and closing have to come
// in pairs.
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

std::optional<std::string_view> settingLabel(int value, int32_t language) {
    // By language 1..8, then medium, high, low; English for any other number.
    static constexpr std::array<std::array<std::string_view, 3>, kLanguageCount> kLevels{{
        {"medium", "high", "low"},
        {"media", "alta", "baja"},
        {"mittel", "hoch", "niedrig"},
        {"mediu", "înalt", "scăzut"},
        {"среднее", "высокое", "низкое"},
        {"中", "高", "低"},
        {"media", "alta", "bassa"},
        {"moyen", "élevé", "bas"},
    }};
    // Value 2 in language 3 gives "niedrig", and value 0 in language 99 falls back to "medium". A
    // value outside 0..2 gives no text, and setLabel then leaves the caption as it was.
    if (value < 0 || value > 2) return std::nullopt;
    const auto* row = byLanguage(kLevels, language);
    return (row ? *row : kLevels[0])[size_t(value)];
}

// These three are started and stopped by name, so each name must match the string used in the
// calls below. LoadMenu is started directly because nothing here has to stop it.
PauseButton::PauseButton() {
    registerRoutine("Freeze", &PauseButton::Freeze);
    registerRoutine("Resume1", &PauseButton::Resume1);
    registerRoutine("RudderStart", &PauseButton::RudderStart);
}

void PauseButton::Start() {
    paused = 0;
    source = object().get<platform::AudioSource>();
    keys::set(world().store, keys::paused, 0);
    showLevels();
}

void PauseButton::Pause1() {
    if (paused != 0 || leaving) return;
    // A resume less than 0.7 s ago must not hide the menu that opens now.
    stopRoutine("Resume1");
    // A freeze left over from an earlier opening would strike before this opening's full second is
    // over.
    stopRoutine("Freeze");
    setActive(panelpause, true);
    toggleOpen(panelpause, true);
    sea::setRadioVolume(radiomusic, 0);
    sea::oneShot(source, music1);
    sea::oneShot(source, click);
    paused = 1;
    // Taken before Freeze can set the scale to 0, or resuming would have only the frozen value to
    // go back to.
    foundScale_ = world().time.timeScale;
    showSettings();
    startRoutine("Freeze");
}

void PauseButton::showSettings() {
    auto& s = world().store;
    const int sounds = keys::get(s, keys::sounds);
    // The button on show is the one that changes the setting: with sounds at 1 it is soundoff. Any
    // other stored value leaves both buttons as they are.
    if (sounds == 0 || sounds == 1) {
        setActive(soundoff, sounds == 1);
        setActive(soundon, sounds == 0);
    }
    showLevels();
}

void PauseButton::showLevels() {
    auto& s = world().store;
    const int32_t language = keys::get(s, keys::language);
    setLabel(graphtext, settingLabel(keys::get(s, keys::graphictype), language));
    setLabel(restext, settingLabel(keys::get(s, keys::resolutiontype), language));
}

// The game runs on for the first second under the open menu; a resume or a leave within that
// second cancels the freeze.
platform::Routine PauseButton::Freeze() {
    co_await wait(1);
    world().time.timeScale = 0;
}

void PauseButton::ResumePlay() {
    if (paused != 1 || leaving) return;
    // With a pause at 0 s and a resume at 0.5 s, a Freeze left running would stop the game at 1 s
    // with the menu already closing.
    stopRoutine("Freeze");
    paused = 0;
    toggleOpen(panelpause, false);
    sea::setRadioVolume(radiomusic, 0.6f);
    // Cuts off what Pause1 started on this source; the click has to come after it to be heard.
    if (source) source->stop();
    world().time.timeScale = sea::resumeScale(world(), foundScale_);
    sea::oneShot(source, click);
    // The warning goes with the menu, so go-to-port works the next time it opens.
    setActive(confirmpanel, false);
    confirmat = 0;
    startRoutine("Resume1");
}

// The panel stays up for 0.7 s after the resume, and the stored paused flag is cleared only when
// it goes.
platform::Routine PauseButton::Resume1() {
    co_await wait(0.7);
    setActive(panelpause, false);
    keys::set(world().store, keys::paused, 0);
}

void PauseButton::SoundOff() {
    setActive(soundoff, false);
    setActive(soundon, true);
    writeSounds(world(), 0);
    sea::oneShot(source, click);
}

void PauseButton::SoundOn() {
    setActive(soundoff, true);
    setActive(soundon, false);
    writeSounds(world(), 1);
}

void PauseButton::graphics(bool right) {
    if (leaving) return;
    sea::oneShot(source, click);
    const int32_t language = keys::get(world().store, keys::language);
    // No step means no change, and the caption stays as it is.
    if (auto step = stepGraphics(world(), right)) setLabel(graphtext, settingLabel(step->to, language));
}

void PauseButton::resolution(bool right) {
    if (leaving) return;
    sea::oneShot(source, click);
    auto step = stepResolution(world(), right);
    if (!step) return;
    const int32_t language = keys::get(world().store, keys::language);
    // The left arrow names the smallest size with a capital, in English.
    if (!right && step->to == 2 && (!isLanguage(language) || language == lang::English))
        setLabel(restext, "Low");
    else
        setLabel(restext, settingLabel(step->to, language));
}

void PauseButton::LeftGraphic() { graphics(false); }
void PauseButton::RightGraphic() { graphics(true); }
void PauseButton::LeftResolution() { resolution(false); }
void PauseButton::RightResolution() { resolution(true); }

void PauseButton::Confirm() {
    // Holds off repeated presses until CancelConfirm or ResumePlay sets `confirmat` back to 0.
    if (confirmat != 0 || leaving) return;
    sea::oneShot(source, click);
    confirmat = 1;
    // A cursa of 1 or more is a running trip: only the warning appears, and nothing is saved or
    // stopped yet.
    if (keys::get(world().store, keys::cursa) >= 1) {
        setActive(confirmpanel, true);
        return;
    }
    beginLeave();
    setActive(panel, true);
    startRoutine(LoadMenu());
}

void PauseButton::Pause() {
    if (paused != 1 || leaving) return;
    beginLeave();
    setActive(panel, true);
    toggleOpen(panel, false);
    world().scenes.loadScene(2);
}

void PauseButton::CancelConfirm() {
    if (confirmat != 1) return;
    sea::oneShot(source, click);
    confirmat = 0;
    setActive(confirmpanel, false);
}

// What both ways out share, up to the loading panel.
void PauseButton::beginLeave() {
    // Besides hiding the menu, a late Resume1 would clear the stored paused flag that is set to 1
    // below.
    auto& w = world();
    // Nothing pending may freeze the game or hide the menu behind the loading screen.
    stopRoutine("Freeze");
    stopRoutine("Resume1");
    leaving = true;
    // Must come before the leaving music, which plays on this same source.
    if (source) source->stop();
    w.time.timeScale = 1;
    paused = 0;
    keys::set(w.store, keys::paused, 1);
    sea::setRadioVolume(radiomusic, 0);
    startRoutine("RudderStart");
    keys::set(w.store, keys::ora, w.weather.hour());
    keys::set(w.store, keys::minute, w.weather.minute());
    sea::oneShot(source, music, 0.5f);
    showTipPanel(w, {panel1, panel2, panel3, panel4, panel5});
    // Added once per visit, since both callers check `leaving` first: 120 stored and 300 since the
    // level loaded make 420.
    keys::set(w.store, keys::playtime, keys::get(w.store, keys::playtime) + float(w.time.timeSinceLevelLoad));
}

platform::Routine PauseButton::RudderStart() {
    co_await wait(0.2);
    setActive(rudder, true);
}

platform::Routine PauseButton::LoadMenu() {
    co_await wait(1.5);
    auto op = world().scenes.loadSceneAsync("MainMenu2");
    while (!op->isDone()) co_await nextFrame();
}

}  // namespace game
