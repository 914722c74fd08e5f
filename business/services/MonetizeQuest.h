#pragma once

// The quest scene's part of the video ads: it listens like the others and grants nothing.

#include <string>

#include "platform/net/ads.h"
#include "platform/core/object.h"

namespace game {

class MonetizeQuest : public platform::Component, public platform::AdListener {
 public:
    std::string adGameId;
    bool TestMode = false;
    std::string myPlacementId = "rewardedVideo";

    void Start() override;
    void OnDestroy() override { listening_.reset(); }
    void onAdFinished(const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) override;

 private:
    platform::Subscription listening_;
};

}  // namespace game
