/*
 * Adds to a stored count in a repeating routine and, once the count is high enough and a video is
 * ready, shows the offer and enables the buttons. A press starts a video, keeps its ticket in
 * requests_ and its kind in reward; when the result arrives, onAdFinished pays that kind and sets
 * the count back to zero.
 */
#include "business/services/Monetize.h"
#include "business/services/videoPays.h"

#include "common/keys.h"
#include "common/money.h"
#include "platform/core/world.h"

namespace game {

Monetize::Monetize() { registerRoutine("checkdelay", &Monetize::checkdelay); }

void Monetize::Start() {
    source = object().get<platform::AudioSource>();
    auto& ads = world().ads;
    setButtons(ads.isReady(myPlacementId));
    listening_ = ads.addListener(*this);
    ads.initialise(adGameId, TestMode);
    startRoutine("checkdelay");
    if (offerDue(ads.isReady(), keys::get(world().store, keys::rewardtime), 180)) offer();
}

void Monetize::setButtons(bool on) {
    if (cash) cash->interactable = on;
    if (coins) coins->interactable = on;
}

void Monetize::offer() {
    if (watchad) watchad->setActive(true);
    setButtons(true);
}

platform::Routine Monetize::checkdelay() {
    // Multiplied by the time scale so the pause stays about ten real seconds: at scale 0.5 it
    // waits 5 game seconds.
    co_await wait(world().time.timeScale * 10);
    auto& store = world().store;
    keys::set(store, keys::rewardtime, addSaturating(keys::get(store, keys::rewardtime), 10));
    if (offerDue(world().ads.isReady(), keys::get(store, keys::rewardtime), 300)) offer();
    // The routine runs once per start, so it starts itself again to keep counting.
    startRoutine("checkdelay");
}

void Monetize::watch(int kind) {
    requests_.add(world().ads.show(myPlacementId));
    setButtons(false);
    if (watchad) watchad->setActive(false);
    reward = kind;
}

void Monetize::WatchAd() { watch(0); }
void Monetize::CashReward() { watch(1); }
void Monetize::CoinsReward() { watch(2); }
// Leaves reward alone, so this video pays the kind chosen last, or 0 if none was.
void Monetize::DisplayRewardedAd() { requests_.add(world().ads.show(myPlacementId)); }

void Monetize::onAdReady(const std::string& placement) {
    if (placement == myPlacementId && keys::get(world().store, keys::rewardtime) >= 180) offer();
}

void Monetize::onAdFinished(const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) {
    if (!videoPays(world(), requests_, myPlacementId, placement, result, ticket)) return;
    if (source && win) source->playOneShot(win, 1.0f);
    // Checked before the count is cleared, so an unknown kind pays nothing and keeps the time
    // already counted.
    if (reward < 0 || reward > 2) return;
    auto& store = world().store;
    // From 0 the tick needs 30 rounds to reach 300, while a ready report brings the offer back
    // from 180.
    keys::set(store, keys::rewardtime, 0);
    if (watchad) watchad->setActive(false);
    setButtons(false);
    const HubGrant g = hubGrant(reward);
    if (g.cash) keys::set(store, keys::cash, addSaturating(keys::get(store, keys::cash), g.cash));
    if (g.coins) keys::set(store, keys::coins, addSaturating(keys::get(store, keys::coins), g.coins));
}

}  // namespace game
