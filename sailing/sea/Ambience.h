#pragma once

// The sea's background voice: a gull when the scene starts, then every 40 s of play a gull,
// radio chatter or a distant horn, some with a follow-up; chatter and horns turn the radio down
// for 5 s.
//
// Bound by the scene: the clips and `radiomusic`. The own object carries an AudioSource.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class Ambience : public platform::Component {
 public:
    Ambience();

    std::shared_ptr<platform::AudioClip> seaguls1, seaguls2, seaguls3;
    std::shared_ptr<platform::AudioClip> radio1, radio2, radio3, radio4;
    std::shared_ptr<platform::AudioClip> claxon1, claxon2;
    platform::AudioSource* source = nullptr;
    platform::Object* radiomusic = nullptr;

    // One background draw r of 0..9: what plays, whether the radio ducks, and what follows.
    struct Draw {
        std::shared_ptr<platform::AudioClip> clip;
        float volume = 0;
        bool ducks = false;
        double followAfter = 0;  // 0: nothing follows
        std::shared_ptr<platform::AudioClip> follow;
    };
    Draw drawFor(int r) const;
    // The start's gull for a draw of 0..3, with its volume.
    Draw startDrawFor(int r) const;

    void Start() override;
    platform::Routine Pescarusi();  // "seagulls"
    platform::Routine Back();
};

}  // namespace game
