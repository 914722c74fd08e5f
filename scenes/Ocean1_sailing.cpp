// The sailing part of the sea scene: the water, the land on both sides of the ocean with a coast
// at every port, the shallows, the ports and their load points, the background boats' hulls,
// every boat model's physics (hull, engine, rudder, lights, exhaust and foam), the HUD with its
// readouts, controls and gauges, and the empty-tank and repair panels over it.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "common/numbers.h"
#include "common/ports.h"
#include "frontend/DamageSlide.h"
#include "frontend/FuelSlide.h"
#include "frontend/Languages.h"
#include "platform/sim/physics.h"
#include "platform/core/pointer.h"
#include "platform/sim/ship.h"
#include "platform/core/world.h"
#include "sailing/boat/ArrowRight.h"
#include "sailing/boat/BoatHit.h"
#include "sailing/boat/DamageManager.h"
#include "sailing/boat/DamagePanel.h"
#include "sailing/boat/Engine.h"
#include "sailing/boat/EngineSmoke.h"
#include "sailing/boat/FuelManager.h"
#include "sailing/boat/GUIHandler.h"
#include "sailing/voyage/InitControls.h"
#include "sailing/boat/InputHandler.h"
#include "sailing/boat/LightsManager.h"
#include "sailing/boat/WLWarning.h"
#include "sailing/boat/boatHandling.h"
#include "sailing/boat/bootspeed.h"
#include "scenes/boatBuilder.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::Vec3;
using platform::World;
using sea::Align;

// ---- The sea and the land ----

// A box of land, shallows or quay: centre, size, heading in degrees.
struct Block {
    Vec3 center;
    Vec3 size;
    float heading = 0;
};

Object& solid(Object& parent, const std::string& name, const std::string& tag, const Block& b, bool trigger = false) {
    Object& o = kit::child(parent, name);
    o.setTag(tag);
    o.transform.setPosition(b.center);
    o.transform.setEulerAngles({0, b.heading, 0});
    auto& box = o.add<platform::BoxCollider>();
    box.size = b.size;
    box.isTrigger = trigger;
    return o;
}

using kit::looks;

platform::Mesh shape(platform::Mesh::Shape s, Vec3 size, float waterLine = 0, int variant = 0) {
    platform::Mesh m;
    m.shape = s;
    m.size = size;
    m.waterLine = waterLine;
    m.variant = variant;
    return m;
}

constexpr platform::Color kGrass{0.36f, 0.56f, 0.26f, 1};
constexpr platform::Color kShallows{0.45f, 0.8f, 0.72f, 1};

// Behind each dock pose the coast: a block of land whose face lies kCoast units astern of the
// docked boat (clear of the longest hull), shallows along its far side, and a quay beside the
// berth. The water ahead of every berth is open. Where the land lies alongside the berth
// (game::berthShore), its face runs kCoast units to that side, with the quay along it, and the
// water is open both ahead and astern.
constexpr float kCoast = 30.0f;       // dock pose to the shore, along the heading
constexpr float kLandWidth = 160.0f;  // along the shore
constexpr float kLandDepth = 140.0f;
constexpr float kLandTop = 15.0f;      // above the water
constexpr float kLandBottom = -20.0f;  // the sea bed near the coast
constexpr float kQuayOffset = 14.0f;   // quay centre to the berth, across the heading

Vec3 rightOf(float headingDegrees) {
    const float h = headingDegrees * 3.14159265358979f / 180.0f;
    return {std::cos(h), 0, -std::sin(h)};
}

// The berth's land side across the heading: +1 starboard, -1 port, 0 astern.
float shoreSide(const game::PortInfo& p) {
    switch (game::berthShore(p)) {
        case game::Shore::Starboard:
            return 1;
        case game::Shore::PortSide:
            return -1;
        default:
            return 0;
    }
}

Block coastBehind(const game::PortInfo& p) {
    const Vec3 fwd = game::dockForward(p);
    const Vec3 at{p.dock.position.x, 0, p.dock.position.z};
    const float height = kLandTop - kLandBottom;
    const Vec3 up{0, kLandBottom + height / 2, 0};
    if (const float side = shoreSide(p))
        return {at + rightOf(p.dock.euler.y) * (side * (kCoast + kLandDepth / 2)) + up,
                {kLandDepth, height, kLandWidth},
                p.dock.euler.y};
    return {at - fwd * (kCoast + kLandDepth / 2) + up, {kLandWidth, height, kLandDepth}, p.dock.euler.y};
}

