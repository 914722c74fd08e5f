// The quest scene: open sea with the player's boat under its ship controller, the five balls
// (tag "mingi"), the hunt's display with the arrow, the distance, the counter and the clock, the
// info panel, the reward panel with its six boxes, the camera button, and the loading screen of
// the way back to the hub.

#include <memory>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "platform/ship.h"
#include "platform/world.h"
#include "sailing/ArrowRight.h"
#include "sailing/CamOrbit.h"
#include "sailing/Engine.h"
#include "sailing/InitControls.h"
#include "sailing/InputHandler.h"
#include "sailing/QuestCollide.h"
#include "sailing/boatHandling.h"
#include "sailing/questRules.h"
#include "sailing/questcamera.h"
#include "sailing/questmanager.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

constexpr float kBallRadius = 8.0f;

platform::Slider& slider(Object& parent, const std::string& name) {
    auto& s = kit::child(parent, name).add<platform::Slider>();
    s.setMinValue(-1);
    s.setMaxValue(1);
    s.setValue(0);
    return s;
}

// The player's boat as the quest sails it: a hull with its body, engine, rudder and the player's
// controls, and the touch of the balls.
Object& boat(World& world, Object& water, Object& hud) {
    const int32_t vaporr = game::keys::get(world.store, game::keys::vaporr);
    Object& model = world.createObject("b" + std::to_string(game::isBoat(vaporr) ? vaporr : 1));
    model.setTag("Player");
    model.transform.setPosition({0, 1.12f, 0});
    auto& look = kit::child(model, "hull").add<platform::Renderer>();
    look.mesh = kit::boatMesh(game::isBoat(vaporr) ? vaporr : 1);
    look.sharedMaterials = kit::hullMaterials(world, game::isBoat(vaporr) ? vaporr : 1);
    const float length = 30, beam = 6.7f, mass = 60.0f * length * length, cruise = 26 / 1.95f;
    auto& body = model.add<platform::Rigidbody>();
    body.mass = mass;
    body.useGravity = false;
    auto& hull = model.add<platform::BoxCollider>();
    hull.size = {beam, 3, length};
    hull.center = {0, -0.5f, 0};

    auto engine = std::make_unique<game::Engine>();
    engine->thrustPosition = {0, -2.5f, -length / 2 + 1};
    engine->maxSpeed = cruise / 0.8f;
    engine->maxThrust = 8.0f * mass;
    auto& sc = model.add<platform::ShipController>();
    sc.waterSurface = &water;
    sc.hydro = game::tuneHull({mass, length, beam, cruise}, *engine);
    Object& rudder = kit::child(model, "rudderblade");
    rudder.transform.localPosition = {0, -2.0f, -length / 2};
    sc.rudders.push_back({&rudder, rudder.transform.localPosition});
    sc.engines.push_back(std::move(engine));
    auto input = std::make_unique<game::InputHandler>();
    input->throttleSlider = &slider(hud, "throttle");

    Object& controls = kit::child(hud, "controls");
    auto& init = controls.add<game::InitControls>();
    for (const char* name : {"rightarrow", "leftarrow"}) {
        Object& arrow = kit::image(world, hud, name, std::string("Images/") + name, false).object();
        auto& latch = arrow.add<game::ArrowRight>();
        auto& pointer = arrow.add<platform::PointerEvents>();
        pointer.onPointerDown.push_back({"ArrowRight.OnPointerDownButton", [&latch] { latch.OnPointerDownButton(); }});
        pointer.onPointerUp.push_back({"ArrowRight.OnPointerUpButton", [&latch] { latch.OnPointerUpButton(); }});
        (std::string(name) == "rightarrow" ? init.rightarrow : init.leftarrow) = &arrow;
    }
    Object& wheel = kit::image(world, hud, "rudder", "Images/wheel", false).object();
    init.rudder = &wheel;
    input->rudderSlider = &slider(wheel, "rudderslider");
    sc.input = std::move(input);

    auto& sursa = kit::child(model, "sursa");
    sursa.add<platform::AudioSource>();
    auto& touch = model.add<game::QuestCollide>();
    touch.took = kit::clip("took", 1.0);
    touch.sursa = &sursa;
    return model;
}

