/*
 * Runs one bar per frame: a pending restart empties it, then it grows toward the mark of the boat
 * on show, and the fill is written last.
 */
#include "fleet/StatBar.h"

#include <string>

#include "common/keys.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

void StatBar::Start() {
    if (const auto* caption = statCaption(keys::get(world().store, keys::language), barK_); caption && cat)
        cat->text = std::string(*caption);
}

void StatBar::Update() {
    auto& store = world().store;
    const auto restart = keys::schimbat(barK_);
    // Whoever changes the boat must set this key: a bar already past the new mark neither shrinks
    // nor changes its text.
    if (keys::get(store, restart) == 1) {
        currentAmount = 0;
        keys::set(store, restart, 0);
    }
    // A selection that names no boat leaves the text and the fill as they were.
    if (const auto boat = boatOnShow(store)) {
        const BoatStat& stat = *boatStat(*boat, barK_);
        if (currentAmount < stat.target) {
            currentAmount += speed * float(world().time.deltaTime);
            if (i) i->text = std::string(stat.text);
        }
    }
    if (auto* image = Statsbar ? Statsbar->get<platform::Image>() : nullptr) image->fillAmount = currentAmount / 100;
}

}  // namespace game