Block shallowsBehind(const game::PortInfo& p) {
    const Vec3 fwd = game::dockForward(p);
    const Vec3 at{p.dock.position.x, -1.0f, p.dock.position.z};
    if (const float side = shoreSide(p))
        return {at + rightOf(p.dock.euler.y) * (side * (kCoast + kLandDepth + 20)), {40, 2, kLandWidth + 40},
                p.dock.euler.y};
    return {at - fwd * (kCoast + kLandDepth + 20), {kLandWidth + 40, 2, 40}, p.dock.euler.y};
}

Block quayBeside(const game::PortInfo& p) {
    const Vec3 fwd = game::dockForward(p);
    const Vec3 at{p.dock.position.x, 0.5f, p.dock.position.z};
    // A wharf along the shore that lies alongside.
    if (const float side = shoreSide(p))
        return {at + rightOf(p.dock.euler.y) * (side * (kCoast - 3)), {6, 4, kCoast + 10}, p.dock.euler.y};
    // From the shore out to just past the berth, on the berth's starboard side.
    return {at + rightOf(p.dock.euler.y) * kQuayOffset - fwd * (kCoast / 2 - 5), {6, 4, kCoast + 10}, p.dock.euler.y};
}

// The port's scenery object stands on the shore's face, its +z toward the berth.
game::DockPose portObjectPose(const game::PortInfo& p) {
    const Vec3 at{p.dock.position.x, 0, p.dock.position.z};
    if (const float side = shoreSide(p))
        return {at + rightOf(p.dock.euler.y) * (side * kCoast), {0, p.dock.euler.y - 90 * side, 0}};
    return {at - game::dockForward(p) * kCoast, {0, p.dock.euler.y, 0}};
}

// A named piece of the land (a coast, or shallows along one) and the look of its ground.
struct LandPiece {
    std::string name;
    Block block;
    bool shallows = false;
    int variant = 0;
};

// The two continents and the northern and southern coasts close the ocean; shallows run along
// each of their shores.
std::vector<LandPiece> landLayout() {
    const float h = kLandTop - kLandBottom, y = kLandBottom + h / 2;
    const Block coasts[] = {
        {{-3900, y, 0}, {1200, h, 7000}},    // the west continent
        {{4300, y, 0}, {1200, h, 7000}},     // the east continent
        {{200, y, 2900}, {7000, h, 1000}},   // the north
        {{200, y, -2800}, {7000, h, 1000}},  // the south
    };
    const Block shoals[] = {
        {{-3270, -1, 0}, {60, 2, 4600}},
        {{3670, -1, 0}, {60, 2, 4600}},
        {{200, -1, 2370}, {6800, 2, 60}},
        {{200, -1, -2270}, {6800, 2, 60}},
    };
    std::vector<LandPiece> out;
    int n = 0;
    for (const Block& b : coasts) {
        ++n;  // its own statement: the name and the variant read the same number
        out.push_back({"coast" + std::to_string(n), b, false, n});
    }
    n = 0;
    for (const Block& b : shoals) out.push_back({"shallows" + std::to_string(++n), b, true});
    for (const game::PortInfo& p : game::kPorts) {
        const std::string stem(p.rowStem);
        out.push_back({stem + "coast", coastBehind(p), false, 10 + p.portid});
        out.push_back({stem + "shallows", shallowsBehind(p), true});
    }
    return out;
}

void landAndShallows(World& world, Ocean& ocean) {
    Object& land = world.createObject("land");
    ocean.land = &land;
    for (const LandPiece& piece : landLayout()) {
        const Block& b = piece.block;
        Object& o = solid(land, piece.name, "Terrain", b, piece.shallows);
        if (piece.shallows)
            looks(world, o, shape(platform::Mesh::Shape::Shallows, b.size), "Terrain/shallows", kShallows);
        else
            looks(world, o, shape(platform::Mesh::Shape::Land, b.size, -b.center.y, piece.variant), "Terrain/grass",
                  kGrass);
    }
}

