#pragma once

#include "platform/core/log.h"

namespace platform {

// The cross-promotion client: one per process, initialised at boot, asked to show its popup
// later. The local client has no network to fetch promotions from, so it records and logs.
class CrossPromotion {
 public:
    explicit CrossPromotion(Log& log) : log_(log) {}
    void initialize();
    void showPopup();
    bool initialized() const { return initialized_; }
    int popupsShown() const { return popups_; }

 private:
    Log& log_;
    bool initialized_ = false;
    int popups_ = 0;
};

}  // namespace platform
