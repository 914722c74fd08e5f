/*
 * Edits the name and name colour painted on each boat's two plates, with previews on the plates
 * and paid results in the store. While the panel is open, textupdate keeps copying the input field
 * to the boat on show, and the picker callback does the same for colour. SaveText and SaveColor
 * charge coins and write keys; InitColors and initext read the keys back, at start and on close,
 * which replaces unpaid previews. The stored apasat is a press lock freed by reset, and the member
 * apasat marks the panel as open.
 */
#include "fleet/ChangeTextCustomize.h"

#include <array>
#include <utility>

#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

using C = ChangeTextCustomize;
using PlateField = platform::Object* C::*;
// Each entry pairs the first and second plate of boat index + 1. Boats 1 to 5 use the c fields, 6
// to 10 the t fields and 11 to 14 the cr fields, so boat 6 reads entry 5, t1t and t1tt.
constexpr std::array<std::pair<PlateField, PlateField>, kBoatCount> kPlates{{
    {&C::c1t, &C::c1tt},   {&C::c2t, &C::c2tt},   {&C::c3t, &C::c3tt},   {&C::c4t, &C::c4tt},
    {&C::c5t, &C::c5tt},   {&C::t1t, &C::t1tt},   {&C::t2t, &C::t2tt},   {&C::t3t, &C::t3tt},
    {&C::t4t, &C::t4tt},   {&C::t5t, &C::t5tt},   {&C::cr1t, &C::cr1tt}, {&C::cr2t, &C::cr2tt},
    {&C::cr3t, &C::cr3tt}, {&C::cr4t, &C::cr4tt},
}};
using PendingField = std::string C::*;
// Same boat order as kPlates; a mismatch would save the colour previewed on one boat under
// another.
constexpr std::array<PendingField, kBoatCount> kPending{
    &C::culoare1,  &C::culoare2,  &C::culoare3,  &C::culoare4,  &C::culoare5,  &C::culoare6,  &C::culoare7,
    &C::culoare8,  &C::culoare9,  &C::culoare10, &C::culoare11, &C::culoare12, &C::culoare13, &C::culoare14,
};


}  // namespace

ChangeTextCustomize::ChangeTextCustomize() {
    registerRoutine("InitColors", &ChangeTextCustomize::InitColors);
    registerRoutine("initext", &ChangeTextCustomize::initext);
    // This routine restarts itself by name and HideFlagMenu stops it by name, so the string has to
    // agree in three places.
    registerRoutine("textupdate", &ChangeTextCustomize::textupdate);
    registerRoutine("reset", &ChangeTextCustomize::reset);
    registerRoutine("showtextcustom", &ChangeTextCustomize::showtextcustom);
}

platform::Text* ChangeTextCustomize::plate(int32_t boat, int which) const {
    if (!isBoat(boat)) return nullptr;
    const auto& [first, second] = kPlates[size_t(boat - 1)];
    // 0 selects the first plate and any other value the second. An object without a Text label
    // gives null just as an unbound one does.
    platform::Object* o = this->*(which == 0 ? first : second);
    return o ? o->get<platform::Text>() : nullptr;
}

std::string* ChangeTextCustomize::pending(int32_t boat) {
    return isBoat(boat) ? &(this->*kPending[size_t(boat - 1)]) : nullptr;
}

void ChangeTextCustomize::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

// Worked out from the store on every call, so previews and sales follow the boat on show at that
// moment. The result is empty when section and slot match no boat, and callers must test it.
std::optional<int32_t> ChangeTextCustomize::boatOnShow() const {
    auto& store = world().store;
    return boatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid));
}

void ChangeTextCustomize::setPlatesText(int32_t boat, const std::string& text) {
    // Each plate is tested by itself, so one that is unbound does not keep the text from the
    // other.
    for (int which : {0, 1})
        if (auto* t = plate(boat, which)) t->text = text;
}

void ChangeTextCustomize::setPlatesColor(int32_t boat, const platform::Color& c) {
    for (int which : {0, 1})
        if (auto* t = plate(boat, which)) t->color = c;
}

void ChangeTextCustomize::Start() {
    auto& store = world().store;
    source = object().get<platform::AudioSource>();
    if (picker) {
        // The listener keeps only a weak reference to this box. Once OnDestroy resets the strong
        // one, lock() fails and a later colour change never reaches the destroyed editor.
        subscription_ = std::make_shared<ChangeTextCustomize*>(this);
        std::weak_ptr<ChangeTextCustomize*> weak = subscription_;
        picker->onColorChanged.push_back([weak](float r, float g, float b, float a) {
            if (auto self = weak.lock()) (*self)->OnColorChanged({r, g, b, a});
        });
    }
    // Defaults are written before InitColors and initext are started below, so both find a name
    // and colour to read. A boat whose "cs" is already set keeps what the player bought.
    for (int32_t n = 1; n <= kBoatCount; ++n) {
        if (keys::get(store, keys::cs(n)) != 0) continue;
        // Without its first plate there is no scene colour to take: leave the boat for a later start.
        platform::Text* first = plate(n, 0);
        if (!first) continue;
        // The mark does two jobs: it stops later starts from overwriting the boat's keys, and
        // InitColors applies a colour only where it is 1.
        keys::set(store, keys::cs(n), 1);
        keys::set(store, keys::bColor(n), colorText(first->color));
        keys::set(store, keys::bText(n), kDefaultName);
    }
    startRoutine("InitColors");
    startRoutine("initext");
}

void ChangeTextCustomize::OnDestroy() { subscription_.reset(); }

