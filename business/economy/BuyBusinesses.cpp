/*
 * Shows and hides one panel through the same toggle call in both methods, so the apasat member
 * decides whose turn it is: ShowPanel acts only at 0, HidePanel only at 1.
 */
#include "business/economy/BuyBusinesses.h"

#include "common/keys.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

void BuyBusinesses::Start() { source = object().get<platform::AudioSource>(); }

void BuyBusinesses::ShowPanel() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 0) return;
    // Tested after the guard above, so a refused press leaves the tutorial at 2.
    if (keys::get(store, keys::biztut) == 2) {
        keys::set(store, keys::biztut, 3);
        if (biztut) biztut->setActive(false);
    }
    if (source && click) source->playOneShot(click, 1.0f);
    apasat = 1;
    platform::toggleOpen(bizpanel);
}

void BuyBusinesses::HidePanel() {
    if (apasat != 1) return;
    apasat = 0;
    if (source && click) source->playOneShot(click, 1.0f);
    platform::toggleOpen(bizpanel);
}

}  // namespace game
