#pragma once

// The sea's camera button: it cycles the cameras of the group that belongs to the boat model on
// show (the stored "vapor", 1..14).
//
// Bound by the scene: `v` (the groups v1 .. v14), `number`, `click`. The own object carries an
// AudioSource. Button: "ChangerCamera.ChangeCamera".

#include <array>
#include <memory>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace game {

class ChangerCamera : public platform::Component {
 public:
    static inline int i = 0;  // the shown child, shared by every instance
    int int2 = 1;
    platform::Text* number = nullptr;
    platform::AudioSource* source = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    std::array<platform::Object*, 14> v{};

    void Start() override;
    void ChangeCamera();
};

}  // namespace game
