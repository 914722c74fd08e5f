/*
 * Dresses the boat whose number is stored under keys::vaporr. Awake activates its model; Start
 * then switches every group off, looks up the name plates and starts four steps by name. InitMats
 * turns the boat's group back on and sets its flag, InitMaterials recolours the hulls, and
 * InitColors and initext fill in the plates. The constexpr tables of member pointers turn a boat
 * or flag number into the matching bound field, and the accessors check the range before indexing
 * them.
 */
#include "fleet/LoadBoat.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

using L = LoadBoat;
using ObjectField = platform::Object* L::*;
// Entry k holds the field numbered k + 1, here and in the tables below, so boat 3 reads index 2.
// The order must follow the numbering, since the accessors rely on position alone.
constexpr std::array<ObjectField, kBoatCount> kModels{&L::b1, &L::b2,  &L::b3,  &L::b4,  &L::b5,  &L::b6,  &L::b7,
                                                      &L::b8, &L::b9,  &L::b10, &L::b11, &L::b12, &L::b13, &L::b14};
constexpr std::array<ObjectField, kBoatCount> kGroups{&L::cc1,  &L::cc2,  &L::cc3,  &L::cc4,  &L::cc5,
                                                      &L::cc6,  &L::cc7,  &L::cc8,  &L::cc9,  &L::cc10,
                                                      &L::cc11, &L::cc12, &L::cc13, &L::cc14};
constexpr std::array<ObjectField, kBoatCount> kFlags{&L::f1, &L::f2,  &L::f3,  &L::f4,  &L::f5,  &L::f6,  &L::f7,
                                                     &L::f8, &L::f9,  &L::f10, &L::f11, &L::f12, &L::f13, &L::f14};
constexpr std::array<ObjectField, kHullColourBoats> kHulls{&L::bb1, &L::bb2,  &L::bb3,  &L::bb4,  &L::bb5,
                                                           &L::bb6, &L::bb7,  &L::bb8,  &L::bb9,  &L::bb10,
                                                           &L::bb11, &L::bb12, &L::bb13};
using RendererField = platform::Renderer* L::*;
constexpr std::array<RendererField, kHullColourBoats> kKept{
    &L::myRend,  &L::myRend2, &L::myRend3,  &L::myRend4,  &L::myRend5,  &L::myRend6, &L::myRend7,
    &L::myRend8, &L::myRend9, &L::myRend10, &L::myRend11, &L::myRend12, &L::myRend13};
using MaterialField = std::shared_ptr<platform::Material> L::*;
constexpr std::array<MaterialField, kFlagCount> kMaterials{
    &L::mat1,  &L::mat2,  &L::mat3,  &L::mat4,  &L::mat5,  &L::mat6,  &L::mat7,  &L::mat8,  &L::mat9,
    &L::mat10, &L::mat11, &L::mat12, &L::mat13, &L::mat14, &L::mat15, &L::mat16, &L::mat17, &L::mat18,
    &L::mat19, &L::mat20, &L::mat21, &L::mat22, &L::mat23, &L::mat24, &L::mat25, &L::mat26};

// A null plate gives a null label, which the colour and text passes skip.
platform::Text* label(platform::Object* o) { return o ? o->get<platform::Text>() : nullptr; }

}  // namespace

LoadBoat::LoadBoat() {
    registerMethod("InitMats", &LoadBoat::InitMats);
    registerRoutine("InitMaterials", &LoadBoat::InitMaterials);
    registerRoutine("InitColors", &LoadBoat::InitColors);
    registerRoutine("initext", &LoadBoat::initext);
}

platform::Object* LoadBoat::model(int32_t boat) const { return isBoat(boat) ? this->*kModels[size_t(boat - 1)] : nullptr; }
platform::Object* LoadBoat::group(int32_t boat) const { return isBoat(boat) ? this->*kGroups[size_t(boat - 1)] : nullptr; }
platform::Object* LoadBoat::boatFlag(int32_t boat) const { return isBoat(boat) ? this->*kFlags[size_t(boat - 1)] : nullptr; }
// The range check is hullSlot itself, so a non-null result also proves that hullSlot(boat) holds a
// value.
platform::Object* LoadBoat::hull(int32_t boat) const {
    return hullSlot(boat) ? this->*kHulls[size_t(boat - 1)] : nullptr;
}
platform::Renderer** LoadBoat::keptRenderer(int32_t boat) {
    return hullSlot(boat) ? &(this->*kKept[size_t(boat - 1)]) : nullptr;
}
// Returns the address of the bound pointer: null means a bad flag number, while an empty pointer
// behind it means no material is bound. InitMats tests for both.
const std::shared_ptr<platform::Material>* LoadBoat::flagMaterial(int32_t k) const {
    return isFlagNumber(k) ? &(this->*kMaterials[size_t(k - 1)]) : nullptr;
}

