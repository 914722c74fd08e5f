/*
 * Shows every boat that a draw can hide and then hides one of three sets, so nothing stays hidden
 * from the approach before unless it is drawn again.
 */
#include "sailing/sea/PortManager2.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

void PortManager2::arrange() {
    const int r = world().random.range(0, 3);
    for (int n : {2, 3, 4, 5, 7, 8}) setActive(boat(n), true);
    switch (r) {
        case 0:
            for (int n : {2, 3, 5}) setActive(boat(n), false);
            break;
        case 1:
            for (int n : {4, 8, 5}) setActive(boat(n), false);
            break;
        default:
            for (int n : {8, 7}) setActive(boat(n), false);
            break;
    }
}

}  // namespace game
