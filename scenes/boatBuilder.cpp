/*
 * Builds a hidden model for each boat number, binds its parts to one LoadBoat component, and
 * separately equips a model to sail. buildBoats gets each boat from seaBoat and files its parts
 * under the component's numbered fields. fitHull takes such a model and adds body, collider,
 * engine, rudder and ship controller, sized from the figures table. The drawn shape comes from the
 * kit's boatMesh, and the physics here repeats its proportions.
 */
#include "scenes/boatBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/player.h"
#include "fleet/LoadBoat.h"
#include "platform/core/world.h"
#include "platform/sim/physics.h"
#include "platform/sim/ship.h"
#include "sailing/boat/Engine.h"
#include "sailing/boat/InputHandler.h"
#include "sailing/boat/boatHandling.h"
#include "scenes/frontendKit.h"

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
    b.model->setTag(std::string(game::kPlayerTag));
    b.model->setActive(false);
    const bool paintable = game::hullSlot(n).has_value();  // boat 14 keeps its own paint
    auto& hull = kit::child(*b.model, paintable ? "bb" + num : "hull");
    auto& look = hull.add<platform::Renderer>();
    // The mesh picks materials by their index in this list, so both calls must get the same boat
    // number.
    look.sharedMaterials = kit::hullMaterials(world, n);
    look.mesh = kit::boatMesh(n);
    if (paintable) b.hull = &hull;
    b.group = &kit::child(*b.model, "cc" + num);
    b.flag = &kit::child(*b.group, "f" + num);
    b.flag->add<platform::Renderer>().sharedMaterials = {kit::plainFlag(world)};
    // placeFlag reuses the renderer just added and sets only its mesh, so the plain material
    // stays.
    kit::placeFlag(*b.flag, look.mesh);
    for (const char* tag : {"text1", "text2"}) {
        auto& plate = kit::label(*b.model, tag, "");
        plate.object().setTag(tag);
        // Comparing with a std::string compares the text, not the pointers; "text2" is the
        // starboard plate.
        kit::placePlate(plate.object(), look.mesh, tag == std::string("text2"));
    }
    return b;
}

// The lengths repeat the table in kit::boatMesh; change both together, or the collider no longer
// fits the drawn hull.
struct BoatFigures {
    float knots;   // cruising speed as the hub's list shows it
    float length;  // metres = world units
};

// By boat number: the hub's speed and length figures.
constexpr std::array<BoatFigures, game::kBoatCount> kBoatFigures{{
    {25, 17},
    {28, 24},
    {23, 37},
    {30, 42},
    {51, 44},
    {23, 21},
    {21, 30},
    {21, 35},
    {25, 44},
    {32, 47},
    {19, 30},
    {25, 38},
    {25, 44},
    {28, 52},
}};

constexpr float kKnotsPerUnit = 1.95f;  // the speed readout's factor

}  // namespace

