#pragma once

// Signs the player in to the game services as its scene starts; only logs the answer.

#include "platform/core/object.h"
#include "platform/net/services.h"

namespace game {

class InitPlayGames : public platform::Component {
 public:
    void Start() override;
    void OnDestroy() override { life_.end(); }

 private:
    void AuthenticateUser();
    bool signInPending_ = false;
    platform::LifeToken life_;
};

}  // namespace game
