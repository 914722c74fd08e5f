#pragma once

// A camera that glides between eight fixed viewpoints, one button press to the next.
//
// Bound by the scene: `views` (at least eight), `transitionSpeed`. Button: "CameraCMove.ChangeCam".

#include <vector>

#include "platform/object.h"

namespace game {

class CameraCMove : public platform::Component {
 public:
    std::vector<platform::Object*> views;
    float transitionSpeed = 2;
    platform::Object* currentView = nullptr;
    int camid = 0;

    void Start() override;
    void ChangeCam();
    void LateUpdate() override;

 private:
    platform::Object* view(int k) const { return k >= 0 && size_t(k) < views.size() ? views[size_t(k)] : nullptr; }
};

}  // namespace game
