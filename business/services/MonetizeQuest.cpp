/*
 * Subscribes to the ad service and starts it, then only logs a warning for a failed video,
 * whatever its placement.
 */
#include "business/services/MonetizeQuest.h"

#include "platform/core/world.h"

namespace game {

void MonetizeQuest::Start() {
    listening_ = world().ads.addListener(*this);
    world().ads.initialise(adGameId, TestMode);
}

void MonetizeQuest::onAdFinished(const std::string&, platform::ShowResult result, platform::AdTicket) {
    if (result == platform::ShowResult::Failed) world().log.warn("The ad did not finish due to an error.");
}

}  // namespace game
