#pragma once

// Marks that a saved game exists. The scene puts it on the picker's play button after
// "NewGame.PlayGame", so it can only ever confirm a game whose initial state was just written.
// Button: "NGbutton.NewGame".

#include "platform/core/object.h"

namespace game {

class NGbutton : public platform::Component {
 public:
    void NewGame();
};

}  // namespace game
