#pragma once

// Opens and closes the hub's business panel, and moves the business tutorial on from its hint:
// the first opening while "biztut" is 2 writes 3 and hides the hint. The panel opens only while no
// other hub panel holds the shared "apasat" key; it reads that key but never holds it.
//
// Bound in the scene: bizpanel (shown through its Animator's "open"), biztut (the hint object, the
// hub header's), the clip click. The click plays on this object's AudioSource. Buttons: ShowPanel,
// HidePanel.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class BuyBusinesses : public platform::Component {
 public:
    platform::Object* bizpanel = nullptr;
    platform::Object* biztut = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    int apasat = 0;                           // "pressed": 1 while the panel is open

    void Start() override;
    void ShowPanel();
    void HidePanel();
};

}  // namespace game
