/*
 * Steps the boat list through the children of one category container and publishes the new
 * selection. Next() and Back() both go through Step(), which reads the section from the store,
 * swaps the visible child, then writes the shared slot out as the boatid key and raises the stat
 * bars' restart flags. Other code sets that slot too, so it may be out of range on entry.
 */
#include "fleet/BSelectFunctions.h"

#include "common/keys.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

int nextSlot(int i, int count) {
    if (i < 0 || i >= count) return 0;
    return i < count - 1 ? i + 1 : 0;
}

int backSlot(int i, int count) {
    // With 3 boats, slot 2 goes to 1, slot 0 wraps to 2, and a leftover 7 also lands on 2.
    if (i < 0 || i >= count) return count - 1;
    return i > 0 ? i - 1 : count - 1;
}

void showFirstBoat(platform::Object* container) {
    if (!container || container->childCount() == 0) return;
    for (size_t k = 1; k < container->childCount(); ++k) container->child(k)->setActive(false);
    container->child(0)->setActive(true);
}

void BSelectFunctions::Start() {
    source = sursa ? sursa->get<platform::AudioSource>() : nullptr;
    i = 0;
}

void BSelectFunctions::Next() { Step(true); }
void BSelectFunctions::Back() { Step(false); }

void BSelectFunctions::Step(bool forward) {
    auto& store = world().store;
    platform::Object* container = nullptr;
    switch (keys::get(store, keys::menusection)) {
        case 0: container = cargo; break;
        case 1: container = tanker; break;
        case 2: container = passenger; break;
        default: break;
    }
    // Stepped by the container's own count: the shared count may still be another container's
    // (a tab pressed this frame), and an empty container has no slot to show.
    const int count = container ? int(container->childCount()) : 0;
    if (count > 0) {
        // A slot left over from a longer container has no child here to hide.
        if (i >= 0 && i < count) container->child(size_t(i))->setActive(false);
        i = forward ? nextSlot(i, count) : backSlot(i, count);
        container->child(size_t(i))->setActive(true);
    }
    if (source) source->playOneShot(click, 1.0f);
    keys::set(store, keys::boatid, i);
    for (int k = 1; k <= kStatBarCount; ++k) keys::set(store, keys::schimbat(k), 1);
}

}  // namespace game
