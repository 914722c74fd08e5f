#pragma once

// The boat list's three category tabs (cargo, tanker, cruise). A tab shows its category from the
// first boat; at hub start the list reopens on the last category the player looked at.
//
// Bound in the scene: the containers cargo, tanker and passenger (children = boat models in slot
// order), the tab highlights cargoactive, tankeractive and passengeractive, the label
// categoryname and the click clip. The click plays on the audio source of this component's own
// object.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class ChangeBoatMenu : public platform::Component {
 public:
    platform::Object* cargo = nullptr;
    platform::Object* tanker = nullptr;
    platform::Object* passenger = nullptr;
    platform::Object* cargoactive = nullptr;
    platform::Object* tankeractive = nullptr;
    platform::Object* passengeractive = nullptr;
    platform::Text* categoryname = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // own: taken from this object at start

    void Start() override;

    void SetCargo();
    void SetTanker();
    void SetPassengers();
    void ResetAll();  // hides the three containers and the three tab highlights
    // The caption and the tab highlight of the stored "menusection", whoever chose it last
    // (a tab or a mode pick); containers, selection and sound stay as they are.
    void FollowSection();

 private:
    void SetSection(int section);
};

}  // namespace game
