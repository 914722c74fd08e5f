#include "frontend/RatePopUp.h"

#include "common/keys.h"
#include "platform/world.h"

namespace game {

void RatePopUp::Start() {
    source = object().get<platform::AudioSource>();
    auto& store = world().store;
    if (rateDue(keys::get(store, keys::rated), keys::get(store, keys::biztut), keys::get(store, keys::ratelater)) &&
        ratepanel)
        ratepanel->setActive(true);
}

void RatePopUp::Later() {
    if (apasat == 1) return;
    apasat = 1;
    playClick();
    if (ratepanel) ratepanel->setActive(false);
    keys::set(world().store, keys::ratelater, 0);
}

void RatePopUp::RateGame() {
    if (apasat == 1) return;
    apasat = 1;
    if (ratepanel) ratepanel->setActive(false);
    playClick();
    keys::set(world().store, keys::rated, 1);
    world().app.openURL(storePage);
}

void RatePopUp::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

}  // namespace game
