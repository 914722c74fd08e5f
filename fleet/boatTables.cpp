/*
 * Reads the stored section and slot; boatFromSlot decides whether they name a boat.
 */
#include "fleet/boatTables.h"

#include "common/keys.h"

namespace game {

std::optional<int32_t> boatOnShow(const platform::Store& store) {
    return boatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid));
}

}  // namespace game
