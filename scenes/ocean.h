#pragma once

// The sea scene "Ocean1" is built in parts, one file each; scenes/Ocean1.cpp calls them in order.
// `Ocean` holds what the later parts need of the earlier ones. Every pointer is set by the time
// the sailing part returns (the parts after it only read them, and bind their own objects):
//
//   boats[N - 1]      boat model "b<N>" (tag "Player", inactive until the boat builder shows the
//                     boat in use), with its Rigidbody, ShipController, DamageManager and WLWarning
//   water             the sea surface (y 0); land: "Terrain" land and shallows under one parent
//   ports[id - 1]     port object (common/ports.h's portObject, tag "ports", with its quay collider)
//   loads[id - 1]     load point in open water, within reach of the port's dock pose
//   backgroundBoats   the background boats (tag "boats", with colliders), for their navigation
//   hud, CanvasObject the sea HUD canvas "Canvas" and its Canvas (hidden while a stop panel is up)
//   menus             the canvas "Menus" over the HUD: full-screen panels go here, so they stay
//                     shown while the HUD is hidden
//   fuelBar, damageBar  the HUD's fuel and hull gauges
//   speedbutton       the boost button (with an Image) on the HUD
//   rudder, rightarrow, leftarrow  the steering wheel and arrows (hidden until the controls show)
//   languages         the sea's Languages component: a part binds the labels it builds into it
//                     (its Start sets them by language)
//   fuelmenu, damagemenu  the empty-tank and repair panels; fuelWatchAd and repairWatchAd their
//                     watch-video buttons (the rewarded video binds its handler next to theirs)

#include <array>
#include <memory>
#include <vector>

#include "platform/sim/navigation.h"

namespace platform {
class World;
class Object;
class Canvas;
class Button;
}  // namespace platform

namespace game {
class FuelSlide;
class DamageSlide;
class Languages;
}  // namespace game

namespace scenes {

struct Ocean {
    std::array<platform::Object*, 14> boats{};
    platform::Object* water = nullptr;
    platform::Object* land = nullptr;
    std::array<platform::Object*, 15> ports{};
    std::array<platform::Object*, 15> loads{};
    std::vector<platform::Object*> backgroundBoats;
    platform::Object* hud = nullptr;
    platform::Canvas* CanvasObject = nullptr;
    platform::Object* menus = nullptr;
    game::FuelSlide* fuelBar = nullptr;
    game::DamageSlide* damageBar = nullptr;
    platform::Object* speedbutton = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* rightarrow = nullptr;
    platform::Object* leftarrow = nullptr;
    game::Languages* languages = nullptr;
    platform::Object* fuelmenu = nullptr;
    platform::Object* damagemenu = nullptr;
    platform::Button* fuelWatchAd = nullptr;
    platform::Button* repairWatchAd = nullptr;
};

// The parts, in the order Ocean1.cpp calls them.
void buildOcean1Boats(platform::World& world, Ocean& ocean);    // Ocean1.cpp: the boat builder and models
void buildOcean1Sailing(platform::World& world, Ocean& ocean);  // Ocean1_sailing.cpp: sea, land, ports, HUD
void buildOcean1Sea(platform::World& world, Ocean& ocean);      // Ocean1_sea.cpp: the sea around the boat
// Ocean1_services.cpp: the rewarded videos on the finish, empty-tank and repair panels.
void buildOcean1Services(platform::World& world, const Ocean& ocean);

// The box round a box of `size` turned by `rotation` about `at`, flat on the water plane (y 0).
platform::Box waterFootprint(const platform::Quat& rotation, const platform::Vec3& at, const platform::Vec3& size);

// The land and shallows of the sea as laid out, each by its footprint on the water, in the order
// the sailing part builds them under `land`.
std::vector<platform::Box> seaLandFootprint();

// The background boats' and dolphins' mesh over the open water, for the land as laid out. Built
// once per process on a thread of its own: asking for it ahead of the sea's load (the hub does)
// keeps the build out of every frame; a query before it is done waits for it.
std::shared_ptr<platform::NavMesh> seaNavigation();

}  // namespace scenes
