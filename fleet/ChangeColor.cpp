/*
 * Drives one recolouring session on a hub hull: open, preview, pay or leave, close. ChangeColorr
 * opens the editor, OnColorChanged paints the hull and remembers the colour as pending text,
 * SaveColor turns that text into stored keys, and InitMats reads those keys back onto the models.
 * Two values share the name apasat: the stored key is a short lock against further presses, freed
 * by reset after a wait, while the member says whether this editor is open. Opening needs both at
 * 0, and closing does its work only with the member at 1.
 */
#include "fleet/ChangeColor.h"

#include <array>

#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

using HullField = platform::Object* ChangeColor::*;
// Indexed by boat number minus one, so boat 7 reads entry 6, b7. The order is part of the saved
// data's meaning, because the same number builds the "mat" and "smat" keys.
constexpr std::array<HullField, kHullColourBoats> kHulls{
    &ChangeColor::b1, &ChangeColor::b2, &ChangeColor::b3,  &ChangeColor::b4,  &ChangeColor::b5,
    &ChangeColor::b6, &ChangeColor::b7, &ChangeColor::b8,  &ChangeColor::b9,  &ChangeColor::b10,
    &ChangeColor::b11, &ChangeColor::b12, &ChangeColor::b13,
};
using PendingField = std::string ChangeColor::*;
// Must run in the same boat order as kHulls, or a colour previewed on one hull would be sold to
// another.
constexpr std::array<PendingField, kHullColourBoats> kPending{
    &ChangeColor::pmat1, &ChangeColor::pmat2, &ChangeColor::pmat3,  &ChangeColor::pmat4,  &ChangeColor::pmat5,
    &ChangeColor::pmat6, &ChangeColor::pmat7, &ChangeColor::pmat8,  &ChangeColor::pmat9,  &ChangeColor::pmat10,
    &ChangeColor::pmat11, &ChangeColor::pmat12, &ChangeColor::pmat13,
};

// The material in boat N's hull slot, or null when the renderer lacks that slot.
platform::Material* hullMaterial(platform::Renderer* rend, int32_t boat) {
    // Both the renderer and the slot are tested before use, and a material list too short for the
    // slot gives null as well, so callers have a single null case to handle.
    auto slot = hullSlot(boat);
    if (!rend || !slot) return nullptr;
    auto& mats = rend->materials();  // this renderer's own copies: shared assets stay untouched
    return *slot < mats.size() ? mats[*slot].get() : nullptr;
}


}  // namespace

ChangeColor::ChangeColor() {
    // These strings are the names startRoutine is given elsewhere in the class, so a renamed
    // routine needs both places changed.
    registerRoutine("InitMats", &ChangeColor::InitMats);
    registerRoutine("reset", &ChangeColor::reset);
    registerRoutine("showcolor", &ChangeColor::showcolor);
}

platform::Object* ChangeColor::hull(int32_t boat) const {
    // The range test has to come before the cast: boat 0 would give -1, which becomes a huge index
    // as size_t.
    if (boat < 1 || boat > kHullColourBoats) return nullptr;
    return this->*kHulls[size_t(boat - 1)];
}

std::string* ChangeColor::pending(int32_t boat) {
    if (boat < 1 || boat > kHullColourBoats) return nullptr;
    // Points at the member itself, so OnColorChanged writes through it and SaveColor reads the
    // same string later.
    return &(this->*kPending[size_t(boat - 1)]);
}

void ChangeColor::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void ChangeColor::Start() {
    // Customize is 1 only while an editor is open, so a value left over from an earlier visit is
    // cleared here.
    keys::set(world().store, keys::customize, 0);
    source = object().get<platform::AudioSource>();
    if (picker) {
        // The callback holds a weak handle to this small box rather than the component. OnDestroy
        // drops the sole strong reference, after which lock() fails and the listener, still in the
        // picker's list, does nothing.
        subscription_ = std::make_shared<ChangeColor*>(this);
        std::weak_ptr<ChangeColor*> weak = subscription_;
        picker->onColorChanged.push_back([weak](float r, float g, float b, float a) {
            if (auto self = weak.lock()) (*self)->OnColorChanged({r, g, b, a});
        });
    }
    startRoutine("InitMats");
}

void ChangeColor::OnDestroy() { subscription_.reset(); }

