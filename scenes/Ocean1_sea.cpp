// The sea around the boat, a part of "Ocean1": the ports that wake on approach with the welcome
// banner, the destination arrow, the minimap and the full map, the seven cameras and each boat's
// deck cameras, the pause menu and the clock with the weather, the scenery that bobs and turns,
// gulls and buoys, the ambience, the dolphins and the background boats on their rounds, the
// radio, and the night lights of the ports and boats.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "common/ports.h"
#include "frontend/Languages.h"
#include "platform/sim/navigation.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"
#include "sailing/sea/ABLights.h"
#include "sailing/sea/Ambience.h"
#include "sailing/sea/AutoBoats.h"
#include "sailing/cameras/CSelector.h"
#include "sailing/cameras/CamCulling.h"
#include "sailing/cameras/CamOrbit.h"
#include "sailing/cameras/CamScript.h"
#include "sailing/cameras/CameraCMove.h"
#include "sailing/cameras/CameraMovee1.h"
#include "sailing/cameras/CameraRotate.h"
#include "sailing/cameras/ChangeCamera.h"
#include "sailing/cameras/ChangerCamera.h"
#include "sailing/sea/DisableLights.h"
#include "sailing/sea/Dolphins.h"
#include "sailing/sea/Eoliene.h"
#include "sailing/sea/Helper.h"
#include "sailing/sea/LastTime.h"
#include "sailing/sea/MapManager.h"
#include "sailing/cameras/Others.h"
#include "sailing/sea/PauseButton.h"
#include "sailing/sea/PlayRadio.h"
#include "sailing/sea/PortManager.h"
#include "sailing/sea/PortManager2.h"
#include "sailing/sea/RotateGo.h"
#include "sailing/sea/Seagulls.h"
#include "sailing/sea/SetLightIntensity.h"
#include "sailing/sea/ShakePoint.h"
#include "sailing/sea/ShakePoint2.h"
#include "sailing/sea/ShakeTime.h"
#include "sailing/sea/ShakeUp.h"
#include "sailing/sea/WalkieTalkie.h"
#include "sailing/sea/WeatherHud.h"
#include "sailing/sea/WelcomeCountry.h"
#include "sailing/sea/geamandura.h"
#include "sailing/boat/horns.h"
#include "sailing/sea/minimap.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::Vec3;
using platform::World;
using sea::Align;

template <class C>
void bind(platform::Button& b, C& c, const std::string& binding, void (C::*m)()) {
    b.addHandler(binding, [&c, m] { (c.*m)(); });
}

Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

// Out from a port's load point into open water.
Vec3 offshore(const game::PortInfo& p, float units) {
    return flat(game::loadPointPosition(p)) + game::dockForward(p) * units;
}

// ---- How things look ----

// The smallest props (barrels afloat) are on the layer the cameras cull nearest.
constexpr int kDeckThings = game::Others::kLayer;

using kit::looks;

// ---- Navigation over open water ----

// The land and shallows as built, as boxes on the water plane.
std::vector<platform::Box> blockedWater(const Ocean& ocean) {
    std::vector<platform::Box> out;
    if (!ocean.land) return out;
    ocean.land->world().forEachObject([&](Object& o) {
        auto* box = o.get<platform::BoxCollider>();
        if (!box || !o.parent() || o.parent() != ocean.land) return;
        out.push_back(waterFootprint(o.transform.rotation(), o.transform.transformPoint(box->center), box->size));
    });
    return out;
}

bool sameBoxes(const std::vector<platform::Box>& a, const std::vector<platform::Box>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const platform::Box& p, const platform::Box& q) { return p.min == q.min && p.max == q.max; });
}

// Built once per layout of the land: every sea scene of the run sails on the same water.
std::shared_ptr<platform::NavMesh> seaNavMesh(const std::vector<platform::Box>& blocked) {
    static std::vector<std::pair<std::vector<platform::Box>, std::shared_ptr<platform::NavMesh>>> built;
    for (const auto& [land, mesh] : built)
        if (sameBoxes(land, blocked)) return mesh;
    const platform::Box area{{-3400, 0, -2400}, {3800, 0, 2500}};
    built.emplace_back(blocked, platform::NavMesh::buildInBackground(area, blocked, {10.0f, 12.0f}));
    return built.back().second;
}

// ---- Ports, banner, arrow, maps ----

struct PortParts {
    platform::Text* portname = nullptr;
    std::shared_ptr<platform::NavMesh> water;
};

// The moored boats lie in a row alongside the berth, parallel to it, clear of its exit lane and
// its quay: to starboard beyond the quay, or on the side away from land where the land lies
// alongside. In the port object's axes (the dock's, from the load point).
float mooringSide(const game::PortInfo& p) { return game::berthShore(p) == game::Shore::Starboard ? -1.0f : 1.0f; }

Vec3 mooring(const game::PortInfo& p, int slot) { return {mooringSide(p) * (35 + 16 * float(slot)), -7, -10}; }

