#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"

namespace scenes {

void buildQuest(platform::World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::sceneSettings(world);
    buildQuestServices(world);
}

}  // namespace scenes
