#pragma once

// The boat list's carousel: Next and Back step through the boats of the shown category and wrap.
//
// Bound in the scene: the category containers cargo, tanker and passenger (each holding one child
// per boat in slot order; the same three objects the tabs and the mode menu use), sursa (the
// object whose audio source plays the click) and the click clip.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The slot after i among count boats, wrapping to 0; the slot before, wrapping to the last. A slot
// outside 0..count-1 (left over from another container) steps to the first or the last boat.
// Only meaningful for count > 0.
int nextSlot(int i, int count);
int backSlot(int i, int count);

// Shows slot 0 of a container and hides its other boats; an empty or missing container is left
// alone.
void showFirstBoat(platform::Object* container);

class BSelectFunctions : public platform::Component {
 public:
    // The slot on show, shared by every writer of the selection (tabs, mode picks, this carousel);
    // always equal to "boatid" after any of them.
    inline static int i = 0;

    platform::Object* cargo = nullptr;
    platform::Object* tanker = nullptr;
    platform::Object* passenger = nullptr;
    platform::Object* sursa = nullptr;  // "source": carries the audio source of the click
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // own: sursa's audio source, taken at start

    void Start() override;

    void Next();
    void Back();

 private:
    void Step(bool forward);
};

}  // namespace game