template <class P>
void mooredBoats(Object& group, P& p, int first, const game::PortInfo& info) {
    for (size_t k = 0; k < p.barca.size(); ++k) {
        Object& b = kit::child(group, "barca" + std::to_string(first + int(k)));
        b.transform.localPosition = mooring(info, int(k));
        p.barca[k] = &b;
        // The moored boat's hull floats at the water, above the object the port moves.
        const int boat = 1 + (first + int(k) * 3) % game::kBoatCount;
        Object& hull = kit::child(b, "hull");
        hull.transform.localPosition = {0, 7 + 1.12f, 0};
        auto& r = hull.add<platform::Renderer>();
        r.mesh = kit::boatMesh(boat);
        r.sharedMaterials = kit::hullMaterials(group.world(), boat);
        // As solid as the player's hull of the same model.
        auto& box = hull.add<platform::BoxCollider>();
        box.size = r.mesh.size;
        box.center = {0, -0.5f, 0};
    }
}

// Each port's own scenery, moored boats, dolphins and lights, beside its port object.
void portScenery(World& world, const Ocean& ocean, const PortParts& parts) {
    for (const game::PortInfo& info : game::kPorts) {
        const size_t i = size_t(info.portid - 1);
        Object& o = world.createObject(std::string(info.displayName));
        o.transform.setPosition(flat(game::loadPointPosition(info)));
        o.transform.setEulerAngles({0, info.dock.euler.y, 0});
        Object& scenery = kit::child(o, "portulmeu", false);
        Object& moored = kit::child(o, "barcilemele", false);
        Object& dolphins = kit::child(world.createObject(std::string(info.rowStem) + "dolphins"), "delfini", false);
        dolphins.parent()->transform.setPosition(offshore(info, 90));
        Object& delfin = kit::child(dolphins, "delfin");
        looks(world, delfin, platform::Mesh::Shape::Dolphin, {0.8f, 0.8f, 2.6f}, "Sea/dolphin", {1, 1, 1, 1});
        auto& agent = delfin.add<platform::NavMeshAgent>();
        agent.mesh = parts.water;
        agent.speed = 12;
        dolphins.add<game::Dolphins>().delfin = &delfin;
        game::PortApproach* pa = nullptr;
        if (info.portid % 2 == 1) {
            auto& p = o.add<game::PortManager>();
            mooredBoats(moored, p, 1, info);
            // Boat 1's three places in the row: those of boat 3 and boat 5 when they are away,
            // else its own.
            const Vec3 a = o.transform.transformPoint(mooring(info, 2));
            const Vec3 b = o.transform.transformPoint(mooring(info, 4));
            const Vec3 c = o.transform.transformPoint(mooring(info, 0));
            p.x1 = a.x, p.z1 = a.z, p.x2 = b.x, p.z2 = b.z, p.x3 = c.x, p.z3 = c.z;
            pa = &p;
        } else {
            auto& p = o.add<game::PortManager2>();
            mooredBoats(moored, p, 2, info);
            pa = &p;
        }
        pa->availableDistance = 400;
        pa->cp = ocean.loads[i];
        pa->portulmeu = &scenery;
        pa->barcilemele = &moored;
        pa->delfini = &dolphins;
        pa->portname = parts.portname;
        // The port's lights: its lamps by the clock, its beacon by the clock and the boat's distance.
        Object& lamps = kit::child(scenery, "lamps");
        Object& lamp = kit::child(lamps, "lumina");
        if (Object* port = ocean.ports[i]) lamp.transform.setPosition(port->transform.position() + Vec3{0, 9, 0});
        auto& portLight = lamp.add<platform::Light>();
        portLight.color = {1, 0.85f, 0.55f, 1};
        portLight.range = 60;
        lamps.add<game::ABLights>().lumina = &lamp;
        Object& beacon = kit::child(o, "beacon");
        beacon.transform.localPosition = {0, 12, -20};
        beacon.add<platform::Light>();
        auto& s = beacon.add<game::SetLightIntensity>();
        s.mindistance = 60, s.mediumdistance = 160, s.availableDistance = 320;
        s.maxvalue = 2, s.mediumvalue = 1.2f, s.minvalue = 0.6f;
        // A bobbing buoy that rings when the boat bumps it, off the moored row's end and clear of
        // the berth's exit lane; and barrels afloat.
        Object& buoy = world.createObject(std::string(info.rowStem) + "buoy");
        buoy.transform.setPosition(o.transform.transformPoint({mooringSide(info) * 35, 0, 60}));
        buoy.add<platform::BoxCollider>().size = {2, 3, 2};
        looks(world, buoy, platform::Mesh::Shape::Buoy, {2, 3, 2}, "Sea/buoy", {0.85f, 0.15f, 0.1f, 1});
        buoy.add<game::ShakePoint>();
        Object& bell = kit::child(buoy, "sursasunet");
        bell.add<platform::AudioSource>();
        auto& g = buoy.add<game::geamandura>();
        g.sursasunet = &bell;
        g.bell = kit::clip("bell", 1.5);
        Object& barrel = kit::child(scenery, "barrel");
        barrel.transform.localPosition = {-30, 0, 10};
        barrel.layer = kDeckThings;
        looks(world, barrel, platform::Mesh::Shape::Crate, {1.2f, 1.2f, 1.2f}, "Sea/barrel", {1, 1, 1, 1}, 1);
        barrel.add<game::ShakePoint2>();
    }
}

