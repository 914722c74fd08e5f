#include "platform/world.h"
#include "scenes/builders.h"

namespace scenes {

void buildBoot(platform::World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
}

}  // namespace scenes
