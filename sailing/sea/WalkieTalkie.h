#pragma once

// The HUD's walkie-talkie: a call from the player, a reply 4 s later and a second at 7.5 s; the
// button is dead, grey, for 12 s and the radio turned down meanwhile.
//
// Bound by the scene: `radiomusic`, `walkie` (with an Image), `c1` .. `c3`, `i1` .. `i15`. The
// own object carries an AudioSource. Button: "WalkieTalkie.WalkieChat".

#include <array>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The reply clip numbers (the k of `ik`) of the first reply's draw 0..7 and the second's 0..6.
inline constexpr std::array<int, 8> kFirstReplies{1, 2, 3, 4, 10, 11, 12, 15};
inline constexpr std::array<int, 7> kSecondReplies{5, 6, 7, 8, 9, 13, 14};

class WalkieTalkie : public platform::Component {
 public:
    WalkieTalkie();

    platform::AudioSource* source = nullptr;
    platform::Object* radiomusic = nullptr;
    platform::Object* walkie = nullptr;
    std::array<std::shared_ptr<platform::AudioClip>, 3> c;    // c1 .. c3
    std::array<std::shared_ptr<platform::AudioClip>, 15> i;   // i1 .. i15
    int apasat = 0;  // "pressed": 1 while a call runs

    void Start() override;
    void WalkieChat();
    platform::Routine ReplyVoice();
    platform::Routine ReplyVoice2();
    platform::Routine ResetApasare();

 private:
    void reply(int k);
};

}  // namespace game