// The harbour front behind a port's berth: a concrete apron along the shore with cranes at its
// edge, sheds and houses on it, the town climbing behind (the port's own axes: +z out to sea).
void harbour(World& world, Object& port, int portid) {
    Object& town = kit::child(port, "town");
    Object& apron = kit::child(town, "apron");
    apron.transform.localPosition = {0, 0, -28};
    looks(world, apron, shape(platform::Mesh::Shape::Quay, {150, 5, 56}), "Ports/concrete", {1, 1, 1, 1});
    uint32_t seed = uint32_t(portid) * 2654435761u;
    auto dice = [&seed] { return float((seed = seed * 1664525u + 1013904223u) >> 8) / float(1u << 24); };
    for (int k = 0; k < 2; ++k) {
        Object& crane = kit::child(town, "crane" + std::to_string(k + 1));
        crane.transform.localPosition = {float(k) * 30 - 40, 2.5f, -6};  // its boom reaches out over the water
        looks(world, crane, shape(platform::Mesh::Shape::Crane, {8, 26, 8}), "Ports/crane", {1, 1, 1, 1});
    }
    for (int k = 0; k < 9; ++k) {
        Object& b = kit::child(town, "building" + std::to_string(k + 1));
        const bool front = k < 4;
        const float w = 8 + dice() * 14, d = 8 + dice() * 8, h = front ? 7 + dice() * 5 : 9 + dice() * 22;
        b.transform.localPosition = {-60 + float(k % 4) * 32 + dice() * 10, 2.5f, front ? -36 : -48 - dice() * 6};
        b.transform.setLocalEulerAngles({0, front ? 0.0f : dice() * 20 - 10, 0});
        const int look = front ? (k % 2 == 0 ? 2 : 0) : int(dice() * 4);
        looks(world, b, shape(platform::Mesh::Shape::Building, {w, h, d}, 0, look + 4 * int(dice() * 4)),
              "Ports/building", {1, 1, 1, 1});
    }
}

// Each port's scenery object stands on its shore with the quay; its load point lies in open
// water ahead of the berth.
void portsAndLoadPoints(World& world, Ocean& ocean) {
    for (const game::PortInfo& p : game::kPorts) {
        const size_t i = size_t(p.portid - 1);
        Object& port = world.createObject(std::string(p.portObject));
        port.setTag("ports");
        const game::DockPose pose = portObjectPose(p);
        port.transform.setPosition(pose.position);
        port.transform.setEulerAngles(pose.euler);
        const Block q = quayBeside(p);
        Object& quay = kit::child(port, "quay");
        quay.setTag("ports");
        quay.transform.setPosition(q.center);
        quay.transform.setEulerAngles({0, q.heading, 0});
        quay.add<platform::BoxCollider>().size = q.size;
        looks(world, quay, shape(platform::Mesh::Shape::Quay, q.size), "Ports/concrete", {1, 1, 1, 1});
        harbour(world, port, p.portid);
        ocean.ports[i] = &port;

        Object& load = world.createObject(std::string(p.loadPoint));
        load.transform.setPosition(game::loadPointPosition(p));
        ocean.loads[i] = &load;
    }
}

// Boats at anchor in open water until the sea around them sets them sailing.
void backgroundBoats(World& world, Ocean& ocean) {
    const Vec3 anchorages[] = {{600, 0.5f, 900}, {-600, 0.5f, 300}, {2600, 0.5f, 200}, {-1200, 0.5f, -900}};
    int n = 0;
    for (const Vec3& at : anchorages) {
        Object& b = world.createObject("autoboat" + std::to_string(++n));
        b.setTag("boats");
        b.transform.setPosition(at);
        b.add<platform::BoxCollider>().size = {7, 4, 30};
        // Moved by its navigation, as a body: what it meets is pushed, never carried along.
        auto& body = b.add<platform::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        platform::Mesh hull = shape(platform::Mesh::Shape::Hull, {7, 4, 30}, -0.5f, 20 + n);
        hull.hull = n % 2 ? platform::Mesh::Hull::Cargo : platform::Mesh::Hull::Tanker;
        platform::Renderer& r =
            looks(world, kit::child(b, "hull"), hull, "Boats/autoboat/paint",
                  n % 2 ? platform::Color{0.2f, 0.3f, 0.45f, 1} : platform::Color{0.55f, 0.12f, 0.1f, 1});
        r.sharedMaterials.push_back(world.resources.addMaterial("Boats/autoboat/deck", {0.45f, 0.5f, 0.45f, 1}));
        r.sharedMaterials.push_back(world.resources.addMaterial("Boats/autoboat/trim", {0.92f, 0.92f, 0.9f, 1}));
        r.sharedMaterials.push_back(world.resources.addMaterial("Boats/autoboat/glass", {0.15f, 0.25f, 0.35f, 1}));
        ocean.backgroundBoats.push_back(&b);
    }
}

