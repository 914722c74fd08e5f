/*
 * Shows the bound eoliana object once, when the component starts.
 */
#include "sailing/Eoliene.h"

#include "sailing/seaKit.h"

namespace game {

void Eoliene::Start() { sea::show(eoliana, true); }

}  // namespace game
