/*
 * Toggles between two camera rigs by activating one and deactivating the other. Start resets only
 * the flag, so the scene must begin with cam1 on.
 */
#include "sailing/quest/questcamera.h"

namespace game {

void questcamera::Start() {
    camset = 0;
    source = object().get<platform::AudioSource>();
}

void questcamera::ChangeCamera() {
    if (source && click) source->playOneShot(click, 1.0f);
    if (camset != 0) {
        if (cam1) cam1->setActive(true);
        if (cam2) cam2->setActive(false);
        camset = 0;
    } else {
        if (cam1) cam1->setActive(false);
        if (cam2) cam2->setActive(true);
        camset = 1;
    }
}

}  // namespace game