// ---- The boats ----

// Everything boat N's model needs to sail: the hull's body and shape, the ship controller with
// its engine, rudder and input handler, the lights, the exhaust and foam emitters.
game::InputHandler& fitBoat(World& world, Ocean& ocean, int n) {
    Object& model = *ocean.boats[size_t(n - 1)];
    const BoatHandling fit = fitHull(model, n, *ocean.water);
    const float length = fit.length;
    auto engineObject = &kit::child(model, "engine");
    auto& sound = engineObject->add<platform::AudioSource>();
    sound.clip = kit::clip("engine", 4.0);
    sound.loop = true;
    sound.playOnAwake = true;
    fit.engine.audioSource = &sound;
    fit.engine.propellerTransform = &kit::child(model, "propeller");
    fit.engine.propellerTransform->transform.localPosition = fit.engine.thrustPosition;
    game::InputHandler& handler = fit.input;

    const platform::HullPlaces places = platform::hullPlaces(kit::boatMesh(n));
    Object& lights = kit::child(model, "luminibarca");
    lights.setTag("luminibarca");
    lights.transform.localPosition = places.lamp;
    auto& lamp = lights.add<platform::Light>();
    lamp.color = {1, 0.93f, 0.78f, 1};
    lamp.intensity = 1.5f;
    lamp.range = length;
    Object& exhaust = kit::child(model, "exhaust");
    exhaust.transform.localPosition = places.funnel;
    auto& smoke = exhaust.add<platform::ParticleSystem>();
    smoke.color = {0.45f, 0.45f, 0.47f, 0.45f};
    smoke.lifetime = 3.5f, smoke.startSize = 0.8f, smoke.endSize = 4.5f;
    smoke.velocity = {0, 3.5f, -2}, smoke.spread = 0.8f;
    exhaust.add<game::EngineSmoke>().exhaustRate = 12;
    Object& foam = kit::child(model, "spuma");
    foam.transform.localPosition = {0, -0.9f, -length / 2};
    auto& wake = foam.add<platform::ParticleSystem>();
    wake.color = {0.95f, 0.97f, 1, 0.45f};
    wake.lifetime = 3, wake.startSize = 0.6f, wake.endSize = 3;
    wake.velocity = {0, 0.2f, -1.5f}, wake.spread = 1.2f;
    foam.add<game::Spuma>().foamRate = 8;

    // Hits and shallows.
    model.add<platform::AudioSource>();  // the shallow-water alarm
    auto& damage = model.add<game::DamageManager>();
    damage.damageBar = ocean.damageBar;
    damage.sursasunet = &kit::child(model, "sursasunet");
    damage.sursasunet->add<platform::AudioSource>();
    damage.crashsound = kit::clip("crash", 1.2);
    auto& warning = model.add<game::WLWarning>();
    warning.warning = kit::clip("alarm", 1.5);
    warning.wlevel = world.findAny("Canvas/wlevel");
    warning.warningtext = world.findAny("Canvas/wlevel/warningtext")->get<platform::Text>();
    model.add<game::BoatHit>().explosion = world.findAny("explosion");
    Object& splash = kit::child(model, "splash");
    auto& spray = splash.add<platform::ParticleSystem>();
    spray.color = {0.9f, 0.95f, 1, 0.8f};
    spray.lifetime = 1.2f, spray.startSize = 0.5f, spray.endSize = 2.5f;
    spray.velocity = {0, 5, 2}, spray.spread = 3;
    spray.stop();
    model.add<game::CollisionEffect>().effect = &spray;
    return handler;
}

// ---- The HUD ----

