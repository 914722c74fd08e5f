#pragma once

// The title's settings panel (rows: sounds, controls, graphics, resolution, units, language)
// and the title's localised texts.
//
// Bound by the scene: `panel` (an Animator, "open"); the indicator objects of each row;
// `playbtn`, `newgame`, `newgame1`, `continuebutton` (objects with an Image); `flag` (an
// object with a Renderer) and the eight flag materials; the labels `t1`..`t7`, `o1`..`o6`,
// `soundstext`, `loadingtext`; `loading` (an object with a Text); the clip `click`. The
// component's own object carries an AudioSource. Any field left null is skipped.
// Buttons: "SettingsControl.ShowPanel", ".SoundOff", ".SoundOn", ".LeftControl",
// ".RightControl", ".LeftGraphic", ".RightGraphic", ".LeftResolution", ".RightResolution",
// ".LeftUnits", ".RightUnits", ".LeftLanguage", ".RightLanguage".
// The title's menu sets `leaving` once a Continue or a Play has been accepted.

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"
#include "platform/core/ui.h"

namespace game {

// The panel's own texts for one language: the title and row captions, then the words on the
// indicators of the controls, sound, graphics and units rows.
struct SettingsTexts {
    std::string_view o1, o2, o3, o4, o5, o6;
    std::string_view soundstext;
    std::string_view arrows, wheel, tilt;   // "controltype" 0, 1, 2
    std::string_view on, off;               // sound on, muted
    std::string_view medium, high, low;     // "graphictype" 0, 1, 2
    std::string_view knots, kmh, mph;       // "unitstype" 0, 1, 2
};

// The panel's texts for a language 1..8; nullptr for any other number (the scene's texts stay).
// The picker's labels and the loading panel's lines it refreshes come from their own components.
const SettingsTexts* settingsTexts(int32_t language);

class SettingsControl : public platform::Component {
 public:
    SettingsControl();

    platform::Object* panel = nullptr;
    platform::Object* soundon = nullptr;   // shown while sound is on (pressing it mutes)
    platform::Object* soundoff = nullptr;  // shown while muted (pressing it turns sound on)
    // "controltype" 0, 1, 2
    platform::Object* classic = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* tilt = nullptr;
    // "graphictype" 0, 1, 2
    platform::Object* medium = nullptr;
    platform::Object* high = nullptr;
    platform::Object* low = nullptr;
    // "resolutiontype" 0, 1, 2
    platform::Object* mediumm = nullptr;
    platform::Object* highh = nullptr;
    platform::Object* loww = nullptr;
    // "unitstype" 0, 1, 2
    platform::Object* knots = nullptr;
    platform::Object* kmh = nullptr;
    platform::Object* mph = nullptr;
    // "language" 1..8: English, Spanish, German, Romanian, Russian, Chinese, Italian, French
    platform::Object* engleza = nullptr;
    platform::Object* spaniola = nullptr;
    platform::Object* germana = nullptr;
    platform::Object* romana = nullptr;
    platform::Object* rusa = nullptr;
    platform::Object* chineza = nullptr;
    platform::Object* italiana = nullptr;
    platform::Object* franceza = nullptr;
    // The title buttons whose sprites follow the language.
    platform::Object* playbtn = nullptr;
    platform::Object* newgame = nullptr;
    platform::Object* newgame1 = nullptr;
    platform::Object* continuebutton = nullptr;
    platform::Object* flag = nullptr;
    // The flag's material for languages 1..8.
    std::shared_ptr<platform::Material> english, spain, deutsch, rom, russian, chinese, italian, francaise;
    platform::Text* t1 = nullptr;
    platform::Text* t2 = nullptr;
    platform::Text* t3 = nullptr;
    platform::Text* t4 = nullptr;
    platform::Text* t5 = nullptr;
    platform::Text* t6 = nullptr;
    platform::Text* t7 = nullptr;
    platform::Text* o1 = nullptr;
    platform::Text* o2 = nullptr;
    platform::Text* o3 = nullptr;
    platform::Text* o4 = nullptr;
    platform::Text* o5 = nullptr;
    platform::Text* o6 = nullptr;
    platform::Text* soundstext = nullptr;
    platform::Text* loadingtext = nullptr;
    platform::Object* loading = nullptr;  // the loading panel's tip line
    std::shared_ptr<platform::AudioClip> click;

    platform::AudioSource* source = nullptr;  // this object's own, taken at start
    int actualizat = 0;  // "updated": 0 = refresh the texts at the next tick, 1 = up to date
    int apasat = 0;      // "pressed": debounce of ShowPanel, 1 while a press is absorbed
    // Set by the title's menu once a Continue or a Play is accepted: from then on every
    // settings button does nothing, so nothing can close the loading screen or change a
    // setting under the scene change.
    bool leaving = false;

    void Start() override;

    void ShowPanel();
    void SoundOff();  // turns sound on
    void SoundOn();   // mutes
    void LeftControl();
    void RightControl();
    void LeftGraphic();
    void RightGraphic();
    void LeftResolution();
    void RightResolution();
    void LeftUnits();
    void RightUnits();
    void LeftLanguage();
    void RightLanguage();

    platform::Routine CheckChanges();
    platform::Routine ResetApasare();

 private:
    void playClick();
    void stepLanguage(bool right);
};

}  // namespace game
