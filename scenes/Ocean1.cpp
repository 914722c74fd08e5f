#include "platform/world.h"
#include "scenes/builders.h"

namespace scenes {

void buildOcean1(platform::World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
}

}  // namespace scenes