std::array<Object*, game::kBoatCount> buildBoats(World& world) {
    using L = game::LoadBoat;
    L& c = world.createObject("LoadBoat").add<L>();
    // These member-pointer tables let the loop reach numbered fields by index: entry n - 1 belongs
    // to boat n.
    Object* L::*const models[] = {&L::b1, &L::b2, &L::b3,  &L::b4,  &L::b5,  &L::b6,  &L::b7,
                                  &L::b8, &L::b9, &L::b10, &L::b11, &L::b12, &L::b13, &L::b14};
    Object* L::*const groups[] = {&L::cc1, &L::cc2, &L::cc3,  &L::cc4,  &L::cc5,  &L::cc6,  &L::cc7,
                                  &L::cc8, &L::cc9, &L::cc10, &L::cc11, &L::cc12, &L::cc13, &L::cc14};
    Object* L::*const flags[] = {&L::f1, &L::f2, &L::f3,  &L::f4,  &L::f5,  &L::f6,  &L::f7,
                                 &L::f8, &L::f9, &L::f10, &L::f11, &L::f12, &L::f13, &L::f14};
    // One entry short of the other tables, so a boat without a paintable hull must never index it.
    Object* L::*const hulls[] = {&L::bb1, &L::bb2, &L::bb3,  &L::bb4,  &L::bb5,  &L::bb6, &L::bb7,
                                 &L::bb8, &L::bb9, &L::bb10, &L::bb11, &L::bb12, &L::bb13};
    std::shared_ptr<platform::Material> L::*const mats[] = {
        &L::mat1,  &L::mat2,  &L::mat3,  &L::mat4,  &L::mat5,  &L::mat6,  &L::mat7,  &L::mat8,  &L::mat9,
        &L::mat10, &L::mat11, &L::mat12, &L::mat13, &L::mat14, &L::mat15, &L::mat16, &L::mat17, &L::mat18,
        &L::mat19, &L::mat20, &L::mat21, &L::mat22, &L::mat23, &L::mat24, &L::mat25, &L::mat26};
    for (int k = 1; k <= game::kFlagCount; ++k) c.*mats[k - 1] = kit::boatFlag(world, k);
    std::array<Object*, game::kBoatCount> boats{};
    for (int n = 1; n <= game::kBoatCount; ++n) {
        const SeaBoat b = seaBoat(world, n);
        const size_t i = size_t(n - 1);
        c.*models[i] = b.model;
        c.*groups[i] = b.group;
        c.*flags[i] = b.flag;
        // A null hull means no paint slot; the test also keeps the index inside the 13 entries.
        if (b.hull) c.*hulls[i] = b.hull;
        boats[i] = b.model;
    }
    return boats;
}

BoatHandling fitHull(Object& model, int n, Object& water) {
    // n must be 1 to kBoatCount, as the index is used unchecked.
    const BoatFigures& f = kBoatFigures[size_t(n - 1)];
    const float length = f.length;
    // Same formula as boatMesh: 17 long gives 3.8, raised to 4; 52 long gives about 11.6.
    const float beam = std::max(4.0f, length / 4.5f);
    // Grows with the square of the length: 17 gives 17,340 and 52 gives 162,240.
    const float mass = 60.0f * length * length;
    const float cruise = f.knots / kKnotsPerUnit;

    // The height matches boatMesh's waterLine of -1.12, which puts the drawn waterline at world
    // height 0.
    model.transform.setPosition({0, 1.12f, 0});  // open water, for a boat with no dock yet
    auto& body = model.add<platform::Rigidbody>();
    body.mass = mass;
    body.useGravity = false;
    body.angularDamping = 0.0f;
    auto& hull = model.add<platform::BoxCollider>();
    hull.size = {beam, 3, length};
    hull.center = {0, -0.5f, 0};
    hull.restitution = 0.1f;

    auto engine = std::make_unique<game::Engine>();
    // Taken before the move below; moving the unique_ptr leaves the engine at the same address, so
    // the reference stays good.
    game::Engine& engineRef = *engine;
    engine->thrustPosition = {0, -2.5f, -length / 2 + 1};
    // Cruising is 80% of top speed: 25 knots is about 12.8 units, so the maximum is about 16.
    engine->maxSpeed = cruise / 0.8f;
    // Scaling by mass gives every boat the same thrust per unit of mass.
    engine->maxThrust = 8.0f * mass;
    auto& sc = model.add<platform::ShipController>();
    sc.waterSurface = &water;
    // Must follow the engine's speed and thrust settings and precede the move, which leaves
    // `engine` null.
    sc.hydro = game::tuneHull({mass, length, beam, cruise}, *engine);
    Object& rudder = kit::child(model, "rudderblade");
    rudder.transform.localPosition = {0, -2.0f, -length / 2};
    // Passes on the position set just above, so that has to come first.
    sc.rudders.push_back({&rudder, rudder.transform.localPosition});
    sc.engines.push_back(std::move(engine));
    auto input = std::make_unique<game::InputHandler>();
    game::InputHandler& handler = *input;
    sc.input = std::move(input);
    // The controller owns both objects, so these references last only as long as it keeps them.
    return {engineRef, handler, length};
}

}  // namespace scenes
