/*
 * Hides the later children once, then keeps recounting; with several instances, x holds the last
 * count written.
 */
#include "sailing/cameras/CSelector.h"

#include "sailing/sea/seaKit.h"

namespace game {

void CSelector::Start() {
    x = int(object().childCount());
    for (int k = 1; k < x; ++k) setActive(object().child(size_t(k)), false);
}

void CSelector::Update() { x = int(object().childCount()); }

}  // namespace game
