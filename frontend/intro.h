#pragma once

// The boot splash: the title sprite fades in, the boot sound plays, the title animation opens,
// and after 10 s the title scene loads. Starting it also clears what must not outlive an app
// start and writes the first-run display settings.
//
// Expects bound: `sunet` (the boot sound), `tidemoor` (the title animation, animator "open").
// On its own object: an AudioSource (taken at load) and a SpriteRenderer (taken at start).

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class intro : public platform::Component {
 public:
    platform::SpriteRenderer* rend = nullptr;
    std::shared_ptr<platform::AudioClip> sunet;  // "sound": the boot sound
    platform::AudioSource* source = nullptr;
    platform::Object* tidemoor = nullptr;

    intro();
    void Awake() override;
    void Start() override;

    platform::Routine Music();
    platform::Routine FadeIn();
    platform::Routine TidemoorAnim();
    platform::Routine LoadNewGame();

 private:
    void setAlpha(float a);
};

}  // namespace game
