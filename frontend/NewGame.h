#pragma once

// The home-port picker of a new game: a port button chooses the home port and shows its
// marker and name; play wipes the saved game (keeping the language), writes the initial state
// and loads the hub behind the loading screen.
//
// Bound by the scene: the clips `click` (port buttons) and `click2` (play); `panel` .. `panel5`
// (tip panels); `playbutton`, `choosetext`, `pnameselected`; `nameselected` (an object with a
// Text); `ngmenu` (the picker, an Animator, "open"); `rudder`; the fifteen port markers; and
// `mainmenu`, the title menu that knows whether the title is already leaving. The component's
// own object carries an AudioSource. Buttons: "NewGame.Quebec" .. "NewGame.Reykjavic" and
// "NewGame.PlayGame". The scene starts the picker closed, with `playbutton` and `pnameselected`
// inactive, `choosetext` active and every marker inactive.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/store/store.h"

namespace game {

class MainMenu;

// The picker's fifteen ports: number and name, the name both shown and stored in "dockname".
// The picker spells port 15 "Reykjavic".
struct PickerPort {
    int32_t portid;
    std::string_view name;
};
inline constexpr std::array<PickerPort, 15> kPickerPorts{{
    {1, "Quebec"},
    {2, "New York"},
    {3, "Miami"},
    {4, "Belem"},
    {5, "Salvador"},
    {6, "Rio De Janeiro"},
    {7, "Buenos Aires"},
    {8, "Cape Town"},
    {9, "Dakar"},
    {10, "Walvis Bay"},
    {11, "Abidjan"},
    {12, "Barcelona"},
    {13, "Porto"},
    {14, "Liverpool"},
    {15, "Reykjavic"},
}};

// The saved state of a new game, key by key in the order it is written; everything else is
// absent. language is the value kept over the wipe, dock the chosen home port.
std::vector<std::pair<std::string, int32_t>> initialState(int32_t dock, int32_t language);

// Erases the whole store and writes initialState.
void writeInitialState(platform::Store& store, int32_t dock, int32_t language);

class NewGame : public platform::Component {
 public:
    NewGame();

    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::AudioClip> click2;
    platform::AudioSource* source = nullptr;  // this object's own, taken at start
    std::string oras;                         // "town": name of the chosen port
    int portid = 0;                           // chosen port 1..15, 0 until one is chosen
    platform::Object* panel = nullptr;
    platform::Object* panel2 = nullptr;
    platform::Object* panel3 = nullptr;
    platform::Object* panel4 = nullptr;
    platform::Object* panel5 = nullptr;
    platform::Object* playbutton = nullptr;
    platform::Object* choosetext = nullptr;
    platform::Object* nameselected = nullptr;
    platform::Object* pnameselected = nullptr;
    platform::Object* ngmenu = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* quebec = nullptr;
    platform::Object* ny = nullptr;
    platform::Object* miami = nullptr;
    platform::Object* belem = nullptr;
    platform::Object* salvador = nullptr;
    platform::Object* rio = nullptr;
    platform::Object* buenos = nullptr;
    platform::Object* capetown = nullptr;
    platform::Object* dakar = nullptr;
    platform::Object* walvis = nullptr;
    platform::Object* abidjan = nullptr;
    platform::Object* barcelona = nullptr;
    platform::Object* porto = nullptr;
    platform::Object* liverpool = nullptr;
    platform::Object* reykjavic = nullptr;
    MainMenu* mainmenu = nullptr;

    void Start() override;

    void Quebec() { ChoosePort(1); }
    void NY() { ChoosePort(2); }
    void Miami() { ChoosePort(3); }
    void Belem() { ChoosePort(4); }
    void Salvador() { ChoosePort(5); }
    void Rio() { ChoosePort(6); }
    void Buenos() { ChoosePort(7); }
    void CapeTown() { ChoosePort(8); }
    void Dakar() { ChoosePort(9); }
    void Walvis() { ChoosePort(10); }
    void Abidjan() { ChoosePort(11); }
    void Barcelona() { ChoosePort(12); }
    void Porto() { ChoosePort(13); }
    void Liverpool() { ChoosePort(14); }
    void Reykjavic() { ChoosePort(15); }

    void PlayGame();
    void ResetAll();  // hides every port marker

    platform::Routine LoadMenu();
    platform::Routine RudderStart();

 private:
    void ChoosePort(int32_t id);
    platform::Object* marker(int32_t id) const;
    bool titleLeaving() const;
    bool played_ = false;  // play was accepted here
};

}  // namespace game
