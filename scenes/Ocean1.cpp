// The sea scene, built in parts (scenes/ocean.h): the boat builder with the 14 boat models first,
// then the sea, land, ports and HUD of the sailing part, then the parts that build on those.

#include "platform/core/world.h"
#include "scenes/boatBuilder.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"

namespace scenes {

using platform::World;

// The boat builder and the 14 models first in scene order (scenes/boatBuilder.h).
void buildOcean1Boats(World& world, Ocean& ocean) { ocean.boats = buildBoats(world); }

void buildOcean1(World& world) {
    // Play starts unfrozen, whatever freeze the scene before was left in (a fight cut short).
    world.time.timeScale = 1;
    Ocean ocean;
    buildOcean1Boats(world, ocean);
    buildOcean1Sailing(world, ocean);
    // The parts that build on the sea and its HUD follow here, in this order: trips, the sea
    // around the boat, the services.
    buildOcean1Trips(world, ocean);
    buildOcean1Pirates(world);

    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::sceneSettings(world);
    buildOcean1Sea(world, ocean);
    buildOcean1Services(world, ocean);
    sea::letterPictures(world);
}

}  // namespace scenes
