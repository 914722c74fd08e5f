#pragma once

// Small things the sea's components share: one-shots, the radio's volume, distances and the two
// button tints (null-safe switching is common/objects.h).

#include <memory>

#include "common/keys.h"
#include "common/objects.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game::sea {

// The button tints: grey while a sound or the radio is on, white while off.
inline constexpr platform::Color kGrey{95 / 255.0f, 95 / 255.0f, 95 / 255.0f, 1};
inline constexpr platform::Color kWhite{1, 1, 1, 1};

inline void oneShot(platform::AudioSource* s, const std::shared_ptr<platform::AudioClip>& clip, float volume = 1) {
    if (s) s->playOneShot(clip, volume);
}

// The volume of the radio's audio source, carried by `radiomusic`; nothing without one.
inline void setRadioVolume(platform::Object* radiomusic, float v) {
    if (!radiomusic) return;
    if (auto* s = radiomusic->get<platform::AudioSource>()) s->volume = v;
}

inline void tint(platform::Object* o, const platform::Color& c) {
    if (!o) return;
    if (auto* i = o->get<platform::Image>()) i->color = c;
}

// The distance between two objects; false when one is missing.
inline bool distance(const platform::Object* a, const platform::Object* b, float& d) {
    if (!a || !b) return false;
    d = platform::Vec3::distance(a->transform.position(), b->transform.position());
    return true;
}

// A button's sound over the radio: the radio goes down to `volume` and the button turns grey
// while it plays; back to 0.6 and white after.
inline void duckFor(platform::Object* radiomusic, platform::Object* button, float volume) {
    setRadioVolume(radiomusic, volume);
    tint(button, kGrey);
}
inline void endDuck(platform::Object* radiomusic, platform::Object* button) {
    setRadioVolume(radiomusic, 0.6f);
    tint(button, kWhite);
}

// A pirate fight is on: its attack is flagged and its freeze holds play (the trip component's
// fight is the only freeze under an attack).
inline bool fightRuns(platform::World& w, double timeScale) {
    return keys::get(w.store, keys::atacat) == 1 && timeScale > 0 && timeScale < 1;
}

// The time scale a menu that froze play gives back on closing: the fight's freeze when it found
// one (a fight must hold through a look at the map or the pause menu), else 1.
inline double resumeScale(platform::World& w, double found) { return fightRuns(w, found) ? found : 1.0; }

// Flips the enabled state of a canvas, if there is one.
inline void flip(platform::Canvas* c) {
    if (c) c->setEnabled(!c->enabled());
}

}  // namespace game::sea
