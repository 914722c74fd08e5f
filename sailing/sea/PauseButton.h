#pragma once

// The sea's pause menu: it freezes play, mutes the radio, offers the sound switch and the
// graphics and screen-size arrows, and leads back to port, through a warning while a trip runs.
// Leaving saves the clock, adds the visit to the play time and shows the loading screen; once a
// leave has begun the menu's other buttons do nothing, so no press can freeze the way out.
//
// Bound by the scene: `radiomusic` (the object with the radio's AudioSource), `music`,
// `music1`, `click`, `panelpause` and `panel` (objects, optionally with an Animator),
// `confirmpanel`, `panel1` .. `panel5`, `rudder`, `soundon`, `soundoff`, `graphtext`,
// `restext`. The component's own object carries an AudioSource. Buttons: "PauseButton.Pause1",
// ".ResumePlay", ".SoundOff", ".SoundOn", ".LeftGraphic", ".RightGraphic", ".LeftResolution",
// ".RightResolution", ".Confirm", ".Pause", ".CancelConfirm".

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The label of a stored graphics or resolution value: 0 "medium", 1 "high", 2 "low" in English,
// the same levels in languages 2..8; English for a language outside 1..8.
std::optional<std::string_view> settingLabel(int value, int32_t language = 1);

class PauseButton : public platform::Component {
 public:
    PauseButton();

    platform::AudioSource* source = nullptr;
    platform::Object* radiomusic = nullptr;
    int paused = 0;
    std::shared_ptr<platform::AudioClip> music;
    std::shared_ptr<platform::AudioClip> music1;
    std::shared_ptr<platform::AudioClip> click;
    platform::Object* panelpause = nullptr;
    platform::Object* confirmpanel = nullptr;
    int confirmat = 0;  // "confirmed": 1 while a leave request is pending
    platform::Object* panel = nullptr;
    platform::Object* panel1 = nullptr;
    platform::Object* panel2 = nullptr;
    platform::Object* panel3 = nullptr;
    platform::Object* panel4 = nullptr;
    platform::Object* panel5 = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* soundon = nullptr;
    platform::Object* soundoff = nullptr;
    platform::Text* graphtext = nullptr;
    platform::Text* restext = nullptr;
    bool leaving = false;  // a leave has begun

    void Start() override;

    void Pause1();
    void ResumePlay();
    void SoundOff();
    void SoundOn();
    void LeftGraphic();
    void RightGraphic();
    void LeftResolution();
    void RightResolution();
    void Confirm();
    void Pause();
    void CancelConfirm();

    platform::Routine Freeze();
    platform::Routine Resume1();
    platform::Routine RudderStart();
    platform::Routine LoadMenu();

 private:
    double foundScale_ = 1;  // the time scale the menu opened over
    void showSettings();
    void showLevels();  // the graphics and resolution values, in the player's language
    void beginLeave();
    void graphics(bool right);
    void resolution(bool right);
};

}  // namespace game
