#pragma once

// The hub's game-mode menu: the player picks cargo, tanker or cruise play before choosing a boat.
// At hub start it opens the modes the player's level allows, shows the quest progress and puts
// the captions in the player's language; a pick writes the voyage's category, points the boat
// list at that category's first boat and opens the boat-select panel.
//
// Bound in the scene:
// - animated panels ("open"): startmenu (the mode menu), menuleft and menuright (the hub's side
//   menus), selectboat (the boat-select panel);
// - the category containers cargo, tanker, passenger (children = boat models in slot order; the
//   same objects as the boat list's);
// - statsplay and statsboatlist (the stat panels of the boat-select panel and of the boat list);
// - per mode: the pick button play2/play3/play4 (object with a text label, on it or a child), the
//   locked and open icons cargoi/cargoa, oili/oila, cruisei/cruisea, the tile paneltext2/3/4
//   (object with an image);
// - levelinfo (object with a text label, on it or a child: the hint line), the labels cargotext,
//   oiltext, cruisetext, modetext, pleaselect, qinfo, qprog, the QBar gauge and the clips click and
//   wrong. The clips play on the audio source of this component's own object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/QuestSlider.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// A mode is shown open from level 1 (cargo), 5 (tanker) and 10 (cruise).
bool modeOpen(int32_t category, int32_t level);
// A pick is refused below level 5 (tanker) or 10 (cruise); cargo is never refused, even at level 0.
bool modeRefused(int32_t category, int32_t level);
// "QUEST: 3/10" in English, the word in the player's language otherwise; not clamped, a streak
// of 12 reads "QUEST: 12/10".
std::string questProgressText(int32_t consecutive, int32_t language = 1);
// The hint line's texts in languages 1..8; null outside (the line keeps its text).
const std::string_view* modeHint(int32_t language);
const std::string_view* modeRefusal(int32_t category, int32_t language);  // tanker and cruise only

// The captions set at hub start, for languages 2..8 (English keeps the scene's own).
struct ModeCaptions {
    std::string_view qinfo;       // quest caption
    std::string_view pleaselect;  // boat-select heading
    std::string_view modetext;    // mode menu heading
    std::string_view play;        // the word on the three pick buttons
};
const ModeCaptions* modeCaptions(int32_t language);

class StartGame : public platform::Component {
 public:
    platform::Object* startmenu = nullptr;
    platform::Object* menuleft = nullptr;
    platform::Object* menuright = nullptr;
    platform::Object* selectboat = nullptr;
    platform::Object* cargo = nullptr;
    platform::Object* tanker = nullptr;
    platform::Object* passenger = nullptr;
    platform::Object* statsplay = nullptr;
    platform::Object* statsboatlist = nullptr;
    platform::Object* play2 = nullptr;
    platform::Object* play3 = nullptr;
    platform::Object* play4 = nullptr;
    platform::Object* cargoi = nullptr;  // locked icons (i) and open icons (a)
    platform::Object* cargoa = nullptr;
    platform::Object* oili = nullptr;
    platform::Object* oila = nullptr;
    platform::Object* cruisei = nullptr;
    platform::Object* cruisea = nullptr;
    platform::Object* paneltext2 = nullptr;
    platform::Object* paneltext3 = nullptr;
    platform::Object* paneltext4 = nullptr;
    platform::Object* levelinfo = nullptr;
    platform::Text* cargotext = nullptr;
    platform::Text* oiltext = nullptr;
    platform::Text* cruisetext = nullptr;
    platform::Text* modetext = nullptr;
    platform::Text* pleaselect = nullptr;
    platform::Text* qinfo = nullptr;
    platform::Text* qprog = nullptr;
    QuestSlider* QBar = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::AudioClip> wrong;
    platform::AudioSource* source = nullptr;  // own: taken from this object at start
    int apasat = 0;   // "pressed": debounce of opening and closing the menu
    int apasat2 = 0;  // debounce of the mode picks

    StartGame();
    void Start() override;

    void StartMenu();   // open the mode menu
    void BackToMenu();  // close it
    void PlayCargo();
    void PlayOil();
    void PlayCruise();
    void BackToMode();  // from the boat-select panel back to the mode menu

    // "Animatie" = animation.
    platform::Routine AnimatieStart();   // 0.5 s, then the mode menu slides in
    platform::Routine AnimatieStart2();  // 0.75 s, then the side menus slide back
    platform::Routine BackAnim();        // 0.5 s, then the mode menu returns
    platform::Routine SelectBoat();      // 0.6 s, then the boat-select panel slides in
    platform::Routine ResetApasat();     // 0.5 s, then both own flags and the shared key clear
    platform::Routine resetstats();      // a moment later, the five stat bars restart

 private:
    void Pick(int32_t mode);  // category 1..3
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    void setInfo(const std::string_view* text);
};

}  // namespace game
