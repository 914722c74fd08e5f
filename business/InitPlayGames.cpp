#include "business/InitPlayGames.h"

#include "business/Leaderboard.h"
#include "platform/world.h"

namespace game {

void InitPlayGames::Start() { AuthenticateUser(); }

void InitPlayGames::AuthenticateUser() {
    requestSignIn(world(), life_, signInPending_, [this](bool ok) {
        world().log.info(ok ? "Successfully logged in!" : "Failed to log in!");
    });
}

}  // namespace game
