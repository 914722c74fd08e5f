/*
 * Sets the stored new-game flag to 1 when its button calls.
 */
#include "frontend/NGbutton.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

void NGbutton::NewGame() { keys::set(world().store, keys::newgame, 1); }

}  // namespace game