// The banner watches thirteen ports: Reykjavik, Liverpool, Porto, Barcelona, the four African
// ports, Buenos Aires, Rio, New York, Miami and Quebec.
void welcomeBanner(World& world, const Ocean& ocean, Object& hud) {
    Object& o = world.createObject("WelcomeCountry");
    auto& w = o.add<game::WelcomeCountry>();
    w.availableDistance = 300;
    Object& banner = sea::card(kit::child(hud, "welcome", false), sea::kPanel, 440, 176, 400, 84);
    w.welcome = &banner;
    w.welcometext = &sea::placeText(kit::label(banner, "welcometext", "Welcome to"), 104, 8, 284, 30, 14, sea::kMuted);
    w.countrytext = &sea::placeText(kit::label(banner, "countrytext", ""), 104, 38, 284, 38, 20, sea::kTitle);
    w.flag = &kit::place(kit::image(world, banner, "flag", "Images/Flags/i1"), 12, 12, 80, 60);
    for (size_t k = 0; k < w.i.size(); ++k)
        w.i[k] = world.resources.addSprite("Images/Flags/i" + std::to_string(k + 1));
    const int slots[13] = {15, 14, 13, 12, 8, 9, 10, 11, 7, 6, 2, 3, 1};
    for (size_t k = 0; k < 13; ++k) w.port[k] = ocean.loads[size_t(slots[k] - 1)];
}

// What both charts mark: the ports by name, the businesses owned (business N by port N), the boat.
void seaMarks(World& world, const Ocean& ocean, platform::Chart& chart) {
    using Kind = platform::Chart::Mark::Kind;
    for (const game::PortInfo& info : game::kPorts)
        if (Object* at = ocean.loads[size_t(info.portid - 1)])
            chart.marks.push_back({at, Kind::Port, std::string(info.displayName)});
    for (int32_t biz = 1; biz <= game::kBusinessCount; ++biz)
        if (game::keys::get(world.store, game::keys::biz(biz)) == 1)
            if (Object* at = ocean.loads[size_t(biz - 1)])
                chart.marks.push_back({at, Kind::Business, std::to_string(biz)});
    for (Object* boat : ocean.boats)
        if (boat) chart.marks.push_back({boat, Kind::Boat, {}});
}

