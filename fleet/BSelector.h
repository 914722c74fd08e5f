#pragma once

// Sits on each category container of the boat list (cargo, tanker, passenger) and keeps the
// shared count of boats of the container on show. Binds nothing: it works on its own object,
// whose children are the category's boat models in slot order.

#include "platform/core/object.h"

namespace game {

class BSelector : public platform::Component {
 public:
    // Child count of the container that last updated; every container writes the same static,
    // so it holds the count of the one on show. The carousel steps by the stepped container's own
    // count and keeps this only for the panels that read it.
    inline static int x = 0;

    void Start() override;   // counts its boats and hides all but the first
    void Update() override;  // recounts while the container is shown
};

}  // namespace game
