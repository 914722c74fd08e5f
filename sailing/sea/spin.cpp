/*
 * Yaws the object by speed times frame time, so the rate holds at any frame rate.
 */
#include "sailing/sea/spin.h"

#include "platform/core/world.h"

namespace game {

void Spin::Update() { transform().rotate({0, speedrotate * float(world().time.deltaTime), 0}); }

}  // namespace game
