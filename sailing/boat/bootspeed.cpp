/*
 * Keeps the boost's state in the store alone; the component has no flag of its own. Start clears
 * it, so a boost left on earlier does not carry over, and each accepted press flips it and
 * recolours the button to match.
 */
#include "sailing/boat/bootspeed.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr float kWhite = 1.0f;
constexpr float kGrey = 95.0f / 255.0f;
void colour(platform::Object* button, float grey) {
    if (auto* image = button ? button->get<platform::Image>() : nullptr) image->color = {grey, grey, grey, 1};
}
}  // namespace

void bootspeed::Start() {
    keys::set(world().store, keys::boostactive, 0);
    source = object().get<platform::AudioSource>();
    colour(button, keys::get(world().store, keys::tutorial) != 0 ? kWhite : kGrey);
}

void bootspeed::DoubleSpeed() {
    auto& store = world().store;
    // A press is dropped only when both keys differ from 1; either one at 1 is enough.
    if (keys::get(store, keys::tutorial) != 1 && keys::get(store, keys::tutorialtry) != 1) return;
    if (keys::get(store, keys::boostactive) != 0) {
        keys::set(store, keys::boostactive, 0);
        colour(button, kWhite);
        if (source && click) source->playOneShot(click);
    } else {
        keys::set(store, keys::boostactive, 1);
        if (source && sound) source->playOneShot(sound);
        colour(button, kGrey);
    }
}

}  // namespace game
