// The quest scene: open sea with the player's boat under its ship controller, the five balls
// (tag "mingi"), the hunt's display with the arrow, the distance, the counter and the clock, the
// info panel, the reward panel with its six boxes, the camera button, and the loading screen of
// the way back to the hub.

#include <array>
#include <string>

#include "common/numbers.h"
#include "platform/sim/physics.h"
#include "platform/core/pointer.h"
#include "platform/core/world.h"
#include "sailing/boat/ArrowRight.h"
#include "sailing/cameras/CamOrbit.h"
#include "sailing/voyage/InitControls.h"
#include "sailing/boat/InputHandler.h"
#include "sailing/quest/QuestCollide.h"
#include "sailing/quest/questRules.h"
#include "sailing/quest/questcamera.h"
#include "sailing/quest/questmanager.h"
#include "scenes/boatBuilder.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/seaLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;
using sea::Align;

constexpr float kBallRadius = 8.0f;

// The player's boats as the quest sails them, built and dressed as at sea (the builder shows the
// one taken to sea): each with its hull, body, engine and rudder at its own figures, the player's
// controls, and the touch of the balls.
void fitBoats(World& world, const std::array<Object*, game::kBoatCount>& boats, Object& water, Object& hud) {
    // The sea's controls in the sea's places: the throttle under the right thumb, the arrows or the
    // wheel under the left.
    platform::Slider& throttle = kit::controlSlider(hud, "throttle");
    kit::place(throttle, 880, 644, 380, 56);

    Object& controls = kit::child(hud, "controls");
    auto& init = controls.add<game::InitControls>();
    for (const char* name : {"rightarrow", "leftarrow"}) {
        Object& arrow = kit::image(world, hud, name, std::string("Images/") + name, false).object();
        kit::place(arrow, std::string(name) == "rightarrow" ? 188 : 24, 556, 148, 148);
        auto& latch = arrow.add<game::ArrowRight>();
        auto& pointer = arrow.add<platform::PointerEvents>();
        pointer.onPointerDown.push_back({"ArrowRight.OnPointerDownButton", [&latch] { latch.OnPointerDownButton(); }});
        pointer.onPointerUp.push_back({"ArrowRight.OnPointerUpButton", [&latch] { latch.OnPointerUpButton(); }});
        (std::string(name) == "rightarrow" ? init.rightarrow : init.leftarrow) = &arrow;
    }
    Object& wheel = kit::place(kit::image(world, hud, "rudder", "Images/wheel", false), 76, 460, 150, 150);
    init.rudder = &wheel;
    platform::Slider& steer = kit::controlSlider(wheel, "rudderslider");
    kit::place(steer, -44, 168, 238, 40);  // under the wheel

    for (int n = 1; n <= game::kBoatCount; ++n) {
        Object& model = *boats[size_t(n - 1)];
        const BoatHandling fit = fitHull(model, n, water);
        fit.input.throttleSlider = &throttle;
        fit.input.rudderSlider = &steer;
        auto& sursa = kit::child(model, "sursa");
        sursa.add<platform::AudioSource>();
        auto& touch = model.add<game::QuestCollide>();
        touch.took = kit::clip("took", 1.0);
        touch.sursa = &sursa;
    }
}

// The hunt's count and clock on the top bar, the arrow and the distance beside them, the
// info panel a dialog that holds play until confirmed.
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
        const platform::Color colours[] = {{0.95f, 0.2f, 0.15f, 1},
                                           {0.98f, 0.8f, 0.1f, 1},
                                           {0.2f, 0.75f, 0.3f, 1},
                                           {0.2f, 0.45f, 0.95f, 1},
                                           {0.85f, 0.3f, 0.85f, 1}};
        look.sharedMaterials = {world.resources.addMaterial("Quest/ball" + std::to_string(k), colours[k - 1])};
        q.*fields[k - 1] = &ball;
        q.*points[k - 1] = &ball.transform;  // the arrow and the distance lead to the placed ball
    }

    q.dist = &sea::placeText(kit::label(hud, "dist", "-"), 712, 8, 180, 48, 20, sea::kTitle, Align::Left);
    auto& arroww = kit::place(kit::child(hud, "arroww", false), 656, 8, 48, 48);
    q.arroww = &arroww;
    q.arrow = &kit::place(kit::image(world, arroww, "arrow", "Images/arrow"), 0, 0, 48, 48).transform;
    auto& ballquest = kit::place(kit::child(hud, "ballquest", false), 16, 0, 620, 64);
    q.ballquest = &ballquest;
    q.tballs =
        &sea::placeText(kit::label(ballquest, "tballs", "TOTAL BALLS:"), 0, 6, 170, 52, 14, sea::kMuted, Align::Right);
    q.tballsnr =
        &sea::placeText(kit::label(ballquest, "tballsnr", "0/5"), 178, 6, 80, 52, 20, sea::kTitle, Align::Left);
    q.timp =
        &sea::placeText(kit::label(ballquest, "timp", "ELAPSED TIME:"), 262, 6, 180, 52, 14, sea::kMuted, Align::Right);
    q.timpnr =
        &sea::placeText(kit::label(ballquest, "timpnr", "0h:0m:0s"), 450, 6, 170, 52, 18, sea::kWhite, Align::Left);

    auto& info = kit::child(hud, "questinfo", false);
    const sea::Dialog d = sea::dialog(info, 340, 170, 600, 330);
    q.questinfo = &info;
    q.qtext =
        &d.text(kit::label(info, "qtext", "BALL QUEST\n Follow the path to each ball to win prizes!\nTOTAL BALLS: 5"),
                24, 20, 552, 196, 18);
    auto& confirm = kit::captionButton(info, "confirm", {.size = 18, .word = game::Word::Ok}, d.box(220, 240, 160, 60));
    confirm.addHandler("questmanager.ConfirmQuest", [p = &q] { p->ConfirmQuest(); });
    q.click = kit::clip("click", 0.2);
}