// A gauge at x, y, w, h; its fill, which takes the gradient's colour, is the lamp at its left end.
template <class Gauge>
Gauge& gauge(Object& parent, const std::string& name, float x, float y, float w, float h) {
    Object& o = kit::place(kit::child(parent, name), x, y, w, h);
    auto& s = o.add<platform::Slider>();
    s.setMaxValue(100);
    s.setValue(100);
    auto& g = o.add<Gauge>();
    g.slider = &s;
    g.fill = &kit::child(o, "fill").add<platform::Image>();
    kit::place(*g.fill, -h - 4, 0, h, h);
    g.gradient =
        platform::Gradient{{0, {0.85f, 0.2f, 0.1f, 1}}, {0.5f, {0.95f, 0.8f, 0.2f, 1}}, {1, {0.2f, 0.8f, 0.3f, 1}}};
    return g;
}

struct Hud {
    platform::Slider* throttle = nullptr;
    platform::Slider* rudderSlider = nullptr;
};

// The HUD on the reference screen (scenes/seaLayout.h): the readouts and gauges on the top bar, the
// sound and lights buttons down the left, the steering under the left thumb, boost and throttle
// under the right one, the low-water banner among the banners in the middle.
Hud hud(World& world, Ocean& ocean) {
    Object& canvas = world.createObject("Canvas");
    ocean.hud = &canvas;
    ocean.CanvasObject = &canvas.add<platform::Canvas>();
    canvas.add<platform::AudioSource>();
    sea::card(kit::child(canvas, "topbar"), sea::kBar, 0, 0, 1280, 64);

    auto& readout = canvas.add<game::GUIHandler>();
    readout.speedText =
        &sea::placeText(kit::label(canvas, "speed", "0.0kts"), 16, 4, 150, 34, 22, sea::kWhite, Align::Left);
    readout.rudderText =
        &sea::placeText(kit::label(canvas, "rpm", "800.0 rpm"), 16, 38, 150, 22, 12, sea::kMuted, Align::Left);
    // The reset button shows what it does and asks first: a stray click does not lose the voyage.
    auto& reset = kit::captionButton(canvas, "resetscene", {"\u21BA", 26}, {12, 332, 64, 56});
    reset.addHandler("GUIHandler.AskResetScene", [&readout] { readout.AskResetScene(); });
    Object& ask = kit::child(canvas, "resetconfirm", false);
    const sea::Dialog rd = sea::dialog(ask, 390, 230, 500, 240);
    readout.resetconfirm = &ask;
    kit::words(rd.text(kit::label(ask, "question", "Reload the scene? The boat starts again."), 24, 20, 452, 110, 18),
               game::Word::ResetAsk);
    auto& yes = kit::captionButton(ask, "yes", {.size = 18, .word = game::Word::Reload}, rd.box(40, 150, 200, 64));
    yes.addHandler("GUIHandler.ResetScene", [&readout] { readout.ResetScene(); });
    auto& no = kit::captionButton(ask, "no", {.size = 18, .word = game::Word::Cancel}, rd.box(260, 150, 200, 64));
    no.addHandler("GUIHandler.CancelResetScene", [&readout] { readout.CancelResetScene(); });

    Object& lights = kit::place(kit::image(world, canvas, "lights", "Images/lights"), 12, 268, 64, 56);
    lights.add<platform::AudioSource>();
    auto& lightsManager = lights.add<game::LightsManager>();
    lightsManager.button = &lights;
    lightsManager.click = kit::clip("click", 0.2);
    lights.add<platform::Button>().addHandler("LightsManager.LightOn", [&lightsManager] { lightsManager.LightOn(); });

    Object& boost = kit::place(kit::image(world, canvas, "speedbutton", "Images/boost"), 1172, 532, 96, 96);
    boost.add<platform::AudioSource>();
    auto& booster = boost.add<game::bootspeed>();
    booster.button = &boost;
    booster.sound = kit::clip("boost", 1.0);
    booster.click = kit::clip("click", 0.2);
    boost.add<platform::Button>().addHandler("bootspeed.DoubleSpeed", [&booster] { booster.DoubleSpeed(); });
    ocean.speedbutton = &boost;

    Hud h;
    h.throttle = &kit::controlSlider(canvas, "throttle");
    // Upright, pushed up for ahead and down for astern, as the first voyage's hint says.
    h.throttle->upright = true;
    kit::place(*h.throttle, 1088, 372, 64, 332);
    // The steering controls, shown by control type as the scene starts: the arrows side by side,
    // or the wheel, in the same corner.
    Object& controls = kit::child(canvas, "controls");
    auto& init = controls.add<game::InitControls>();
    for (const char* name : {"rightarrow", "leftarrow"}) {
        const bool right = std::string(name) == "rightarrow";
        Object& arrow = kit::image(world, canvas, name, std::string("Images/") + name, false).object();
        kit::place(arrow, right ? 188 : 24, 556, 148, 148);
        auto& latch = arrow.add<game::ArrowRight>();
        auto& pointer = arrow.add<platform::PointerEvents>();
        pointer.onPointerDown.push_back({"ArrowRight.OnPointerDownButton", [&latch] { latch.OnPointerDownButton(); }});
        pointer.onPointerUp.push_back({"ArrowRight.OnPointerUpButton", [&latch] { latch.OnPointerUpButton(); }});
        (right ? init.rightarrow : init.leftarrow) = &arrow;
        (right ? ocean.rightarrow : ocean.leftarrow) = &arrow;
    }
    Object& wheel = kit::place(kit::image(world, canvas, "rudder", "Images/wheel", false), 76, 460, 150, 150);
    init.rudder = &wheel;
    ocean.rudder = &wheel;
    h.rudderSlider = &kit::controlSlider(wheel, "rudderslider");
    kit::place(*h.rudderSlider, -44, 168, 238, 40);  // under the wheel

    ocean.fuelBar = &gauge<game::FuelSlide>(canvas, "fuelBar", 206, 10, 190, 20);
    ocean.damageBar = &gauge<game::DamageSlide>(canvas, "damageBar", 206, 36, 190, 20);

    Object& banner = sea::card(kit::animatedPanel(canvas, "wlevel"), sea::kWarn, 440, 268, 400, 72);
    sea::placeText(kit::label(banner, "warningtext", "warning\n low water"), 0, 0, 400, 72, 18);
    banner.add<platform::AudioSource>();
    return h;
}

