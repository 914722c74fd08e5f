/*
 * Runs the flag editor as a small state machine around one boat number. ShowFlag turns the stored
 * section and slot into boatid, tapFlag stores a flag at once on an unlocked boat or records an
 * offer on a locked one, and BuyFlag turns that offer into stored keys. InitMats then carries the
 * stored flags to the hub models. The stored apasat is a press lock that reset frees after a wait,
 * while the member apasat tells whether this editor is open.
 */
#include "fleet/ChangeFlag.h"

#include <array>

#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

using MaterialField = std::shared_ptr<platform::Material> ChangeFlag::*;
// Flag k sits at index k - 1, so flag 26 reads entry 25. Stored flag ids depend on this order;
// moving an entry would change the flag on boats already saved.
constexpr std::array<MaterialField, kFlagCount> kMaterials{
    &ChangeFlag::mat1,  &ChangeFlag::mat2,  &ChangeFlag::mat3,  &ChangeFlag::mat4,  &ChangeFlag::mat5,
    &ChangeFlag::mat6,  &ChangeFlag::mat7,  &ChangeFlag::mat8,  &ChangeFlag::mat9,  &ChangeFlag::mat10,
    &ChangeFlag::mat11, &ChangeFlag::mat12, &ChangeFlag::mat13, &ChangeFlag::mat14, &ChangeFlag::mat15,
    &ChangeFlag::mat16, &ChangeFlag::mat17, &ChangeFlag::mat18, &ChangeFlag::mat19, &ChangeFlag::mat20,
    &ChangeFlag::mat21, &ChangeFlag::mat22, &ChangeFlag::mat23, &ChangeFlag::mat24, &ChangeFlag::mat25,
    &ChangeFlag::mat26,
};
using FlagField = platform::Object* ChangeFlag::*;
// Indexed by boat number minus one: boat 14 reads entry 13, f14.
constexpr std::array<FlagField, kBoatCount> kFlags{
    &ChangeFlag::f1,  &ChangeFlag::f2,  &ChangeFlag::f3,  &ChangeFlag::f4,  &ChangeFlag::f5,
    &ChangeFlag::f6,  &ChangeFlag::f7,  &ChangeFlag::f8,  &ChangeFlag::f9,  &ChangeFlag::f10,
    &ChangeFlag::f11, &ChangeFlag::f12, &ChangeFlag::f13, &ChangeFlag::f14,
};


}  // namespace

ChangeFlag::ChangeFlag() {
    registerRoutine("InitMats", &ChangeFlag::InitMats);
    registerRoutine("fixflag", &ChangeFlag::fixflag);
    registerRoutine("reset", &ChangeFlag::reset);
    registerRoutine("showflag", &ChangeFlag::showflag);
}

// Returns the address of the member pointer, so a valid k gives a non-null result even when that
// material is unbound; dress therefore tests both levels.
const std::shared_ptr<platform::Material>* ChangeFlag::flagMaterial(int32_t k) const {
    return isFlagNumber(k) ? &(this->*kMaterials[size_t(k - 1)]) : nullptr;
}

platform::Object* ChangeFlag::boatFlag(int32_t boat) const {
    return isBoat(boat) ? this->*kFlags[size_t(boat - 1)] : nullptr;
}

void ChangeFlag::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void ChangeFlag::dress(platform::Object* o, int32_t k) const {
    const auto* m = flagMaterial(k);
    auto* rend = o ? o->get<platform::Renderer>() : nullptr;
    if (rend && m && *m) rend->setMaterial(*m);
}

// Zeroing flagselected is what cancels the sale, since BuyFlag refuses without a valid flag
// number. Hiding the panel alone would leave the old choice on offer.
void ChangeFlag::withdrawOffer() {
    setActive(flagprice, false);
    flagselected = 0;
}

void ChangeFlag::Start() {
    startRoutine("InitMats");
    startRoutine("fixflag");
    source = object().get<platform::AudioSource>();
}

