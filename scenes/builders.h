#pragma once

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

// What the sea's trip half takes from the sailing half; one left null is made or skipped.
struct TripsInputs {
    platform::Object* hud = nullptr;          // the HUD canvas's object
    platform::Object* buttonspeed = nullptr;  // the HUD boost button (with an image)
    platform::Object* rudder = nullptr;       // the steering wheel
    platform::Object* rightarrow = nullptr;
    platform::Object* leftarrow = nullptr;
};

// The sea's trip half: the trip component, the job boards, the trip lines of the HUD, the finish,
// objectives and tip panels, and the first voyage's panels.
void buildOcean1Trips(platform::World& world, const TripsInputs& in);

// The hub's fleet buttons that the front end letters in the player's language.
struct HubLettering {
    platform::Object* playbtn = nullptr;     // the hub's play button, which opens the mode menu
    platform::Object* customize = nullptr;   // the boat-select panel's customise button
    platform::Object* customize2 = nullptr;  // the boat list's
    platform::Text* changeboat = nullptr;    // caption of the boat list button
    platform::Text* flag = nullptr;          // captions of the customise panel's editor buttons
    platform::Text* textul = nullptr;
    platform::Text* culoare = nullptr;
};

// The hub's fleet half on its canvas: mode menu, boat models, boat-select panel and boat list,
// buy panels, customise panel and editors, play and home with the loading screen. The hub music
// follows the boat-select panel.
HubLettering buildMainMenu2Fleet(platform::World& world, platform::Object& canvas, game::backmusic& music);

}  // namespace scenes
