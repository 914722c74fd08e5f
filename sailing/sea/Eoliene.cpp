#include "sailing/sea/Eoliene.h"

#include "sailing/sea/seaKit.h"

namespace game {

void Eoliene::Start() { sea::show(eoliana, true); }

}  // namespace game
