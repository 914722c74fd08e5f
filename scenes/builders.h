#pragma once

namespace platform {
class World;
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

}  // namespace scenes