void ChangeFlag::ShowFlag() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    // The model on show may have changed since the last lookup, so the preview flag is found again
    // for each opening.
    startRoutine("fixflag");
    keys::set(store, keys::customize, 1);
    // The stored boatid is a slot within a section, while the member boatid is a boat number:
    // section 2 slot 3 becomes 14.
    if (auto boat = boatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid))) {
        // Compared before boatid is overwritten, so a flag tapped for boat 3 cannot be sold to
        // boat 4.
        if (*boat != boatid) withdrawOffer();
        boatid = *boat;
    }
    keys::set(store, keys::apasat, 1);
    startRoutine("reset");
    if (apasat != 0) return;
    withdrawOffer();
    setActive(cam1, false);
    setActive(cam2, true);
    keys::set(store, keys::apasat, 1);
    apasat = 1;
    play(click);
    startRoutine("showflag");
    platform::toggleOpen(customizepanel);
}

void ChangeFlag::tapFlag(int k) {
    if (!isFlagNumber(k)) return;
    auto& store = world().store;
    if (k == 1) play(click);
    // Non-zero means this boat's flags are paid for, so the tap is final and goes straight to the
    // store. Otherwise the tap changes only the preview and the offer.
    if (keys::get(store, keys::bFlags(boatid)) != 0) {
        play(click);
        dress(flag, k);
        keys::set(store, keys::bFlagId(boatid), k);
    } else {
        flagselected = k;
        play(error);
        setActive(flagprice, true);
        dress(flag, k);
    }
}

void ChangeFlag::BuyFlag() {
    auto& store = world().store;
    // Sold only for the boat being edited, while it is locked, with a flag tapped for it.
    if (!isBoat(boatid) || keys::get(store, keys::bFlags(boatid)) != 0 || !isFlagNumber(flagselected)) {
        play(error);
        return;
    }
    const int32_t coins = keys::get(store, keys::coins);
    // At 199 coins the purchase is refused. At 230, buying flag 12 for boat 3 leaves 30 coins,
    // "b3flags" at 1 and "b3flagid" at 12.
    if (coins < kPrice) {
        play(error);
        return;
    }
    play(buy);
    // Also guards against paying twice: a second press fails the locked test at the top.
    keys::set(store, keys::bFlags(boatid), 1);
    // Hides the panel directly instead of calling withdrawOffer, which would zero flagselected
    // while the lines below still need it.
    setActive(flagprice, false);
    keys::set(store, keys::coins, subtractSaturating(coins, kPrice));
    dress(flag, flagselected);
    keys::set(store, keys::bFlagId(boatid), flagselected);
}

void ChangeFlag::HideFlagMenu() {
    auto& store = world().store;
    // A close pressed while the lock is held is ignored, so closing right after opening has to
    // wait for reset.
    if (keys::get(store, keys::apasat) != 0) return;
    startRoutine(InitMats());  // a fresh walk: stopping "InitMats" by name does not reach it
    keys::set(store, keys::apasat, 1);
    keys::set(store, keys::customize, 0);
    startRoutine("reset");
    if (apasat != 1) return;
    withdrawOffer();
    setActive(cam1, true);
    setActive(cam2, false);
    keys::set(store, keys::apasat, 0);
    setActive(flagpanel, false);
    play(click);
    apasat = 0;
    platform::toggleOpen(customizepanel);
}

platform::Routine ChangeFlag::InitMats() {
    for (int32_t n = 1; n <= kBoatCount; ++n) {
        // Read when the walk reaches the boat, not up front, so a flag stored meanwhile for a
        // later boat is picked up. With flags stored for boats 2 and 7 only, the walk yields
        // twice.
        const int32_t id = keys::get(world().store, keys::bFlagId(n));
        if (!isFlagNumber(id)) continue;  // the model keeps its own flag, and costs no frame
        dress(boatFlag(n), id);
        co_await nextFrame();
    }
}

// Until the wait ends, flag still points at the object found before. A null result is harmless to
// dress, which tests its object first.
platform::Routine ChangeFlag::fixflag() {
    co_await wait(1);
    flag = world().findWithTag("flag");
}

platform::Routine ChangeFlag::reset() {
    co_await wait(2);
    keys::set(world().store, keys::apasat, 0);
}

// The camera and customise panel change at once in ShowFlag; the flag buttons follow after this
// wait.
platform::Routine ChangeFlag::showflag() {
    co_await wait(2);
    setActive(flagpanel, true);
}

}  // namespace game
