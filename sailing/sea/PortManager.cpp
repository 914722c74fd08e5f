/*
 * Lays out the harbour from one draw of four: draws 0 and 1 move the first boat to berths 1 and 2,
 * while 2 and 3 share berth 3 and differ only in barca3.
 */
#include "sailing/sea/PortManager.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

void PortManager::arrange() {
    const int r = world().random.range(0, 4);
    // Index k is barca(k+1), so these are barca2, barca3, barca5 and barca6, the boats the cases
    // below hide.
    for (size_t k : {1u, 2u, 4u, 5u}) setActive(barca[k], true);  // every approach starts from the full harbour
    float x = x3, z = z3;
    switch (r) {
        case 0:
            for (size_t k : {1u, 2u, 4u}) setActive(barca[k], false);
            x = x1, z = z1;
            break;
        case 1:
            for (size_t k : {5u, 4u}) setActive(barca[k], false);
            x = x2, z = z2;
            break;
        case 2:
            setActive(barca[2], false);
            break;
        default:
            break;
    }
    if (barca[0]) barca[0]->transform.setPosition({x, -7, z});
}

}  // namespace game
