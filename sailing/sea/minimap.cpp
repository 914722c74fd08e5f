/*
 * Places the camera over the boat each frame and steps its orthographic size through four levels.
 * The boat is looked up once, in Start; without it LateUpdate leaves the camera where it is.
 */
#include "sailing/sea/minimap.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

void minimap::Start() {
    player = playerBoat(world());
    cameraselected = 2;
    source = object().get<platform::AudioSource>();
    depthCamera = object().get<platform::Camera>();
    if (depthCamera) depthCamera->orthographicSize = 500;
}

void minimap::LateUpdate() {
    if (!player) return;
    const platform::Vec3 p = player->transform.position();
    transform().setPosition({p.x, transform().position().y, p.z});
    // A pitch of 90 looks straight down; taking only the boat's yaw keeps its rocking out of the
    // map.
    transform().setEulerAngles({90, player->transform.eulerAngles().y, 0});
}

void minimap::select(int level) {
    cameraselected = level;
    const float sizes[4] = {OrthographicSize1, OrthographicSize2, OrthographicSize3, OrthographicSize4};
    // The level must be 1 to 4, which both zoom methods ensure: ZoomOut at 3 selects 4 and reads
    // sizes[3].
    if (depthCamera) depthCamera->orthographicSize = sizes[level - 1];
}

void minimap::ZoomIn() {
    sea::oneShot(source, click);
    if (cameraselected >= 2 && cameraselected <= 4) select(cameraselected - 1);
}

void minimap::ZoomOut() {
    sea::oneShot(source, click);
    if (cameraselected >= 1 && cameraselected <= 3) select(cameraselected + 1);
}

}  // namespace game
