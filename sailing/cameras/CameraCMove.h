#pragma once

// A camera that glides between eight fixed viewpoints, one button press to the next.
//
// Bound by the scene: `views` (at least eight), `transitionSpeed`, and `viewsbutton`, the HUD button
// that steps through the views, shown while this camera is the one switched on. Button:
// "CameraCMove.ChangeCam".

#include <vector>

#include "platform/core/object.h"

namespace game {

class CameraCMove : public platform::Component {
 public:
    std::vector<platform::Object*> views;
    float transitionSpeed = 2;
    platform::Object* currentView = nullptr;
    int camid = 0;
    platform::Object* viewsbutton = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ChangeCam();
    void LateUpdate() override;

 private:
    platform::Object* view(int k) const { return k >= 0 && size_t(k) < views.size() ? views[size_t(k)] : nullptr; }
};

}  // namespace game
