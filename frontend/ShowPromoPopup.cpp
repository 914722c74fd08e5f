/*
 * Initialises cross-promotion first, then asks it to show the popup.
 */
#include "frontend/ShowPromoPopup.h"

#include "platform/core/world.h"

namespace game {

void ShowPromoPopup::Start() {
    world().crossPromo.initialize();
    world().crossPromo.showPopup();
}

}  // namespace game