// The body both stop panels share: the cash and the price, the video (or the no-signal notice in its
// place) and the paid way out side by side, with the sounds of paying.
struct StopPanelBody {
    platform::Text* nonetText = nullptr;
    platform::Button* video = nullptr;
    platform::Button* pay = nullptr;
};
template <class Panel>
StopPanelBody stopPanelBody(Object& menu, const sea::Dialog& d, Panel& panel, const char* pay, game::Word payWord) {
    StopPanelBody b;
    panel.buysound = kit::clip("buy", 0.5);
    panel.errorsound = kit::clip("error", 0.4);
    panel.cashnr = &d.text(kit::label(menu, "cashnr", "00"), 310, 84, 270, 36, 18, sea::kCash, Align::Left);
    panel.price = &d.text(kit::label(menu, "price", "10,000"), 310, 136, 250, 30, 16, sea::kCash);
    panel.nonet = &d.at(kit::child(menu, "nonet", false), 40, 172, 250, 84);
    b.nonetText =
        &sea::placeText(kit::label(*panel.nonet, "text", "no internet connection"), 0, 0, 250, 84, 14, sea::kMuted);
    b.video =
        &kit::captionButton(menu, "watchad", {.size = 16, .word = game::Word::WatchVideo}, d.box(40, 172, 250, 84));
    panel.watchad = &b.video->object();
    b.pay = &kit::captionButton(menu, pay, {.size = 16, .word = payWord}, d.box(310, 172, 250, 84));
    return b;
}

