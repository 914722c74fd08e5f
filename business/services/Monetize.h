#pragma once

// The hub's rewarded video ads: an offer of cash and coins that comes back after a cooldown of
// counted play time ("rewardtime"), and two buttons for an ad for cash or for coins.
//
// Bound in the scene: cash and coins (the two buttons, whose interactable state this switches),
// watchad (the offer, loaded hidden), the clip win (on this object's AudioSource), and the ad
// game identifier and test flag of the configuration.
// Buttons: WatchAd, CashReward, CoinsReward, DisplayRewardedAd.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/ads.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The hub offer is due: the video is ready and the counted time has reached the threshold
// (180 at start and on a ready report, 300 in the 10 s tick).
constexpr bool offerDue(bool ready, int32_t rewardtime, int32_t threshold) { return ready && rewardtime >= threshold; }

// The hub's grants by kind: 0 the offer, 1 the cash button, 2 the coins button.
struct HubGrant {
    int32_t cash = 0;
    int32_t coins = 0;
};
constexpr HubGrant hubGrant(int kind) {
    switch (kind) {
        case 0: return {40'000, 30};
        case 1: return {60'000, 0};
        case 2: return {0, 50};
        default: return {};
    }
}

class Monetize : public platform::Component, public platform::AdListener {
 public:
    std::string adGameId;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::shared_ptr<platform::AudioClip> win;
    bool TestMode = false;
    std::string myPlacementId = "rewardedVideo";
    platform::Button* cash = nullptr;
    platform::Button* coins = nullptr;
    platform::Object* watchad = nullptr;
    int reward = 0;  // kind of the reward the next finished ad grants

    Monetize();
    void Start() override;
    void OnDestroy() override { listening_.reset(); }

    void WatchAd();
    void CashReward();
    void CoinsReward();
    void DisplayRewardedAd();

    void onAdReady(const std::string& placement) override;
    void onAdFinished(const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) override;

 private:
    void offer();
    void setButtons(bool on);
    void watch(int kind);
    platform::Routine checkdelay();

    platform::Subscription listening_;
    platform::AdRequests requests_;  // this component's videos: only their results pay
};

}  // namespace game