void hunt(World& world, Object& hud, game::questmanager& q) {
    Object& balls = world.createObject("balls");
    Object* game::questmanager::*const fields[] = {&game::questmanager::minge1, &game::questmanager::minge2,
                                                   &game::questmanager::minge3, &game::questmanager::minge4,
                                                   &game::questmanager::minge5};
    platform::Transform* game::questmanager::*const points[] = {&game::questmanager::m1, &game::questmanager::m2,
                                                                &game::questmanager::m3, &game::questmanager::m4,
                                                                &game::questmanager::m5};
    for (int k = 1; k <= game::kQuestBalls; ++k) {
        Object& ball = kit::child(balls, "minge" + std::to_string(k));
        ball.setTag("mingi");
        ball.transform.setPosition(game::ballSlot(k, 0));
        ball.add<platform::SphereCollider>().radius = kBallRadius;
        auto& look = ball.add<platform::Renderer>();
        look.mesh.shape = platform::Mesh::Shape::Ball;
        look.mesh.size = {kBallRadius * 2, kBallRadius * 2, kBallRadius * 2};
        const platform::Color colours[] = {{0.95f, 0.2f, 0.15f, 1}, {0.98f, 0.8f, 0.1f, 1}, {0.2f, 0.75f, 0.3f, 1},
                                           {0.2f, 0.45f, 0.95f, 1}, {0.85f, 0.3f, 0.85f, 1}};
        look.sharedMaterials = {world.resources.addMaterial("Quest/ball" + std::to_string(k), colours[k - 1])};
        q.*fields[k - 1] = &ball;
        q.*points[k - 1] = &ball.transform;  // the arrow and the distance lead to the placed ball
    }

    q.dist = &kit::label(hud, "dist", "-");
    auto& arroww = kit::child(hud, "arroww", false);
    q.arroww = &arroww;
    q.arrow = &kit::image(world, arroww, "arrow", "Images/arrow").object().transform;
    auto& ballquest = kit::child(hud, "ballquest", false);
    q.ballquest = &ballquest;
    q.tballs = &kit::label(ballquest, "tballs", "TOTAL BALLS:");
    q.tballsnr = &kit::label(ballquest, "tballsnr", "0/5");
    q.timp = &kit::label(ballquest, "timp", "ELAPSED TIME:");
    q.timpnr = &kit::label(ballquest, "timpnr", "0h:0m:0s");

    auto& info = kit::child(hud, "questinfo", false);
    q.questinfo = &info;
    q.qtext = &kit::label(info, "qtext", "BALL QUEST\n Follow the path to each ball to win prizes!\nTOTAL BALLS: 5");
    kit::labelButton(info, "confirm", "ok").addHandler("questmanager.ConfirmQuest", [p = &q] { p->ConfirmQuest(); });
    q.click = kit::clip("click", 0.2);
}

void rewards(World& world, Object& hud, game::questmanager& q) {
    auto& panel = kit::child(hud, "rewardpanel", false);
    q.rewardpanel = &panel;
    q.qcompleted = &kit::label(panel, "qcompleted", "QUEST COMPLETED");
    q.rtext = &kit::label(panel, "rtext", "CHOOSE A BOX TO WIN PRIZES:");
    q.not1 = &kit::label(panel, "not1", "");
    q.not2 = &kit::label(panel, "not2", "");
    q.cash1 = &kit::image(world, panel, "cash1", "Images/cash").object();
    q.coins1 = &kit::image(world, panel, "coins1", "Images/coins").object();
    q.cash2 = &kit::image(world, panel, "cash2", "Images/cash").object();
    q.coins2 = &kit::image(world, panel, "coins2", "Images/coins").object();
    void (game::questmanager::*const choose[])() = {
        &game::questmanager::ChooseReward1, &game::questmanager::ChooseReward2, &game::questmanager::ChooseReward3,
        &game::questmanager::ChooseReward4, &game::questmanager::ChooseReward5, &game::questmanager::ChooseReward6};
    for (int n = 1; n <= game::kPrizeBoxes; ++n) {
        const std::string num = std::to_string(n);
        auto& box = kit::spriteButton(world, panel, "but" + num, "Images/box");
        box.addHandler("questmanager.ChooseReward" + num, [p = &q, f = choose[n - 1]] { (p->*f)(); });
        // The icons sit beside the box, so they show once it is opened and its button hidden.
        q.but[size_t(n - 1)] = &box.object();
        q.co[size_t(n - 1)] = &kit::image(world, panel, "co" + num, "Images/coins").object();
        q.ca[size_t(n - 1)] = &kit::image(world, panel, "ca" + num, "Images/cash").object();
    }
    q.takeprize = kit::clip("takeprize", 1.0);
    const kit::LoadingScreen s = kit::loadingScreen(world, hud);
    q.loading = s.loadingpanel;
    q.rudder = s.rudder;
}

void cameras(World& world, Object& hud, Object& cam1) {
    auto& cam2 = world.createObject("cam2");
    cam2.add<platform::Camera>();
    // Both views follow the boat: astern and above it, and high over it.
    auto& chase = cam1.add<game::CamOrbit>();
    chase.followPlayer = true;
    chase.offsetPosition = {0, 12, -45};
    auto& high = cam2.add<game::CamOrbit>();
    high.followPlayer = true;
    high.offsetPosition = {0, 70, -90};
    cam2.setActive(false);
    auto& button = kit::spriteButton(world, hud, "changecamera", "Images/camera");
    button.object().add<platform::AudioSource>();
    auto& c = button.object().add<game::questcamera>();
    c.cam1 = &cam1;
    c.cam2 = &cam2;
    c.click = kit::clip("click", 0.2);
    button.addHandler("questcamera.ChangeCamera", [&c] { c.ChangeCamera(); });
}

}  // namespace

void buildQuest(World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::sceneSettings(world);

    auto& water = world.createObject("water");
    auto& sea = water.add<platform::Renderer>();
    sea.mesh.shape = platform::Mesh::Shape::Sea;
    sea.sharedMaterials = {world.resources.addMaterial("Sea/water", {0.02f, 0.17f, 0.27f, 1})};
    auto& hud = world.createObject("Canvas");
    hud.add<platform::Canvas>();
    boat(world, water, hud);
    auto& manager = world.createObject("questmanager");
    manager.add<platform::AudioSource>();
    auto& q = manager.add<game::questmanager>();
    hunt(world, hud, q);
    rewards(world, hud, q);
    cameras(world, hud, camera);
    buildQuestServices(world);
}

}  // namespace scenes
