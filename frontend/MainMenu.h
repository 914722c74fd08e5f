#pragma once

// The title menu: prepares the title buttons for the saved game and the language, continues a
// saved game into the hub behind the loading screen, opens the port picker (after a
// confirmation when a saved game exists), closes the settings panel and quits.
//
// Bound by the scene: `psettings`, `ngmenu`, `loadingpanel` (objects with an Animator, "open");
// `languagepanel`, `ngmenuconfirm`, `textinfo`, `rudder`, `panel` .. `panel5`; the title buttons
// `playbtn`, `continuebutton`, `newgame`, `newgame1` (objects with an Image); `sursaveche` (the
// object whose AudioSource plays the title music); the clips `click` and `ngmenumusic`;
// `settingscontrol`, told when the title is leaving; `settingsbutton` (the object whose Button
// opens the settings panel), out of reach with the other title buttons while the port picker or
// the new-game confirmation is up. The component's own object carries an
// AudioSource. Buttons: "MainMenu.Continue", ".CloseSettings", ".QuitGame", ".NewGame",
// ".CancelNewGame", ".ConfirmNewGame".

#include <array>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class SettingsControl;

class MainMenu : public platform::Component {
 public:
    MainMenu();

    platform::Object* psettings = nullptr;
    platform::Object* languagepanel = nullptr;
    platform::Object* playbtn = nullptr;
    platform::Object* continuebutton = nullptr;
    platform::Object* newgame = nullptr;   // shown when a saved game exists
    platform::Object* newgame1 = nullptr;  // shown on the first run
    platform::Object* textinfo = nullptr;
    platform::Object* ngmenu = nullptr;
    platform::Object* ngmenuconfirm = nullptr;
    platform::Object* sursaveche = nullptr;  // "old-save source": plays the title music
    std::shared_ptr<platform::AudioClip> ngmenumusic;
    platform::Object* panel = nullptr;
    platform::Object* panel2 = nullptr;
    platform::Object* panel3 = nullptr;
    platform::Object* panel4 = nullptr;
    platform::Object* panel5 = nullptr;
    platform::Object* loadingpanel = nullptr;
    platform::Object* rudder = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;   // this object's own, taken at start
    platform::AudioSource* source2 = nullptr;  // the title music's, taken at start
    int apasat = 0;                            // "pressed": debounce of Continue, CloseSettings and QuitGame
    SettingsControl* settingscontrol = nullptr;
    platform::Object* settingsbutton = nullptr;

    void Start() override;

    void Continue();
    void CloseSettings();
    void QuitGame();
    void NewGame();
    void CancelNewGame();
    void ConfirmNewGame();

    // A Continue or a Play was accepted: the scene is on its way out, and from now on the
    // title's buttons (these, the picker's and the settings panel's) do nothing, so no second
    // load starts and nothing closes the loading screen under the scene change.
    void TitleLeaving();
    bool leaving() const { return leaving_; }

    platform::Routine ResetApasare();
    platform::Routine RudderStart();
    platform::Routine LoadMenu();

 private:
    void playClick();
    bool debounce();
    void titleButtonsReachable(bool reachable);
    void localiseInfoLine();
    bool leaving_ = false;
};

}  // namespace game
