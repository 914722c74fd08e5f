#pragma once

// What the video-ad listeners share: whether a video's result pays this listener.

#include <string>

#include "platform/core/world.h"
#include "platform/net/ads.h"

namespace game {

// A video pays only the listener that showed it (its own request, on its own placement), watched
// to the end; another scene's video never does. A failure is logged by every listener.
inline bool videoPays(platform::World& world, platform::AdRequests& mine, const std::string& myPlacement,
                      const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) {
    const bool ours = mine.take(ticket);
    if (result == platform::ShowResult::Failed) {
        world.log.warn("The ad did not finish due to an error.");
        return false;
    }
    return result == platform::ShowResult::Finished && placement == myPlacement && ours;
}

}  // namespace game
