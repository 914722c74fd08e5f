/*
 * Starts one sign-in with the game services when the component starts, passing no handler.
 */
#include "business/services/InitPlayGames.h"

#include "business/services/Leaderboard.h"
#include "platform/core/world.h"

namespace game {

void InitPlayGames::Start() { AuthenticateUser(); }

void InitPlayGames::AuthenticateUser() {
    requestSignIn(world(), life_, signInPending_, {});
}

}  // namespace game