void arrowAndMaps(World& world, const Ocean& ocean, Object& hud, Object& menus, platform::Canvas* hudCanvas) {
    auto& h = world.createObject("Helper").add<game::Helper>();
    h.arroww = &kit::place(kit::child(hud, "arroww", false), 586, 8, 48, 48);
    h.arrow = &kit::place(kit::image(world, *h.arroww, "arrow", "Images/arrow"), 0, 0, 48, 48);
    for (size_t k = 0; k < 15; ++k) h.d[k] = ocean.loads[k];

    Object& mo = world.createObject("MapManager");
    mo.add<platform::AudioSource>();
    auto& m = mo.add<game::MapManager>();
    m.click = kit::clip("click", 0.2);
    m.CanvasObject = hudCanvas;
    // The full map covers the screen, its legend down the right; the minimap's zoom and the map
    // button head the right column.
    Object& bigmap = sea::card(kit::child(menus, "bigmap", false), sea::kMap, 0, 0, 1280, 720);
    m.bigmap = &bigmap;
    // The chart of the ocean, north up, from x -3600 to 4000 and z -2600 to 2700 on the map's 920
    // by 640: the land the world is built from, the ports by name, the owned businesses by their
    // ports, the boat. Each port's destination marker a badge over its load point.
    constexpr float kMapX = 40, kMapY = 40, kMapW = 920, kMapH = 640;
    auto& chart = kit::place(kit::child(bigmap, "chart"), kMapX, kMapY, kMapW, kMapH).add<platform::Chart>();
    chart.land = ocean.land;
    chart.west = -3600, chart.east = 4000, chart.south = -2600, chart.north = 2700;
    seaMarks(world, ocean, chart);
    const auto badge = world.resources.addSprite("Images/Map/destination");
    kit::letter(badge, "\u2605", {0.86f, 0.16f, 0.12f, 1});
    for (const game::PortInfo& info : game::kPorts) {
        float x, y;
        chart.toBox(game::loadPointPosition(info), kMapW, kMapH, x, y);
        Object& pin = kit::child(bigmap, std::string(info.rowStem) + "marker", false);
        kit::place(pin, kMapX + x - 14, kMapY + y - 14, 28, 28).add<platform::Image>().sprite = badge;
        m.markers[size_t(info.portid - 1)] = &pin;
    }
    const char* legend[5] = {"Informations", "- Your position", "- Businesses", "- Destination", "- Missions"};
    for (size_t k = 0; k < 5; ++k)
        m.t[k] = &sea::placeText(kit::label(bigmap, "t" + std::to_string(k + 2), legend[k]), 1000,
                                 k == 0 ? 96 : 104 + float(k) * 40, 260, k == 0 ? 44 : 36, k == 0 ? 18 : 14,
                                 k == 0 ? sea::kTitle : sea::kWhite, Align::Left);
    // Each legend line's mark in front of it, as the chart draws it.
    const char* keys[4][2] = {{"boat", "\u25B2"}, {"business", "\u25A0"}, {"destination", "\u2605"}, {"mission", "\u25C6"}};
    const platform::Color keyTints[4] = {{1.0f, 0.76f, 0.12f, 1}, {0.96f, 0.80f, 0.16f, 1}, {0.86f, 0.16f, 0.12f, 1},
                                         {0.55f, 0.35f, 0.8f, 1}};
    for (size_t k = 0; k < 4; ++k) {
        kit::place(kit::legendMark(world, bigmap, std::string("key") + keys[k][0],
                                   std::string("Images/Map/") + keys[k][0], keys[k][1], keyTints[k]),
                   966, 148 + float(k) * 40, 28, 28);
    }
    auto& back = kit::captionButton(menus, "backbutton", {"X", 20}, {1200, 16, 64, 56}, false);
    m.backbutton = &back.object();
    bind(back, m, "MapManager.HideMap", &game::MapManager::HideMap);
    auto& map = kit::captionButton(hud, "mapbutton", {.size = 14, .word = game::Word::Map}, {1196, 76, 72, 48});
    bind(map, m, "MapManager.ShowMap", &game::MapManager::ShowMap);

    Object& mini = world.createObject("minimap");
    mini.transform.setPosition({0, 600, 0});
    auto& cam = mini.add<platform::Camera>();
    cam.orthographic = true;
    cam.drawsToTexture = true;  // the minimap's picture, not the screen
    mini.add<platform::AudioSource>();
    auto& mm = mini.add<game::minimap>();
    mm.click = kit::clip("click", 0.2);
    // Level 2, where the minimap starts, at the size the camera starts with, so every press zooms.
    mm.OrthographicSize1 = 300, mm.OrthographicSize2 = 500, mm.OrthographicSize3 = 800, mm.OrthographicSize4 = 1200;
    // Its picture in a frame under the right column's buttons: the chart round the boat, heading up.
    Object& frame = sea::card(kit::child(hud, "minimapframe"), sea::kBar, 1092, 292, 176, 176);
    auto& view = kit::place(kit::child(frame, "minimapview"), 4, 4, 168, 168).add<platform::Chart>();
    view.land = ocean.land;
    view.view = &mini;
    view.names = false;
    seaMarks(world, ocean, view);
    for (const game::PortInfo& info : game::kPorts)
        if (Object* beacon = world.findAny(std::string(info.markerD)))
            view.marks.push_back({beacon, platform::Chart::Mark::Kind::Destination, std::string(info.hudName)});
    auto& zoomIn = kit::captionButton(hud, "zoomin", {"+", 18}, {1196, 132, 34, 40});
    bind(zoomIn, mm, "minimap.ZoomIn", &game::minimap::ZoomIn);
    auto& zoomOut = kit::captionButton(hud, "zoomout", {"-", 18}, {1234, 132, 34, 40});
    bind(zoomOut, mm, "minimap.ZoomOut", &game::minimap::ZoomOut);
}

// ---- Cameras ----