void ChangeTextCustomize::ShowFlag() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    keys::set(store, keys::customize, 1);
    setActive(butonculoare, false);
    // Also resets scris through OnEdit, so a name bought in an earlier session does not block the
    // next sale.
    setField(kPrompt);
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    if (apasat != 0) return;
    // Begins the live copy of the field, which goes on until HideFlagMenu stops it.
    startRoutine("textupdate");
    setActive(cam1, false);
    setActive(cam2, true);
    keys::set(store, keys::apasat, 1);
    apasat = 1;
    play(click);
    startRoutine("showtextcustom");
    platform::toggleOpen(customizepanel);
}

void ChangeTextCustomize::HideFlagMenu() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    keys::set(store, keys::customize, 0);
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    if (apasat != 1) return;
    startRoutine("InitColors");
    startRoutine("initext");
    // The routine queues itself again after each pass, so without this stop it would go on running
    // after the close. It must also come before the field is emptied, or the next pass would blank
    // the plates that initext is restoring.
    stopRoutine("textupdate");
    setField("");
    setActive(cam1, true);
    setActive(cam2, false);
    keys::set(store, keys::apasat, 0);
    setActive(textpanel, false);
    play(click);
    apasat = 0;
    platform::toggleOpen(customizepanel);
}

void ChangeTextCustomize::SaveText() {
    auto& store = world().store;
    const int32_t coins = keys::get(store, keys::coins);
    // 49 coins are refused; 50 are enough and leave 0.
    if (coins < kNamePrice) {
        play(error);
        return;
    }
    // The current text is already paid for, so a repeated press does nothing and takes no coins
    // until the field is edited.
    if (scris == 1) return;
    // Checked before paying: a name is sold only for a boat on show, from the field.
    auto boat = boatOnShow();
    if (!boat || !playertext) {
        play(error);
        return;
    }
    scris = 1;
    play(buy);
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    keys::set(store, keys::coins, subtractSaturating(coins, kNamePrice));
    keys::set(store, keys::bText(*boat), playertext->text);
    // Reads the name back from the store, so the plates show what was saved rather than what was
    // typed.
    setPlatesText(*boat, keys::get(store, keys::bText(*boat)));
}

void ChangeTextCustomize::OnEdit() { scris = 0; }

// Text the editor puts into the field counts as an edit, as typing does: after a name bought
// for one boat, opening the editor for the next one (or clearing the field) sells again.
void ChangeTextCustomize::setField(std::string_view text) {
    if (playertext) playertext->text = std::string(text);
    OnEdit();
}

void ChangeTextCustomize::ClearText() {
    setField("");
    play(click);
    // The stored names are untouched by clearing, and this puts them back on the plates.
    startRoutine("initext");
}

void ChangeTextCustomize::OnColorChanged(const platform::Color& c) {
    setActive(butonculoare, true);
    auto boat = boatOnShow();
    if (!boat) return;
    // Missing plates are skipped without stopping the pick, and the pending text below is kept per
    // boat, so choices made for two boats do not mix.
    setPlatesColor(*boat, c);
    *pending(*boat) = colorText(c);
}

void ChangeTextCustomize::SaveColor() {
    auto& store = world().store;
    const int32_t coins = keys::get(store, keys::coins);
    // 34 coins are refused; 35 are enough and leave 0.
    if (coins < kColourPrice) {
        play(error);
        return;
    }
    // Checked before paying: a colour is sold only for a boat it was picked for here; an empty
    // text would wipe the boat's name colour.
    auto boat = boatOnShow();
    // The missing-boat test comes first because the second half dereferences the boat.
    if (!boat || pending(*boat)->empty()) {
        play(error);
        return;
    }
    setActive(butonculoare, false);
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    keys::set(store, keys::coins, subtractSaturating(coins, kColourPrice));
    play(buy);
    // Needed for a boat that Start skipped for lack of a first plate: its mark is still 0, so
    // InitColors would ignore the bought colour and a later start could overwrite it with the
    // default.
    keys::set(store, keys::cs(*boat), 1);
    keys::set(store, keys::bColor(*boat), *pending(*boat));
}

platform::Routine ChangeTextCustomize::InitColors() {
    co_await wait(world().time.timeScale * 0.0000001);
    auto& store = world().store;
    for (int32_t n = 1; n <= kBoatCount; ++n) {
        if (keys::get(store, keys::cs(n)) != 1) continue;
        // An unreadable text leaves the plates as they are; the later boats still get theirs.
        if (auto c = game::HexToColor(keys::get(store, keys::bColor(n)))) setPlatesColor(n, *c);
    }
}

// Goes over all boats rather than the one on show, because the player may have previewed a name on
// several before closing.
platform::Routine ChangeTextCustomize::initext() {
    co_await wait(0.00001);
    auto& store = world().store;
    for (int32_t n = 1; n <= kBoatCount; ++n) setPlatesText(n, keys::get(store, keys::bText(n)));
}

platform::Routine ChangeTextCustomize::textupdate() {
    co_await wait(0.2);
    if (auto boat = boatOnShow(); boat && playertext) setPlatesText(*boat, playertext->text);
    // Queues the next pass by name, which keeps the loop within reach of stopRoutine. This happens
    // even when there is no boat or field, so the preview resumes as soon as a boat is on show.
    startRoutine("textupdate");
}

// Frees the press lock that ShowFlag, HideFlagMenu, SaveText and SaveColor take. When ShowFlag or
// HideFlagMenu returns early at its open check, nothing else in this class would clear it.
platform::Routine ChangeTextCustomize::reset() {
    co_await wait(1.4);
    keys::set(world().store, keys::apasat, 0);
}

platform::Routine ChangeTextCustomize::showtextcustom() {
    co_await wait(2);
    setActive(textpanel, true);
}

}  // namespace game
