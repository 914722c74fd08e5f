// The quest scene's part of the video ads.

#include "business/services/MonetizeQuest.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace scenes {

void buildQuestServices(platform::World& world) {
    auto& c = world.createObject("MonetizeQuest").add<game::MonetizeQuest>();
    c.adGameId = config().adGameId;
    c.TestMode = config().adTestMode;
}

}  // namespace scenes
