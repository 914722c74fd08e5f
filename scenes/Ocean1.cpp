// The sea scene, built in parts (scenes/ocean.h): the boat builder with the 14 boat models here,
// then the sea, land, ports and HUD of the sailing part, then the parts that build on those.

#include <array>
#include <string>

#include "common/numbers.h"
#include "fleet/LoadBoat.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

struct SeaBoat {
    Object* model = nullptr;
    Object* group = nullptr;
    Object* flag = nullptr;
    Object* hull = nullptr;  // boats 1..13: the hull that takes the saved colour
};

// Boat N's model "b<N>", the player's boat ("Player"): its hull "bb<N>", its rigging "cc<N>"
// with the flag "f<N>", and the two name plates (tags "text1", "text2") outside the rigging, so
// the builder finds them after it has switched every rigging off. Hidden until the builder shows
// the boat in use.
SeaBoat seaBoat(World& world, int n) {
    const std::string num = std::to_string(n);
    SeaBoat b;
    b.model = &world.createObject("b" + num);
    b.model->setTag("Player");
    b.model->setActive(false);
    const bool paintable = game::hullSlot(n).has_value();  // boat 14 keeps its own paint
    auto& hull = kit::child(*b.model, paintable ? "bb" + num : "hull");
    auto& look = hull.add<platform::Renderer>();
    look.sharedMaterials = kit::hullMaterials(world, n);
    look.mesh = kit::boatMesh(n);
    if (paintable) b.hull = &hull;
    b.group = &kit::child(*b.model, "cc" + num);
    b.flag = &kit::child(*b.group, "f" + num);
    b.flag->add<platform::Renderer>().sharedMaterials = {kit::plainFlag(world)};
    kit::placeFlag(*b.flag, look.mesh);
    for (const char* tag : {"text1", "text2"}) {
        auto& plate = kit::label(*b.model, tag, "");
        plate.object().setTag(tag);
        kit::placePlate(plate.object(), look.mesh, tag == std::string("text2"));
    }
    return b;
}

}  // namespace

// The builder first in scene order, so its creation step shows the boat in use before anything
// else of the sea wakes.
void buildOcean1Boats(World& world, Ocean& ocean) {
    using L = game::LoadBoat;
    L& c = world.createObject("LoadBoat").add<L>();
    Object* L::*const models[] = {&L::b1, &L::b2, &L::b3,  &L::b4,  &L::b5,  &L::b6,  &L::b7,
                                  &L::b8, &L::b9, &L::b10, &L::b11, &L::b12, &L::b13, &L::b14};
    Object* L::*const groups[] = {&L::cc1, &L::cc2, &L::cc3,  &L::cc4,  &L::cc5,  &L::cc6,  &L::cc7,
                                  &L::cc8, &L::cc9, &L::cc10, &L::cc11, &L::cc12, &L::cc13, &L::cc14};
    Object* L::*const flags[] = {&L::f1, &L::f2, &L::f3,  &L::f4,  &L::f5,  &L::f6,  &L::f7,
                                 &L::f8, &L::f9, &L::f10, &L::f11, &L::f12, &L::f13, &L::f14};
    Object* L::*const hulls[] = {&L::bb1, &L::bb2, &L::bb3,  &L::bb4,  &L::bb5,  &L::bb6, &L::bb7,
                                 &L::bb8, &L::bb9, &L::bb10, &L::bb11, &L::bb12, &L::bb13};
    std::shared_ptr<platform::Material> L::*const mats[] = {
        &L::mat1,  &L::mat2,  &L::mat3,  &L::mat4,  &L::mat5,  &L::mat6,  &L::mat7,  &L::mat8,  &L::mat9,
        &L::mat10, &L::mat11, &L::mat12, &L::mat13, &L::mat14, &L::mat15, &L::mat16, &L::mat17, &L::mat18,
        &L::mat19, &L::mat20, &L::mat21, &L::mat22, &L::mat23, &L::mat24, &L::mat25, &L::mat26};
    for (int k = 1; k <= game::kFlagCount; ++k) c.*mats[k - 1] = kit::boatFlag(world, k);
    for (int n = 1; n <= game::kBoatCount; ++n) {
        const SeaBoat b = seaBoat(world, n);
        const size_t i = size_t(n - 1);
        c.*models[i] = b.model;
        c.*groups[i] = b.group;
        c.*flags[i] = b.flag;
        if (b.hull) c.*hulls[i] = b.hull;
        ocean.boats[i] = b.model;
    }
}

void buildOcean1(World& world) {
    // Play starts unfrozen, whatever freeze the scene before was left in (a fight cut short).
    world.time.timeScale = 1;
    Ocean ocean;
    buildOcean1Boats(world, ocean);
    buildOcean1Sailing(world, ocean);
    // The parts that build on the sea and its HUD follow here, in this order: trips, the sea
    // around the boat, the services.
    buildOcean1Trips(world, ocean);
    buildOcean1Pirates(world);

    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::sceneSettings(world);
    buildOcean1Sea(world, ocean);
    buildOcean1Services(world, ocean);
    sea::letterPictures(world);
}

}  // namespace scenes