// cam1 orbits by touch (with a zoom slider), cam2 and cam3 follow from astern and above, cam4
// orbits on the right half of the screen, cam5 glides between eight views round the boat, cam6
// circles it, cam7 looks back from the bow. One button steps through them; another steps
// through the deck cameras of the boat on show.
void cameras(World& world, const Ocean& ocean, Object& hud) {
    auto follow = [&](const std::string& name, Vec3 offset, bool lookAt) -> Object& {
        Object& o = world.createObject(name);
        auto& c = o.add<game::CamOrbit>();
        c.followPlayer = true;
        c.offsetPosition = offset;
        c.lookAt = lookAt;
        return o;
    };
    // cam1 rides astern of the boat on a rig that follows it, until a finger turns it round.
    Object& rig1 = follow("cam1rig", {}, false);
    Object& cam1 = world.createObject("cam1", &rig1);
    cam1.transform.localPosition = {0, 10, -34};
    cam1.transform.setLocalEulerAngles({12, 0, 0});
    cam1.add<platform::Camera>();
    cam1.add<game::Others>();
    auto& orbit = cam1.add<game::CameraMovee1>();
    orbit.pinchSpeed = 0.5f;
    orbit.yOffset = 4;
    auto& zoom = kit::place(kit::child(hud, "zoomslider"), 1012, 80, 176, 28).add<platform::Slider>();
    zoom.onValueChanged.push_back([&orbit](float v) { orbit.OnValueChanged(v); });

    follow("cam2", {0, 12, -45}, true).add<platform::Camera>();
    follow("cam3", {0, 70, -90}, true).add<platform::Camera>();

    Object& cam4 = world.createObject("cam4");
    cam4.add<platform::Camera>();
    auto& cs = cam4.add<game::CamScript>();
    cs.followPlayer = true;
    cs.distance = 40;

    Object& viewsRig = follow("viewsrig", {}, false);
    Object& cam5 = world.createObject("cam5");
    cam5.add<platform::Camera>();
    auto& mv = cam5.add<game::CameraCMove>();
    for (int k = 0; k < 8; ++k) {
        Object& v = kit::child(viewsRig, "view" + std::to_string(k + 1));
        const float a = float(k) * 45 * 3.14159265f / 180;
        v.transform.localPosition = {std::sin(a) * 50, 15, std::cos(a) * 50};
        v.transform.setLocalEulerAngles({10, float(k) * 45 + 180, 0});
        mv.views.push_back(&v);
    }
    // Left of the camera button, while camera 5 is on: the next of its views.
    auto& views =
        kit::captionButton(hud, "viewsbutton", {.size = 16, .word = game::Word::View}, {1118, 180, 72, 48}, false);
    bind(views, mv, "CameraCMove.ChangeCam", &game::CameraCMove::ChangeCam);
    mv.viewsbutton = &views.object();

    Object& spinRig = follow("spinrig", {}, false);
    Object& spinner = kit::child(spinRig, "spinner");
    spinner.add<game::CameraRotate>().speedrotate = 12;
    Object& cam6 = world.createObject("cam6", &spinner);
    cam6.transform.localPosition = {0, 20, -60};
    cam6.transform.setLocalEulerAngles({15, 0, 0});
    cam6.add<platform::Camera>();

    follow("cam7", {0, 8, 30}, true).add<platform::Camera>();

    Object& co = world.createObject("ChangeCamera");
    co.add<platform::AudioSource>();
    auto& cc = co.add<game::ChangeCamera>();
    cc.click = kit::clip("click", 0.2);
    // The two camera buttons under the minimap's zoom in the right column.
    auto& nr = kit::captionButton(hud, "camerabutton", {"1", 18}, {1196, 180, 72, 48});
    cc.nrcamera = nr.object().get<platform::Text>();
    bind(nr, cc, "ChangeCamera.ChangeCam", &game::ChangeCamera::ChangeCam);

    Object& chg = world.createObject("ChangerCamera");
    chg.add<platform::AudioSource>();
    auto& ch = chg.add<game::ChangerCamera>();
    ch.click = kit::clip("click", 0.2);
    auto& deck = kit::captionButton(hud, "deckcamera", {"1", 18}, {1196, 236, 72, 48});
    ch.number = deck.object().get<platform::Text>();
    bind(deck, ch, "ChangerCamera.ChangeCamera", &game::ChangerCamera::ChangeCamera);
    for (size_t n = 0; n < ocean.boats.size(); ++n) {
        if (!ocean.boats[n]) continue;
        Object& g = kit::child(*ocean.boats[n], "v" + std::to_string(n + 1));
        g.add<game::CSelector>();
        const Vec3 spots[3] = {{0, 6, -10}, {0, 4, 8}, {3, 10, 0}};
        for (int k = 0; k < 3; ++k) {
            Object& c = kit::child(g, "deck" + std::to_string(k + 1));
            c.transform.localPosition = spots[k];
            c.add<platform::Camera>();
        }
        ch.v[n] = &g;
    }
    if (Object* main = world.findAny("Main Camera")) main->add<game::CamCulling>().distances[10] = 400;
}

// ---- Pause menu, clock, weather ----

