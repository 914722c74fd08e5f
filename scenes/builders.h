#pragma once

#include <vector>

#include "frontend/UpdateButtonsMenu2.h"

namespace platform {
class World;
class Object;
class Text;
}  // namespace platform

namespace game {
class backmusic;
}

namespace scenes {

// The build list: 0 the boot scene, 1 "MainMenu", 2 "MainMenu2", 3 "Ocean1", 4 "quest".
void registerAll(platform::World& world);

// One builder per scene: creates the scene's objects, names, tags and components and binds
// their fields and buttons.
void buildBoot(platform::World& world);
void buildMainMenu(platform::World& world);
void buildMainMenu2(platform::World& world);
void buildOcean1(platform::World& world);
void buildQuest(platform::World& world);

// The hub's fleet buttons that the front end letters in the player's language.
struct HubLettering {
    platform::Object* playbtn = nullptr;     // the hub's play button, which opens the mode menu
    platform::Object* customize = nullptr;   // the boat-select panel's customise button
    platform::Object* customize2 = nullptr;  // the boat list's
    platform::Text* changeboat = nullptr;    // caption of the boat list button
    platform::Text* flag = nullptr;          // captions of the customise panel's editor buttons
    platform::Text* textul = nullptr;
    platform::Text* culoare = nullptr;
    // The fleet panels' worded buttons, whose captions follow the language too.
    std::vector<platform::Text*> buy, back, play;
    platform::Text* clear = nullptr;
    platform::Text* home = nullptr;
    std::vector<game::PricedCaption> priced;  // "buy 40": the buy word and the price
};

// The hub's fleet half on its canvas: mode menu, boat models, boat-select panel and boat list,
// buy panels, customise panel and editors, play and home with the loading screen. The hub music
// follows the boat-select panel.
HubLettering buildMainMenu2Fleet(platform::World& world, platform::Object& canvas, game::backmusic& music);

}  // namespace scenes
