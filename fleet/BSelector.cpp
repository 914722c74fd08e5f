/*
 * Counts its object's children into the shared x and, at start, hides those after the first.
 */
#include "fleet/BSelector.h"

namespace game {

void BSelector::Start() {
    x = int(object().childCount());
    for (int k = 1; k < x; ++k) object().child(size_t(k))->setActive(false);
}

void BSelector::Update() { x = int(object().childCount()); }

}  // namespace game
