#pragma once

// The minimap: a top-down camera over the player's boat, turned with its heading, with four zoom
// levels on two buttons. It follows after every other update of the frame.
//
// The own object carries the Camera and an AudioSource. Bound by the scene: `click`, the four
// sizes. Buttons: "minimap.ZoomIn", "minimap.ZoomOut".

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class minimap : public platform::Component {
 public:
    platform::Object* player = nullptr;
    platform::Camera* depthCamera = nullptr;
    float OrthographicSize1 = 500, OrthographicSize2 = 600, OrthographicSize3 = 700, OrthographicSize4 = 800;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;
    int cameraselected = 1;

    void Start() override;
    void LateUpdate() override;
    void ZoomIn();
    void ZoomOut();

 private:
    void select(int level);
};

}  // namespace game