int32_t LoadBoat::boatInUse() const { return keys::get(world().store, keys::vaporr); }

// The creation step: the model must be active before any sea component starts and looks for "Player".
void LoadBoat::Awake() {
    // An out-of-range stored number gives a null model, so nothing is activated; InitMats,
    // InitColors and initext then return early as well.
    if (platform::Object* m = model(boatInUse())) m->setActive(true);
}

void LoadBoat::Start() {
    auto& w = world();
    // This includes the group of the boat in use, which InitMats switches on again.
    for (int32_t n = 1; n <= kBoatCount; ++n)
        if (platform::Object* g = group(n)) g->setActive(false);
    keys::set(w.store, keys::vapor, boatInUse());
    // After the groups are off, so only the plates of the model in use are found.
    text1 = w.findWithTag("text1");
    text2 = w.findWithTag("text2");
    // The plates must be looked up before this, because InitColors and initext read text1 and
    // text2.
    startRoutine("InitColors");
    startRoutine("initext");
    startRoutine("InitMats");
    startRoutine("InitMaterials");
}

void LoadBoat::InitMats() {
    const int32_t n = boatInUse();
    if (!isBoat(n)) return;
    // The group is switched on before the flag is examined, so a bad flag number or a missing
    // renderer only leaves the flag's material as it was.
    if (platform::Object* g = group(n)) g->setActive(true);
    const auto* m = flagMaterial(keys::get(world().store, keys::bFlagId(n)));
    platform::Object* f = boatFlag(n);
    auto* rend = f ? f->get<platform::Renderer>() : nullptr;
    if (m && *m && rend) rend->setMaterial(*m);
}

platform::Routine LoadBoat::InitMaterials() {
    // The wait scales with the time scale: 0.0000001 s at 1, and zero at 0.
    co_await wait(world().time.timeScale * 0.0000001);
    auto& store = world().store;
    for (int32_t n = 1; n <= kHullColourBoats; ++n) {
        // Only a stored 1 applies the saved colour; with any other value the hull's materials are
        // left alone.
        if (keys::get(store, keys::smat(n)) != 1) continue;
        // The two dereferences below rely on this being non-null, since hull and keptRenderer
        // share the hullSlot check.
        platform::Object* h = hull(n);
        platform::Renderer* rend = h ? h->get<platform::Renderer>() : nullptr;
        if (!rend) continue;  // a hull missing from the scene: go on with the next boat
        *keptRenderer(n) = rend;
        auto& mats = rend->materials();  // this hull's own copies
        auto colour = game::HexToColor(keys::get(store, keys::mat(n)));
        const size_t slot = *hullSlot(n);
        // Unreadable colour text, a material list that is too short or an empty entry leaves the
        // hull unchanged. Slot 2, for instance, needs at least three materials.
        if (colour && slot < mats.size() && mats[slot]) mats[slot]->color = *colour;
    }
}

platform::Routine LoadBoat::InitColors() {
    co_await wait(world().time.timeScale * 0.0000001);
    const int32_t n = boatInUse();
    if (!isBoat(n)) co_return;
    auto colour = game::HexToColor(keys::get(world().store, keys::bColor(n)));
    // Text that does not parse as a colour leaves both plates in their present colour.
    if (!colour) co_return;
    for (platform::Object* p : {text1, text2})
        if (auto* t = label(p)) t->color = *colour;
}

platform::Routine LoadBoat::initext() {
    co_await wait(0.00001);
    const int32_t n = boatInUse();
    if (!isBoat(n)) co_return;
    // Unlike the colour, the name is not checked: whatever is stored goes on both plates.
    const std::string name = keys::get(world().store, keys::bText(n));
    for (platform::Object* p : {text1, text2})
        if (auto* t = label(p)) t->text = name;
}

}  // namespace game
