#pragma once

// A testers' shortcut: after a few touches on the object that carries it, every touch puts the
// saved game into an advanced state (quest open, level 12, 100,100,100 cash and coins). It shows
// nothing itself; the screens show the values when they next read the store.
// Button: "Hack.Touch".

#include <cstdint>

#include "platform/core/object.h"

namespace game {

class Hack : public platform::Component {
 public:
    int apasat = 0;  // "pressed": touches counted so far

    void Touch();
};

}  // namespace game