void ChangeColor::ChangeColorr() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    // Slots count from 0 within a section, so section 0 slot 4 is boat 5 and section 2 slot 3 is
    // boat 14. Their refusal comes before the lock is taken and leaves the store unchanged.
    const int32_t section = keys::get(store, keys::menusection);
    const int32_t slot = keys::get(store, keys::boatid);
    // Boats 5 and 14 have no recolourable hull.
    if ((section == 0 && slot == 4) || (section == 2 && slot == 3)) {
        play(error);
        return;
    }
    // Nothing has been picked yet in this session; OnColorChanged brings the save button back.
    setActive(butonculoare, false);
    keys::set(store, keys::apasat, 1);
    // Started before the open check, so a press on an already open editor still gets its lock
    // released.
    startRoutine("reset");
    if (apasat != 0) return;
    setActive(cam1, false);
    setActive(cam2, true);
    keys::set(store, keys::apasat, 1);
    apasat = 1;
    play(click);
    keys::set(store, keys::customize, 1);
    startRoutine("showcolor");
    platform::toggleOpen(customizepanel);
}

void ChangeColor::OnColorChanged(const platform::Color& c) {
    auto& store = world().store;
    setActive(butonculoare, true);
    auto boat = hullBoatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid));
    if (!boat) return;
    // Looked up again on each pick, because the hull on show can differ from the one found last
    // time.
    barcac = world().findWithTag("barcaculoare");
    myRend = barcac ? barcac->get<platform::Renderer>() : nullptr;
    // No hull on show (or no such slot): no preview, and nothing the player could pay for.
    platform::Material* m = hullMaterial(myRend, *boat);
    if (!m) return;
    m->color = c;
    *pending(*boat) = colorText(c);
}

void ChangeColor::SaveColor() {
    auto& store = world().store;
    const int32_t coins = keys::get(store, keys::coins);
    // With 39 coins the sale is refused; with 40 it goes through and leaves 0.
    if (coins < kPrice) {
        play(error);
        return;
    }
    // Checked before paying: a colour is sold only for a boat it was previewed on here.
    auto boat = hullBoatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid));
    if (!boat || pending(*boat)->empty()) {
        play(error);
        return;
    }
    setActive(butonculoare, false);
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    keys::set(store, keys::coins, subtractSaturating(coins, kPrice));
    play(buy);
    HideColorMenu();
    // InitMats, started by the close, waits a frame, so it puts on this colour.
    keys::set(store, keys::mat(*boat), *pending(*boat));
    // InitMats skips a boat whose "smat" is not 1, so the colour text alone would not be shown.
    keys::set(store, keys::smat(*boat), 1);
}

// Does not test the stored lock, because SaveColor sets it just before calling here; with such a
// test a paid save would leave the editor open.
void ChangeColor::HideColorMenu() {
    auto& store = world().store;
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    if (apasat != 1) return;
    keys::set(store, keys::customize, 0);
    // Repaints the boats that have a saved colour, which also covers an unpaid preview on them.
    startRoutine("InitMats");
    setActive(cam1, true);
    setActive(cam2, false);
    keys::set(store, keys::apasat, 0);
    setActive(pickerpanel, false);
    play(click);
    apasat = 0;
    platform::toggleOpen(customizepanel);
}

platform::Routine ChangeColor::InitMats() {
    // The wait is tiny but still suspends the routine, letting SaveColor finish writing its keys
    // first.
    co_await wait(world().time.timeScale * 0.0000001);
    auto& store = world().store;
    for (int32_t n = 1; n <= kHullColourBoats; ++n) {
        if (keys::get(store, keys::smat(n)) != 1) continue;
        auto colour = game::HexToColor(keys::get(store, keys::mat(n)));
        platform::Object* h = hull(n);
        // An unreadable colour, an unbound hull or a missing material slot skips this boat alone,
        // and the loop goes on to the next.
        platform::Material* m = colour && h ? hullMaterial(h->get<platform::Renderer>(), n) : nullptr;
        if (m) m->color = *colour;
    }
}

platform::Routine ChangeColor::reset() {
    co_await wait(2);
    keys::set(world().store, keys::apasat, 0);
}

platform::Routine ChangeColor::showcolor() {
    co_await wait(2);
    setActive(pickerpanel, true);
}

}  // namespace game
