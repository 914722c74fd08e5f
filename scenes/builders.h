#pragma once

#include <vector>

#include "frontend/UpdateButtonsMenu2.h"

namespace platform {
class World;
class Object;
class Text;
class Button;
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

struct Ocean;

// The sea's trip half, after the sailing half: the trip component, the job boards, the trip
// lines of the HUD, the finish, objectives and tip panels, and the first voyage's panels.
void buildOcean1Trips(platform::World& world, const Ocean& ocean);

// The sea's pirate fight and cruise passengers, on the trip component and its panels.
void buildOcean1Pirates(platform::World& world);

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

// The statistics panel's game-services buttons, captioned by the panel and bound by the services.
struct StatisticsButtons {
    platform::Button* viewscore = nullptr;  // the leaderboards screen
    platform::Button* submit = nullptr;     // the score report
    platform::Button* achievs = nullptr;    // the achievements screen
};

// What the hub's business half gives the rest of the hub: the captions the front end letters and
// the statistics panel's service buttons.
struct HubBusiness {
    platform::Text* textbiz = nullptr;      // caption of the business button
    platform::Text* textcaptain = nullptr;  // caption of the captains button
    platform::Text* mapview = nullptr;      // caption of the statistics button
    StatisticsButtons statistics;
};

// The hub's business half on its canvas: the business, captains and statistics buttons in the
// right menu and their panels. The business panel moves the tutorial hint `biztut` on and, with
// the statistics panel, gives the hub music its themes.
HubBusiness buildMainMenu2Business(platform::World& world, platform::Object& canvas, game::backmusic& music,
                                   platform::Object& biztut);

// The hub's services: the game-services session with the statistics panel's buttons, the rewarded
// video offer and its two buttons, the gift panel and the push messages.
void buildMainMenu2Services(platform::World& world, platform::Object& canvas, const StatisticsButtons& statistics);

// The title's services: the sign-in, the online menu, the maker's links and the push messages.
void buildMainMenuServices(platform::World& world, platform::Object& canvas);

// The hub's quest entry: the start button the quest gauge shows after ten deliveries in a row,
// and its loading screen.
void buildMainMenu2Quest(platform::World& world, platform::Object& canvas);

// The quest scene's part of the video ads.
void buildQuestServices(platform::World& world);

}  // namespace scenes
