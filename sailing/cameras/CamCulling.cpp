/*
 * Hands the distances over once; without a Camera nothing happens.
 */
#include "sailing/cameras/CamCulling.h"

#include "platform/core/render.h"

namespace game {

void CamCulling::Start() {
    if (auto* c = object().get<platform::Camera>()) c->layerCullDistances = distances;
}

}  // namespace game
