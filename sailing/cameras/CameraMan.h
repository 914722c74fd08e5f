#pragma once

// A camera button over the children of its own object. Button: "CameraMan.ChangeCamera".

#include "sailing/cameras/cameraCycle.h"

namespace game {

class CameraMan : public CameraButton {
 public:
    static inline int i = 0;  // the shown child, shared by every instance
    void ChangeCamera() { press(&object()); }

 protected:
    int& shownIndex() override { return i; }
};

}  // namespace game
