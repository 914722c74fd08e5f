/*
 * Requests a sign-in when the component starts, and again on every AuthenticateUser call.
 */
#include "business/InitPlayGames.h"

#include "business/Leaderboard.h"
#include "platform/world.h"

namespace game {

void InitPlayGames::Start() { AuthenticateUser(); }

void InitPlayGames::AuthenticateUser() {
    requestSignIn(world(), life_, signInPending_, {});
}

}  // namespace game
