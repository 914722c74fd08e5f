#pragma once

// The sea's camera button: it cycles the cameras of the group that belongs to the boat model on
// show (the stored "vapor", 1..14). Bound by the scene also: `v` (the groups v1 .. v14).
// Button: "ChangerCamera.ChangeCamera".

#include <array>

#include "sailing/cameras/cameraCycle.h"

namespace game {

class ChangerCamera : public CameraButton {
 public:
    static inline int i = 0;  // the shown child, shared by every instance
    std::array<platform::Object*, 14> v{};

    void ChangeCamera();

 protected:
    int& shownIndex() override { return i; }
};

}  // namespace game
