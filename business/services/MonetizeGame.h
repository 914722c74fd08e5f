#pragma once

// The sea's rewarded video ads: the last trip's pay once more (the finish panel), a full tank (the
// empty-tank panel), a full repair (the repair panel) and a speed boost (the boost panel).
//
// Bound in the scene: the four reward buttons finish, fuel, damage and speed (their interactable
// state follows the video's readiness), the HUD gauges fuelBar and damageBar, the clip win (on
// this object's AudioSource), and the ad game identifier and test flag of the configuration.
// Buttons: FinishReward, FuelReward, DamageReward, SpeedReward, DisplayRewardedAd.

#include <memory>
#include <string>

#include "platform/net/ads.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class FuelSlide;
class DamageSlide;

class MonetizeGame : public platform::Component, public platform::AdListener {
 public:
    std::shared_ptr<platform::AudioClip> win;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::string adGameId;
    bool TestMode = false;
    std::string myPlacementId = "rewardedVideo";
    platform::Button* finish = nullptr;
    platform::Button* fuel = nullptr;
    platform::Button* damage = nullptr;
    platform::Button* speed = nullptr;
    FuelSlide* fuelBar = nullptr;
    DamageSlide* damageBar = nullptr;
    int reward = 0;  // kind of the reward the next finished ad grants: 0 finish, 1 fuel, 2 hull, 3 boost

    void Start() override;
    void OnDestroy() override { listening_.reset(); }

    void FinishReward();
    void FuelReward();
    void DamageReward();
    void SpeedReward();
    void DisplayRewardedAd();

    void onAdReady(const std::string& placement) override;
    void onAdFinished(const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) override;

 private:
    void setButtons(bool on);
    void watch(int kind);
    void grant();

    platform::Subscription listening_;
    platform::AdRequests requests_;  // this component's videos: only their results pay
};

}  // namespace game
