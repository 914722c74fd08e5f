#pragma once

// The HUD's horn: the player's boat sounds its own horn (by the boat in use), a boat from afar
// may answer 4.5 s later, and the button is dead, grey, for 8.5 s. The radio is turned down
// meanwhile.
//
// Bound by the scene: `horn1` .. `horn5`, `radiomusic`, `hornbutton` (with an Image). The own
// object carries an AudioSource. Button: "horns.Horn".

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The own horn (1, 2, 3 or 5) of a boat number; 0 outside 1..14.
int ownHornFor(int vaporid);
// The answering horn of a draw r of 0..9 (2, 5, 3 or 4); 0 for no answer.
int replyHornFor(int r);

class horns : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> horn1, horn2, horn3, horn4, horn5;
    platform::AudioSource* source = nullptr;
    platform::Object* radiomusic = nullptr;
    platform::Object* hornbutton = nullptr;
    int claxon = 0;  // "horn": 1 while a horn sequence runs

    void Start() override;
    void Horn();
    platform::Routine ReplyHorn();
    platform::Routine ResetHorn();

 private:
    std::shared_ptr<platform::AudioClip> hornClip(int n) const;
};

}  // namespace game
