/*
 * Popups count only after initialize(); an earlier request just logs a warning, and a repeated
 * initialize() logs nothing more.
 */
#include "platform/net/promo.h"

namespace platform {

void CrossPromotion::initialize() {
    if (!initialized_) log_.info("cross-promotion initialised");
    initialized_ = true;
}

void CrossPromotion::showPopup() {
    if (!initialized_) {
        log_.warn("cross-promotion popup asked before initialisation; nothing shown");
        return;
    }
    ++popups_;
    log_.info("cross-promotion popup shown");
}

}  // namespace platform
