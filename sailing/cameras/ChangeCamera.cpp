/*
 * Steps through the cameras with camera counting from 1 and the array from 0, so the shown one is
 * cam[camera - 1].
 */
#include "sailing/cameras/ChangeCamera.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

void ChangeCamera::Start() {
    if (nrcamera) nrcamera->text = std::to_string(camera);
    source = object().get<platform::AudioSource>();
    for (size_t k = 0; k < cam.size(); ++k) {
        const std::string name = "cam" + std::to_string(k + 1);
        cam[k] = world().find(name);
        if (!cam[k]) cam[k] = world().findAny(name);
    }
    for (size_t k = 1; k < cam.size(); ++k) setActive(cam[k], false);
}

void ChangeCamera::ChangeCam() {
    sea::oneShot(source, click);
    camera += 1;
    // camera already holds the new number here: going from 3 to 4 hides cam[2] and shows cam[3].
    // After 7 the other branch wraps to the first.
    if (camera >= 2 && camera <= 7) {
        setActive(cam[size_t(camera - 2)], false);
        setActive(cam[size_t(camera - 1)], true);
    } else {
        camera = 1;
        setActive(cam[0], true);
        setActive(cam[6], false);
    }
    if (nrcamera) nrcamera->text = std::to_string(camera);
}

}  // namespace game