// The pause button ends the top bar. The pause menu holds play over a dimmed screen: resume, the
// sound switch, the graphics and resolution steppers, the way to port; the warning of a running
// trip over it; the loading screen covers everything.
void pauseMenu(World& world, Object& hud, Object& menus, Object& radiobutton) {
    Object& o = world.createObject("PauseButton");
    o.add<platform::AudioSource>();
    auto& p = o.add<game::PauseButton>();
    p.radiomusic = &radiobutton;
    p.click = kit::clip("click", 0.2);
    p.music = kit::clip("harbour", 3);
    p.music1 = kit::clip("pause", 1);
    auto& pause = kit::captionButton(hud, "pausebutton", {"||", 18}, {1204, 8, 64, 48});
    bind(pause, p, "PauseButton.Pause1", &game::PauseButton::Pause1);

    Object& panel = kit::animatedPanel(menus, "panelpause");
    panel.setActive(false);
    const sea::Dialog d = sea::dialog(panel, 390, 130, 500, 460);
    p.panelpause = &panel;
    using game::Word;
    bind(kit::captionButton(panel, "resume", {.size = 22, .word = Word::Resume}, d.box(40, 28, 420, 72)), p,
         "PauseButton.ResumePlay", &game::PauseButton::ResumePlay);
    // One of the two sound buttons shows at a time, in the same place.
    auto& on = kit::captionButton(panel, "soundon", {.size = 18, .word = Word::SoundOn}, d.box(40, 116, 420, 60));
    bind(on, p, "PauseButton.SoundOn", &game::PauseButton::SoundOn);
    auto& off = kit::captionButton(panel, "soundoff", {.size = 18, .word = Word::SoundOff}, d.box(40, 116, 420, 60));
    bind(off, p, "PauseButton.SoundOff", &game::PauseButton::SoundOff);
    p.soundon = &on.object();
    p.soundoff = &off.object();
    bind(kit::captionButton(panel, "leftgraphic", {"<", 20}, d.box(40, 196, 64, 56)), p, "PauseButton.LeftGraphic",
         &game::PauseButton::LeftGraphic);
    // Each stepper says what it steps: its caption above the value.
    auto* words = menus.get<game::Languages>();
    auto& graphCaption = d.text(kit::label(panel, "graphcaption", "graphics"), 112, 194, 276, 20, 12, sea::kMuted);
    p.graphtext = &d.text(kit::label(panel, "graphtext", "medium"), 112, 214, 276, 40, 18);
    bind(kit::captionButton(panel, "rightgraphic", {">", 20}, d.box(396, 196, 64, 56)), p,
         "PauseButton.RightGraphic", &game::PauseButton::RightGraphic);
    bind(kit::captionButton(panel, "leftresolution", {"<", 20}, d.box(40, 268, 64, 56)), p, "PauseButton.LeftResolution",
         &game::PauseButton::LeftResolution);
    auto& resCaption = d.text(kit::label(panel, "rescaption", "resolution"), 112, 266, 276, 20, 12, sea::kMuted);
    p.restext = &d.text(kit::label(panel, "restext", "medium"), 112, 286, 276, 40, 18);
    if (words) words->graphic = &graphCaption, words->resolution = &resCaption;
    bind(kit::captionButton(panel, "rightresolution", {">", 20}, d.box(396, 268, 64, 56)), p,
         "PauseButton.RightResolution", &game::PauseButton::RightResolution);
    bind(kit::captionButton(panel, "gotoport", {.size = 20, .word = Word::GoToPort}, d.box(40, 360, 420, 68)), p,
         "PauseButton.Confirm", &game::PauseButton::Confirm);

    Object& confirm = kit::child(menus, "confirmpanel", false);
    const sea::Dialog c = sea::dialog(confirm, 390, 220, 500, 260);
    p.confirmpanel = &confirm;
    c.text(kit::words(kit::label(confirm, "warning", "A trip is running. Leave anyway?"), Word::TripRunning), 24, 20,
           452, 112, 18);
    bind(kit::captionButton(confirm, "leave", {.size = 18, .word = Word::Leave}, c.box(40, 160, 200, 68)), p,
         "PauseButton.Pause", &game::PauseButton::Pause);
    bind(kit::captionButton(confirm, "stay", {.size = 18, .word = Word::Stay}, c.box(260, 160, 200, 68)), p,
         "PauseButton.CancelConfirm", &game::PauseButton::CancelConfirm);

    // As every loading screen of the game: the caption along the bottom, a tip's picture in the
    // middle, the rudder turning in the bottom-right corner.
    Object& loading = sea::card(kit::child(menus, "panelloading", false), kit::look::sheet, 0, 0, 1280, 720);
    kit::onLoadingLayer(loading);
    sea::placeText(kit::words(kit::label(loading, "loadingtext", "loading..."), Word::Loading), 0, 620, 1280, 70, 28,
                   kit::look::gold);
    p.panel = &loading;
    Object** tips[5] = {&p.panel1, &p.panel2, &p.panel3, &p.panel4, &p.panel5};
    for (int k = 0; k < 5; ++k)
        *tips[k] = &kit::onLoadingLayer(kit::place(
            kit::image(world, menus, "tip" + std::to_string(k + 1), "Images/Tips/panel" + std::to_string(k + 1), false),
            340, 150, 600, 350));
    p.rudder = &kit::onLoadingLayer(
        kit::place(kit::image(world, menus, "rudder", "Images/rudder", false), 1150, 470, 100, 100));
}

// The clock, temperature and weather icon on the top bar, left of pause; the fuel panel's two
// small captions under its buttons.
void clockAndWeather(World& world, const Ocean& ocean, Object& hud) {
    world.createObject("Weather").add<platform::DayCycle>();
    world.resources.addTexture(game::WeatherHud::kNightIcon);
    Object& o = world.createObject("LastTime");
    auto& lt = o.add<game::LastTime>();
    // The moon rides the night sky over the boat's sea, far off to the north-west: a pale disc with
    // a glow round it.
    Object& moon = world.createObject("moon");
    lt.moon = &moon;
    auto& sky = moon.add<game::CamOrbit>();
    sky.followPlayer = true;
    sky.offsetPositionSpace = game::CamOrbit::Space::World;
    sky.offsetPosition = {-420, 160, 500};  // near enough to shine through the haze, low enough to be seen
    // A disc painted bright on a panel that turns with the boat, so it faces whoever looks from it.
    looks(world, moon, platform::Mesh::Shape::Plate, {64, 64, 1}, "Sky/moon", {1, 1, 1, 1});
    auto& face = moon.add<platform::Text>();
    face.text = "\u25CF";
    face.color = {3, 3, 2.7f, 1};  // over the dim light of the night
    auto& glow = moon.add<platform::Light>();
    glow.color = {0.9f, 0.92f, 1.0f, 1};
    glow.intensity = 1.5f;
    glow.range = 1;
    Object& captions = ocean.fuelmenu ? *ocean.fuelmenu : hud;
    lt.buy = &sea::placeText(kit::label(captions, "buy", "15 - buy"), 650, 432, 250, 28, 12, sea::kMuted);
    lt.watchad = &sea::placeText(kit::label(captions, "watchad", "watch ad"), 380, 432, 250, 28, 12, sea::kMuted);
    auto& w = o.add<game::WeatherHud>();
    w.HudTime = &sea::placeText(kit::label(hud, "HudTime", "0:00"), 972, 4, 120, 32, 18, sea::kWhite, Align::Right);
    w.HudTemperature =
        &sea::placeText(kit::label(hud, "HudTemperature", ""), 972, 36, 120, 24, 12, sea::kMuted, Align::Right);
    w.HudWeatherIcon = &kit::child(hud, "HudWeatherIcon").add<platform::RawImage>();
    kit::place(*w.HudWeatherIcon, 1104, 12, 40, 40);
}

