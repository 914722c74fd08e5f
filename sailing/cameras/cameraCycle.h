#pragma once

// What the camera buttons share: a press steps through a group's children, the shown child
// going off and the next one (or the first after the last) coming on, with the number shown
// following. Bounded by the group's own child count. Each class keeps one index shared by all
// its instances, reset when one of them starts.
//
// Bound by the scene: `number`, `click`. The own object carries an AudioSource.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// i is the index of the shown child, int2 the number shown (i + 1).
void stepCameraChild(platform::Object& group, int& i, int& int2, platform::Text* number);

class CameraButton : public platform::Component {
 public:
    int int2 = 1;
    platform::Text* number = nullptr;
    platform::AudioSource* source = nullptr;
    std::shared_ptr<platform::AudioClip> click;

    void Start() override;

 protected:
    virtual int& shownIndex() = 0;
    // One press over `group` (none: only the click).
    void press(platform::Object* group);
};

}  // namespace game
