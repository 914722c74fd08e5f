/*
 * Clears all the camera's layer distances first, so none set earlier survive.
 */
#include "sailing/cameras/Others.h"

#include "platform/core/render.h"

namespace game {

void Others::Start() {
    if (auto* c = object().get<platform::Camera>()) {
        c->layerCullDistances.fill(0);
        c->layerCullDistances[kLayer] = kDistance;
    }
}

}  // namespace game
