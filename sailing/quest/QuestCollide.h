#pragma once

// On the player's boat in the quest scene: a touch of a ball (tag "mingi") is reported to the
// quest through the store ("questluat" 1), at most once every two seconds.
//
// Bound by the scene: `took` (clip), `sursa` (the object whose AudioSource plays it).

#include <memory>

#include "platform/core/audio.h"
#include <string>

#include "platform/core/object.h"

namespace game {

class QuestCollide : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> took;
    platform::AudioSource* source = nullptr;
    platform::Object* sursa = nullptr;  // "source"
    int delaysunet = 0;  // "sound delay": 1 for 2 s after a take

    void Start() override;
    void OnCollisionEnter(platform::Collision& c) override;
    // A touch of an object with this tag (what a collision reports).
    void touched(const std::string& tag);
    platform::Routine ResetSunet();
};

}  // namespace game
