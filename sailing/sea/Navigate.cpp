#include "sailing/sea/Navigate.h"

#include "platform/core/world.h"

namespace game {

void Navigate::Update() {
    auto& w = world();
    transform().translate(transform().forward() * (5 * float(w.time.deltaTime)));
    inputHorizontal = w.input.getAxis(horizontalAxis);
    inputVertical = w.input.getAxis(verticalAxis);
    // By frame, not by time: the turn rate follows the frame rate.
    transform().rotate({0, inputHorizontal * 5, 0});
}

}  // namespace game
