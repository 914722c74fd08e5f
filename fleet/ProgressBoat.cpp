/*
 * At start, replaces each caption for which statCaption has text in the stored language; a missing
 * caption or an unbound label changes nothing.
 */
#include "fleet/ProgressBoat.h"

#include <string>

#include "common/keys.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

void ProgressBoat::Start() {
    const int32_t language = keys::get(world().store, keys::language);
    platform::Text* const labels[kStatBarCount] = {cat1, cat2, cat3, cat4, cat5};
    for (int32_t k = 1; k <= kStatBarCount; ++k)
        if (const auto* caption = statCaption(language, k); caption && labels[k - 1])
            labels[k - 1]->text = std::string(*caption);
}

}  // namespace game
