/*
 * Steps the camera shown among its own object's children; Start resets the shared index for all
 * instances.
 */
#include "sailing/CameraMan.h"

#include "sailing/cameraCycle.h"
#include "sailing/seaKit.h"

namespace game {

void CameraMan::Start() {
    source = object().get<platform::AudioSource>();
    i = 0;
    int2 = 1;
}

void CameraMan::ChangeCamera() {
    sea::oneShot(source, click);
    stepCameraChild(object(), i, int2, number);
}

}  // namespace game
