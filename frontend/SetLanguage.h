#pragma once

// The first-start language panel of the title scene and the 3D flag of the current language.
//
// Bound by the scene: the clip `click`; the flag materials `english` .. `francaise` (languages
// 1..8 in order); `languagepanel` (the panel object); `flag` (an object with a Renderer); the
// title buttons `playbtn`, `newgame`, `newgame1`, `continuebutton` (objects with an Image). The
// panel's eight buttons call `English` .. `Franceza`. `source` is the AudioSource on this
// component's own object, taken at start.

#include <cstdint>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class SetLanguage : public platform::Component {
 public:
    SetLanguage();

    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::Material> english;
    std::shared_ptr<platform::Material> spain;
    std::shared_ptr<platform::Material> deutsch;
    std::shared_ptr<platform::Material> romana;
    std::shared_ptr<platform::Material> russian;
    std::shared_ptr<platform::Material> chinese;
    std::shared_ptr<platform::Material> italian;
    std::shared_ptr<platform::Material> francaise;
    platform::Object* languagepanel = nullptr;
    platform::Object* flag = nullptr;
    platform::Object* playbtn = nullptr;
    platform::Object* newgame = nullptr;
    platform::Object* newgame1 = nullptr;
    platform::Object* continuebutton = nullptr;
    platform::AudioSource* source = nullptr;

    void Start() override;

    // The panel's buttons: languages 1..8.
    void English() { Choose(1); }
    void Spanish() { Choose(2); }
    void Deutsch() { Choose(3); }
    void Romana() { Choose(4); }
    void Rusa() { Choose(5); }
    void Chineza() { Choose(6); }
    void Italiana() { Choose(7); }
    void Franceza() { Choose(8); }

    // Hides the language panel (started by name).
    void LoadMenu();

    // The flag material of language 1..8; null for any other number or an unbound material.
    std::shared_ptr<platform::Material> flagMaterial(int32_t language) const;

 private:
    void Choose(int32_t language);
    void ShowFlag(int32_t language);
};

}  // namespace game
