/*
 * Activates one bound object at start and does nothing afterwards.
 */
#include "sailing/sea/Eoliene.h"

#include "sailing/sea/seaKit.h"

namespace game {

void Eoliene::Start() { setActive(eoliana, true); }

}  // namespace game