// The empty-tank and repair panels, on the canvas over the HUD (which they hide): the cash the
// player has, then the video and the paid way out side by side.
void stopPanels(World& world, Ocean& ocean) {
    Object& menus = world.createObject("Menus");
    // The menus (pause, stop panels, the map, the loading screen) cover the boards and activities.
    menus.add<platform::Canvas>().sortingOrder = 1;
    ocean.menus = &menus;
    auto& languages = menus.add<game::Languages>();
    ocean.languages = &languages;

    Object& fuel = kit::child(menus, "fuelmenu", false);
    const sea::Dialog fd = sea::dialog(fuel, 340, 170, 600, 310);
    fuel.add<platform::AudioSource>();
    languages.fuel = &fd.text(kit::label(fuel, "fuel", "you ran out of fuel!"), 20, 16, 560, 56, 26, sea::kTitle);
    languages.ycfuel =
        &fd.text(kit::label(fuel, "ycfuel", "your cash:"), 20, 84, 270, 36, 16, sea::kMuted, Align::Right);
    Object& fuelLogic = world.createObject("FuelManager");
    fuelLogic.add<platform::AudioSource>();
    auto& fm = fuelLogic.add<game::FuelManager>();
    fm.CanvasObject = ocean.CanvasObject;
    fm.fuelBar = ocean.fuelBar;
    fm.sound = kit::clip("fuelalarm", 1.5);
    const StopPanelBody fb = stopPanelBody(fuel, fd, fm, "refill", game::Word::Refill);
    languages.nonet = fb.nonetText;
    auto& fuelVideo = *fb.video;
    fuelVideo.addHandler("FuelManager.WatchAd", [&fm] { fm.WatchAd(); });
    fb.pay->addHandler("FuelManager.RefillCash", [&fm] { fm.RefillCash(); });
    fm.fuelmenu = &fuel;
    ocean.fuelmenu = &fuel;
    ocean.fuelWatchAd = &fuelVideo;

    Object& damage = kit::child(menus, "damagemenu", false);
    const sea::Dialog dd = sea::dialog(damage, 340, 170, 600, 280);
    damage.add<platform::AudioSource>();
    languages.damage =
        &dd.text(kit::label(damage, "damage", "your ship is damaged!"), 20, 16, 560, 56, 26, sea::kTitle);
    languages.ycdamage =
        &dd.text(kit::label(damage, "ycdamage", "your cash:"), 20, 84, 270, 36, 16, sea::kMuted, Align::Right);
    auto& dp = menus.add<game::DamagePanel>();
    dp.CanvasObject = ocean.CanvasObject;
    dp.damagemenu = &damage;
    dp.damageBar = ocean.damageBar;
    dp.sound = kit::clip("hullalarm", 1.5);
    const StopPanelBody db = stopPanelBody(damage, dd, dp, "repair", game::Word::Repair);
    languages.nonetd = db.nonetText;
    auto& repairVideo = *db.video;
    repairVideo.addHandler("DamagePanel.RepairWatchAd", [&dp] { dp.RepairWatchAd(); });
    db.pay->addHandler("DamagePanel.RepairCash", [&dp] { dp.RepairCash(); });
    ocean.damagemenu = &damage;
    ocean.repairWatchAd = &repairVideo;
}

}  // namespace

std::vector<platform::Box> seaLandFootprint() {
    std::vector<platform::Box> out;
    for (const LandPiece& piece : landLayout()) {
        const Block& b = piece.block;
        out.push_back(waterFootprint(platform::Quat::euler({0, b.heading, 0}), b.center, b.size));
    }
    return out;
}

void buildOcean1Sailing(World& world, Ocean& ocean) {
    Object& water = world.createObject("water");
    looks(world, water, shape(platform::Mesh::Shape::Sea, {1, 1, 1}), "Sea/water", {0.02f, 0.17f, 0.27f, 1});
    ocean.water = &water;
    landAndShallows(world, ocean);
    portsAndLoadPoints(world, ocean);
    backgroundBoats(world, ocean);
    Object& explosion = world.createObject("explosion", nullptr);  // the hit effect's template
    auto& blast = explosion.add<platform::ParticleSystem>();
    blast.emissionRate = 40;
    blast.color = {1, 0.55f, 0.2f, 0.8f};
    blast.lifetime = 1.5f, blast.startSize = 1.5f, blast.endSize = 6;
    blast.velocity = {0, 6, 0}, blast.spread = 4;
    explosion.setActive(false);
    const Hud h = hud(world, ocean);
    stopPanels(world, ocean);
    for (int n = 1; n <= game::kBoatCount; ++n) {
        game::InputHandler& input = fitBoat(world, ocean, n);
        input.throttleSlider = h.throttle;
        input.rudderSlider = h.rudderSlider;
    }
}

}  // namespace scenes
