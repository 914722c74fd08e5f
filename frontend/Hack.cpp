/*
 * The first four touches just raise apasat; it then stays at 4, and each later touch rewrites the
 * same four keys.
 */
#include "frontend/Hack.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

void Hack::Touch() {
    if (apasat < 4) {
        ++apasat;
        return;
    }
    auto& store = world().store;
    keys::set(store, keys::consecutive, 10);
    keys::set(store, keys::level, 12);
    keys::set(store, keys::cash, 100100100);
    keys::set(store, keys::coins, 100100100);
}

}  // namespace game
