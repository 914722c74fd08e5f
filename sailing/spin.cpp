/*
 * Turns the object each frame in proportion to elapsed time: at speed 10, a 0.02 s frame adds 0.2
 * degrees.
 */
#include "sailing/spin.h"

#include "platform/world.h"

namespace game {

void Spin::Update() { transform().rotate({0, speedrotate * float(world().time.deltaTime), 0}); }

}  // namespace game