// ---- Sounds ----

constexpr platform::Color kHudIcon{0.12f, 0.33f, 0.55f, 1};  // the sound buttons' badges

// The radio heads the left column; the song it plays runs along the bottom centre.
Object& radio(World& world, Object& hud) {
    Object& button = kit::place(kit::child(hud, "radiobutton"), 12, 76, 64, 56);
    button.add<platform::AudioSource>();
    kit::letter(button.add<platform::Image>().sprite = world.resources.addSprite("Images/radio"), "\u266B", kHudIcon);
    Object& o = world.createObject("PlayRadio");
    auto& r = o.add<game::PlayRadio>();
    r.radiobutton = &button;
    bind(button.add<platform::Button>(), r, "PlayRadio.SwitchRadio", &game::PlayRadio::SwitchRadio);
    for (int k = 1; k <= 3; ++k) r.jingles.push_back(kit::clip("jingle" + std::to_string(k), 6));
    r.noconection = &kit::place(kit::image(world, hud, "noconection", "Images/noconnection", false), 84, 84, 40, 40);
    r.songtitle = &kit::place(kit::child(hud, "songtitle"), 392, 668, 496, 32);
    r.songtext = &sea::placeText(kit::label(*r.songtitle, "songtext", game::PlayRadio::kStation), 0, 0, 496, 32, 12,
                                 sea::kMuted);
    r.musicServer = config().musicServer;
    return button;
}

// The horn and the walkie-talkie under the radio.
void ambience(World& world, Object& hud, Object& radiobutton) {
    Object& a = world.createObject("Ambience");
    a.add<platform::AudioSource>();
    auto& am = a.add<game::Ambience>();
    am.radiomusic = &radiobutton;
    am.seaguls1 = kit::clip("seaguls1", 3), am.seaguls2 = kit::clip("seaguls2", 3),
    am.seaguls3 = kit::clip("seaguls3", 3);
    am.radio1 = kit::clip("radio1", 4), am.radio2 = kit::clip("radio2", 4), am.radio3 = kit::clip("radio3", 4);
    am.radio4 = kit::clip("radio4", 4);
    am.claxon1 = kit::clip("claxon1", 3), am.claxon2 = kit::clip("claxon2", 3);

    auto& hb = kit::button(hud, "hornbutton");
    kit::place(hb, 12, 140, 64, 56);
    kit::letter(hb.object().add<platform::Image>().sprite = world.resources.addSprite("Images/horn"), "\u25C6",
                kHudIcon);
    hb.object().add<platform::AudioSource>();
    auto& h = hb.object().add<game::horns>();
    h.radiomusic = &radiobutton;
    h.hornbutton = &hb.object();
    h.horn1 = kit::clip("horn1", 2), h.horn2 = kit::clip("horn2", 2), h.horn3 = kit::clip("horn3", 2);
    h.horn4 = kit::clip("horn4", 2), h.horn5 = kit::clip("horn5", 2);
    bind(hb, h, "horns.Horn", &game::horns::Horn);

    auto& wb = kit::button(hud, "walkie");
    kit::place(wb, 12, 204, 64, 56);
    kit::letter(wb.object().add<platform::Image>().sprite = world.resources.addSprite("Images/walkie"), "\u260E",
                kHudIcon);
    wb.object().add<platform::AudioSource>();
    auto& wt = wb.object().add<game::WalkieTalkie>();
    wt.radiomusic = &radiobutton;
    wt.walkie = &wb.object();
    for (size_t k = 0; k < wt.c.size(); ++k) wt.c[k] = kit::clip("c" + std::to_string(k + 1), 3);
    for (size_t k = 0; k < wt.i.size(); ++k) wt.i[k] = kit::clip("i" + std::to_string(k + 1), 3);
    bind(wb, wt, "WalkieTalkie.WalkieChat", &game::WalkieTalkie::WalkieChat);
}

// ---- Scenery and the life at sea ----

