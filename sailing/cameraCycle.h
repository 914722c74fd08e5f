#pragma once

// One step of a camera button over a group's children: the shown child goes off, the next one
// (or the first after the last) comes on, and the number shown follows. Bounded by the group's
// own child count.

#include "platform/object.h"
#include "platform/ui.h"

namespace game {

// i is the index of the shown child, int2 the number shown (i + 1).
void stepCameraChild(platform::Object& group, int& i, int& int2, platform::Text* number);

}  // namespace game