// The reward panel, a dialog: the six boxes in a row, each opened box showing its prize where it
// stood, and the two prizes won under them, each its icon and amount.
void rewards(World& world, Object& hud, game::questmanager& q) {
    auto& panel = kit::child(hud, "rewardpanel", false);
    const sea::Dialog d = sea::dialog(panel, 190, 110, 900, 420);
    q.rewardpanel = &panel;
    q.qcompleted = &d.text(kit::label(panel, "qcompleted", "QUEST COMPLETED"), 20, 14, 860, 56, 28, sea::kTitle);
    q.rtext = &d.text(kit::label(panel, "rtext", "CHOOSE A BOX TO WIN PRIZES:"), 20, 72, 860, 40, 18);
    q.not1 = &d.text(kit::label(panel, "not1", ""), 232, 300, 220, 64, 22, sea::kWhite, Align::Left);
    q.not2 = &d.text(kit::label(panel, "not2", ""), 572, 300, 220, 64, 22, sea::kWhite, Align::Left);
    q.cash1 = &d.at(kit::image(world, panel, "cash1", "Images/cash"), 160, 300, 64, 64);
    q.coins1 = &d.at(kit::image(world, panel, "coins1", "Images/coins"), 160, 300, 64, 64);
    q.cash2 = &d.at(kit::image(world, panel, "cash2", "Images/cash"), 500, 300, 64, 64);
    q.coins2 = &d.at(kit::image(world, panel, "coins2", "Images/coins"), 500, 300, 64, 64);
    void (game::questmanager::*const choose[])() = {
        &game::questmanager::ChooseReward1, &game::questmanager::ChooseReward2, &game::questmanager::ChooseReward3,
        &game::questmanager::ChooseReward4, &game::questmanager::ChooseReward5, &game::questmanager::ChooseReward6};
    for (int n = 1; n <= game::kPrizeBoxes; ++n) {
        const std::string num = std::to_string(n);
        const float x = 40 + float(n - 1) * 140;
        auto& box = kit::spriteButton(world, panel, "but" + num, "Images/box");
        d.at(box, x, 134, 120, 120);
        box.addHandler("questmanager.ChooseReward" + num, [p = &q, f = choose[n - 1]] { (p->*f)(); });
        // The icons sit beside the box, so they show once it is opened and its button hidden.
        q.but[size_t(n - 1)] = &box.object();
        q.co[size_t(n - 1)] = &d.at(kit::image(world, panel, "co" + num, "Images/coins"), x + 20, 154, 80, 80);
        q.ca[size_t(n - 1)] = &d.at(kit::image(world, panel, "ca" + num, "Images/cash"), x + 20, 154, 80, 80);
    }
    q.takeprize = kit::clip("takeprize", 1.0);
    const kit::LoadingScreen s = kit::loadingScreen(world, hud);
    // The way back to the hub shows this screen by switching it on: open, and off until then.
    s.loadingpanel->get<platform::Animator>()->setBool("open", true);
    s.loadingpanel->setActive(false);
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
    kit::place(button, 1204, 8, 64, 48);
    button.object().add<platform::AudioSource>();
    auto& c = button.object().add<game::questcamera>();
    c.cam1 = &cam1;
    c.cam2 = &cam2;
    c.click = kit::clip("click", 0.2);
    button.addHandler("questcamera.ChangeCamera", [&c] { c.ChangeCamera(); });
}

}  // namespace

void buildQuest(World& world) {
    // The boats first in scene order, so the builder shows the boat in use before anything wakes.
    const auto boats = buildBoats(world);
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
    sea::card(kit::child(hud, "topbar"), sea::kBar, 0, 0, 1280, 64);
    fitBoats(world, boats, water, hud);
    auto& manager = world.createObject("questmanager");
    manager.add<platform::AudioSource>();
    auto& q = manager.add<game::questmanager>();
    hunt(world, hud, q);
    rewards(world, hud, q);
    cameras(world, hud, camera);
    buildQuestServices(world);
    sea::letterPictures(world);
}

}  // namespace scenes
