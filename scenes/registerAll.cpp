#include "business/services/Leaderboard.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/ocean.h"

namespace scenes {

void registerAll(platform::World& world) {
    // The game services learn this game's boards and achievements before any scene asks them.
    game::configureGameServices(world);
    world.scenes.add(0, "boot", buildBoot);
    world.scenes.add(1, "MainMenu", buildMainMenu);
    world.scenes.add(2, "MainMenu2", buildMainMenu2);
    world.scenes.add(3, "Ocean1", buildOcean1, [] { seaNavigation(); });
    world.scenes.add(4, "quest", buildQuest);
}

}  // namespace scenes