void scenery(World& world) {
    // Gull flocks over seven ports.
    Object& gulls = world.createObject("Seagulls");
    auto& s = gulls.add<game::Seagulls>();
    const int near[7] = {1, 2, 6, 8, 12, 14, 15};
    for (size_t k = 0; k < 7; ++k) {
        const game::PortInfo* info = game::portInfo(near[k]);
        s.d[k] = &kit::child(gulls, "d" + std::to_string(k));
        s.d[k]->transform.setPosition(offshore(*info, 60) + Vec3{0, 30, 0});
        s.p[k] = &kit::child(*s.d[k], "p" + std::to_string(k), false);
    }
    // A wind farm off the north coast and props that bob in open water.
    Object& farm = world.createObject("windfarm");
    farm.transform.setPosition({300, 0, 2250});
    Object& turbine = kit::child(farm, "eoliana", false);
    for (int k = 0; k < 3; ++k) {
        Object& blades = kit::child(turbine, "blades" + std::to_string(k + 1));
        blades.transform.localPosition = {float(k) * 80 - 80, 60, 0};
        blades.add<game::RotateGo>();
        Object& mast = kit::child(turbine, "mast" + std::to_string(k + 1));
        mast.transform.localPosition = blades.transform.localPosition;
        looks(world, mast, platform::Mesh::Shape::Turbine, {4, 60, 4}, "Sea/turbine", {1, 1, 1, 1});
    }
    farm.add<game::Eoliene>().eoliana = &turbine;
    Object& platformRig = world.createObject("oilrig");
    platformRig.transform.setPosition({900, 0, -1200});
    platformRig.add<game::ShakeTime>().amount = 0.6f;
    looks(world, platformRig, platform::Mesh::Shape::Rig, {40, 36, 40}, "Sea/rig", {1, 1, 1, 1});
    Object& wreck = world.createObject("floatingwreck");
    wreck.transform.setPosition({-800, 0, 1300});
    wreck.add<game::ShakeUp>().amount = 0.5f;
    looks(world, wreck, platform::Mesh::Shape::Crate, {4, 4, 4}, "Sea/wreck", {1, 1, 1, 1});
}

// Each background boat sails a round of six waypoints in open water, with its lights by the clock.
void backgroundBoats(World& world, const Ocean& ocean, const std::shared_ptr<platform::NavMesh>& water) {
    const Vec3 wps[6] = {{-2000, 0, 1500}, {0, 0, 1800},  {2000, 0, 1500},
                         {2200, 0, -1500}, {0, 0, -1600}, {-2000, 0, -1500}};
    Object& ways = world.createObject("waypoints");
    std::array<Object*, 6> pos{};
    for (size_t k = 0; k < 6; ++k) {
        pos[k] = &kit::child(ways, "pos" + std::to_string(k + 1));
        pos[k]->transform.setPosition(wps[k]);
    }
    int n = 0;
    for (Object* b : ocean.backgroundBoats) {
        if (!b) continue;
        auto& agent = b->add<platform::NavMeshAgent>();
        agent.mesh = water;
        agent.speed = 9;
        Object& lights = kit::child(*b, "lights");
        platform::Mesh look;
        look.shape = platform::Mesh::Shape::Hull;
        look.size = {7, 4, 30};
        look.waterLine = -0.5f;
        lights.transform.localPosition = platform::hullPlaces(look).lamp;
        lights.add<platform::Light>().color = {1, 0.93f, 0.78f, 1};
        kit::child(*b, "boatlights").add<game::DisableLights>().lumina = &lights;
        auto& ab = world.createObject("AutoBoats" + std::to_string(++n)).add<game::AutoBoats>();
        ab.barca = b;
        ab.pos = pos;
    }
}

}  // namespace

void buildOcean1Sea(World& world, Ocean& ocean) {
    Object* hud = ocean.hud ? ocean.hud : &world.createObject("Canvas");
    Object* menus = ocean.menus ? ocean.menus : hud;
    PortParts parts;
    parts.portname = &sea::placeText(kit::label(*hud, "portname", ""), 640, 36, 324, 24, 12, sea::kMuted);
    parts.water = seaNavMesh(blockedWater(ocean));
    Object& radiobutton = radio(world, *hud);
    portScenery(world, ocean, parts);
    welcomeBanner(world, ocean, *hud);
    arrowAndMaps(world, ocean, *hud, *menus, ocean.CanvasObject);
    cameras(world, ocean, *hud);
    pauseMenu(world, *hud, *menus, radiobutton);
    clockAndWeather(world, ocean, *hud);
    ambience(world, *hud, radiobutton);
    scenery(world);
    backgroundBoats(world, ocean, parts.water);
}

platform::Box waterFootprint(const platform::Quat& rotation, const Vec3& at, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 c = rotation.rotate(Vec3{h.x * sx, 0, h.z * sz}) + at;
            lo = {std::min(lo.x, c.x), 0, std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), 0, std::max(hi.z, c.z)};
        }
    return {lo, hi};
}

std::shared_ptr<platform::NavMesh> seaNavigation() { return seaNavMesh(seaLandFootprint()); }

}  // namespace scenes
