/*
 * Checks the camera controls, the minimap, the destination arrow and the full-screen map. Touch
 * tests play the part of the device: they set finger positions, run a frame, then age the touches
 * so that each delta covers one frame. The other tests press buttons by calling methods directly
 * and read back which children are shown. Choices such as the boat group, the destination and the
 * sound setting reach the components through stored keys set on the rig.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "sailing/cameras/CSelector.h"
#include "sailing/cameras/CamCulling.h"
#include "sailing/cameras/CameraCMove.h"
#include "sailing/cameras/CameraMan.h"
#include "sailing/cameras/CameraMovee1.h"
#include "sailing/cameras/ChangeCamera.h"
#include "sailing/cameras/ChangerCamera.h"
#include "sailing/sea/Helper.h"
#include "sailing/sea/MapManager.h"
#include "sailing/cameras/Others.h"
#include "sailing/cameras/cameraKit.h"
#include "sailing/sea/minimap.h"
#include "support/gameRig.h"

using platform::Touch;
using platform::Vec3;
using testrig::kFrame;

TEST(Cameras, ClampAngleWrapsOnceThenClamps) {
    // One turn is added or removed before the limits apply: 400 becomes 40 and -400 becomes -40,
    // both inside the range.
    EXPECT_EQ(game::ClampAngle(400, -90, 140), 40);
    EXPECT_EQ(game::ClampAngle(-400, -90, 140), -40);
    EXPECT_EQ(game::ClampAngle(5, 10, 80), 10);
    EXPECT_EQ(game::ClampAngle(85, 10, 80), 80);
    // The short way from 350 to 10 is 20 degrees forward, so halfway is 360. The result is not
    // folded back to 0, and a plain average would give 180.
    EXPECT_NEAR(game::lerpAngle(350, 10, 0.5f), 360, 1e-4);
}

TEST(Cameras, OrbitCameraNeedsTenFramesClampsAndPinches) {
    testrig::Rig rig;
    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    auto& cam = rig.world.createObject("cam");
    cam.add<platform::Camera>();
    auto& c = cam.add<game::CameraMovee1>();
    c.pinchSpeed = 1;
    rig.world.run(0.4);
    ASSERT_EQ(c.target, &boat);
    EXPECT_EQ(c.x, -15);
    auto& in = rig.world.input;
    // Plays one whole gesture: the touch-down counts as frame 1, then come frames - 1 moves of the
    // same size.
    auto drag = [&](int frames, float dx, float dy) {
        in.setTouch(0, Touch::Phase::Began, 500, 300);
        rig.world.frame(kFrame);
        in.ageTouches();
        for (int k = 1; k < frames; ++k) {
            const Touch& t = in.touches()[0];
            in.setTouch(0, Touch::Phase::Moved, t.x + dx, t.y + dy);
            rig.world.frame(kFrame);
            in.ageTouches();
        }
        // The finger lifts far from where it was held, yet the angles expected below count held
        // frames only, so the lifting frame must not turn the camera.
        in.setTouch(0, Touch::Phase::Ended, 0, 0);
        rig.world.frame(kFrame);
        in.ageTouches();
        // One more frame runs with no finger down, which separates this gesture from the next.
        rig.world.frame(kFrame);
    };
    drag(9, 10, 0);  // a short drag never moves it
    EXPECT_EQ(c.x, -15);
    drag(11, 1, 0);  // frames 10 and 11 count
    // Each counted frame adds 1 * 175 * 0.02 = 3.5 degrees, so two of them take -15 to -8.
    EXPECT_NEAR(c.x, -15 + 2 * 175 * 0.02f, 1e-3);
    // Here 31 frames count at 10.5 degrees each, far more than the 148 needed to reach the upper
    // limit of 140. The upward pitch likewise ends at its own limit, 80.
    drag(40, 3, -3);
    EXPECT_EQ(c.x, 140);
    EXPECT_EQ(c.y, 80);
    rig.set(game::keys::customize, 1);
    drag(40, -3, 3);
    EXPECT_EQ(c.x, 140);  // ignored while customising
    rig.set(game::keys::customize, 0);
    in.pointerOverUI = true;
    drag(40, -3, 3);
    EXPECT_EQ(c.x, 140);
    in.pointerOverUI = false;

    c.OnValueChanged(0.5f);
    EXPECT_EQ(c.distance, 18);
    // Spread by 10 a frame for 20 frames after 10 held: the first moving frame only starts the pinch.
    in.setTouch(0, Touch::Phase::Began, 400, 300);
    in.setTouch(1, Touch::Phase::Began, 600, 300);
    for (int k = 0; k < 10; ++k) {
        rig.world.frame(kFrame);
        in.ageTouches();
    }
    for (int k = 0; k < 20; ++k) {
        in.setTouch(0, Touch::Phase::Moved, in.touches()[0].x - 5, 300);
        in.setTouch(1, Touch::Phase::Moved, in.touches()[1].x + 5, 300);
        rig.world.frame(kFrame);
        in.ageTouches();
    }
    // The fingers part by 10 a frame and each counted frame adds 10 / 10 = 1, so 19 of them take
    // 18 to 37. Spreading moves the camera away.
    EXPECT_NEAR(c.distance, 18 + 19 * 10 / 10.0f, 1e-3);
    c.pinchSpeed = 3;
    // The fingers close from 400 apart to 50, so they never cross. At triple speed that is more
    // than enough to reach the minimum distance.
    for (int k = 0; k < 35; ++k) {
        in.setTouch(0, Touch::Phase::Moved, in.touches()[0].x + 5, 300);
        in.setTouch(1, Touch::Phase::Moved, in.touches()[1].x - 5, 300);
        rig.world.frame(kFrame);
        in.ageTouches();
    }
    EXPECT_EQ(c.distance, game::CameraMovee1::kMinDistance);  // never through the boat
    // The camera sits behind the boat by its distance, turned by y as pitch and x as yaw, so this
    // recomputes where it should have settled.
    const Vec3 goal = platform::Quat::euler(c.y, c.x, 0).rotate({0, 0, -c.distance}) + boat.transform.position();
    EXPECT_NEAR(Vec3::distance(cam.transform.position(), goal), 0, 1e-3);
}

TEST(Cameras, SevenCamerasCycleBackToTheFirst) {
    testrig::Rig rig;
    std::array<platform::Object*, 7> cams{};
    // Nothing links these objects to the changer except their names, cam1 to cam7, so renaming
    // them breaks the test.
    for (size_t k = 0; k < 7; ++k) cams[k] = &rig.world.createObject("cam" + std::to_string(k + 1));
    auto& c = rig.world.createObject("changer").add<game::ChangeCamera>();
    c.nrcamera = &rig.world.createObject("nr").add<platform::Text>();
    rig.world.frame(kFrame);
    EXPECT_EQ(testrig::shownIndex(cams), 0);
    EXPECT_EQ(c.nrcamera->text, "1");
    for (int k = 2; k <= 7; ++k) {
        c.ChangeCam();
        // The label counts from 1 while shownIndex counts from 0, hence k - 1.
        EXPECT_EQ(testrig::shownIndex(cams), k - 1);
        EXPECT_EQ(c.nrcamera->text, std::to_string(k));
    }
    c.ChangeCam();
    EXPECT_EQ(testrig::shownIndex(cams), 0);
    EXPECT_EQ(c.nrcamera->text, "1");
}

TEST(Cameras, GroupStepsAreBoundedByTheGroupsOwnChildren) {
    testrig::Rig rig;
    // The value counts from 1, so 4 selects v[3], the group checked below.
    rig.set(game::keys::vapor, 4);
    auto& selector = rig.world.createObject("cameras");
    selector.add<game::CSelector>();
    // Five rows against three cameras per group: the differing counts reveal which one the steps
    // wrap on.
    for (int k = 0; k < 5; ++k) selector.addChild("row" + std::to_string(k));
    auto& changer = rig.world.createObject("changer").add<game::ChangerCamera>();
    changer.number = &rig.world.createObject("number").add<platform::Text>();
    for (size_t g = 0; g < 14; ++g) {
        changer.v[g] = &rig.world.createObject("v" + std::to_string(g + 1));
        for (int k = 0; k < 3; ++k) changer.v[g]->addChild("c" + std::to_string(k)).setActive(k == 0);
    }
    rig.world.frame(kFrame);
    EXPECT_EQ(game::CSelector::x, 5);
    EXPECT_EQ(testrig::shownChildren(selector), "0");
    std::string numbers;
    for (int k = 0; k < 5; ++k) {
        changer.ChangeCamera();
        numbers += changer.number->text;
        // The string holds one digit for each shown child, so a length of 1 means that exactly one
        // camera is on.
        EXPECT_EQ(testrig::shownChildren(*changer.v[3]).size(), 1u);
    }
    EXPECT_EQ(numbers, "23123");  // three cameras in the group, whatever the selector counts
    EXPECT_EQ(testrig::shownChildren(*changer.v[0]), "0");  // other groups untouched
    rig.set(game::keys::vapor, 0);
    changer.ChangeCamera();  // no group: only the click
    EXPECT_EQ(changer.number->text, "3");

    auto& man = rig.world.createObject("man");
    for (int k = 0; k < 2; ++k) man.addChild("m" + std::to_string(k)).setActive(k == 0);
    auto& cm = man.add<game::CameraMan>();
    rig.world.frame(kFrame);
    // Two steps through two children come back to the first, with int2 at 1 again.
    cm.ChangeCamera();
    cm.ChangeCamera();
    EXPECT_EQ(testrig::shownChildren(man), "0");
    EXPECT_EQ(cm.int2, 1);
}

TEST(Cameras, ViewsCullingAndMinimap) {
    testrig::Rig rig;
    auto& cam = rig.world.createObject("views");
    auto& mv = cam.add<game::CameraCMove>();
    mv.transitionSpeed = 100;  // reaches each view in a frame
    for (int k = 0; k < 8; ++k) {
        mv.views.push_back(&rig.world.createObject("view" + std::to_string(k)));
        mv.views.back()->transform.setPosition({float(k) * 10, 5, 0});
    }
    rig.world.frame(kFrame);
    // Eight steps over eight views return to view 0. The views stand 10 apart, so being one step
    // off would show clearly in the position.
    for (int k = 0; k < 8; ++k) mv.ChangeCam();
    rig.world.frame(kFrame);
    EXPECT_EQ(mv.camid, 0);
    EXPECT_NEAR(cam.transform.position().x, 0, 1e-4);

    auto& culled = rig.world.createObject("culled");
    auto& camera = culled.add<platform::Camera>();
    // Filling with 3 first makes the later 0 on layer 9 proof that the value was overwritten
    // rather than left at a default.
    camera.layerCullDistances.fill(3);
    culled.add<game::Others>();
    auto& cc = rig.world.createObject("cc");
    auto& camera2 = cc.add<platform::Camera>();
    // The distance is set before the first frame runs, and the camera shows it after that frame.
    cc.add<game::CamCulling>().distances[4] = 250;
    rig.world.frame(kFrame);
    EXPECT_EQ(camera.layerCullDistances[10], 15);
    EXPECT_EQ(camera.layerCullDistances[9], 0);
    EXPECT_EQ(camera2.layerCullDistances[4], 250);

    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    boat.transform.setPosition({100, 0, -40});
    boat.transform.setEulerAngles({0, 30, 0});
    auto& mm = rig.world.createObject("minimap");
    mm.transform.setPosition({0, 300, 0});
    auto& mcam = mm.add<platform::Camera>();
    auto& m = mm.add<game::minimap>();
    rig.world.frame(kFrame);
    EXPECT_EQ(m.cameraselected, 2);
    EXPECT_EQ(mcam.orthographicSize, 500);
    // The minimap takes x and z from the boat but keeps its own height of 300.
    EXPECT_EQ(mm.transform.position(), (Vec3{100, 300, -40}));
    // Looking straight down with the boat's heading at the top of the view.
    EXPECT_NEAR(mm.transform.forward().y, -1, 1e-4);
    EXPECT_NEAR(Vec3::distance(mm.transform.up(), boat.transform.forward()), 0, 1e-4);
    m.ZoomIn();
    EXPECT_EQ(mcam.orthographicSize, 500);
    // Two steps in from level 2 stop at 1, and five steps out from there stop at 4.
    m.ZoomIn();
    EXPECT_EQ(m.cameraselected, 1);
    for (int k = 0; k < 5; ++k) m.ZoomOut();
    EXPECT_EQ(m.cameraselected, 4);
    EXPECT_EQ(mcam.orthographicSize, 800);
}

TEST(Maps, ArrowPointsAtTheDestinationAndTheMapShowsItsMarker) {
    // Straight ahead is 180; targets to the right give more and targets to the left give less.
    EXPECT_NEAR(game::arrowAngles({0, 0, 10}).z, 180, 1e-4);
    EXPECT_GT(game::arrowAngles({10, 0, 10}).z, 180);
    EXPECT_LT(game::arrowAngles({-10, 0, 10}).z, 180);

    testrig::Rig rig;
    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    auto& h = rig.world.createObject("helper").add<game::Helper>();
    h.arroww = &rig.world.createObject("arroww");
    h.arrow = &h.arroww->addChild("arrow");
    for (size_t k = 0; k < 15; ++k) {
        h.d[k] = &rig.world.createObject("d" + std::to_string(k + 1));
        // Only d[8], the ninth destination, lies to the right. At 100 across and 100 ahead its
        // bearing is 45, so the arrow reads 180 + 45 = 225, while any other destination would give
        // 135.
        h.d[k]->transform.setPosition({k == 8 ? 100.0f : -100.0f, 0, 100});
    }
    rig.world.run(0.15);
    EXPECT_FALSE(h.arroww->activeSelf());
    rig.set(game::keys::cursa, 9);
    rig.world.run(0.1);
    EXPECT_TRUE(h.arroww->activeSelf());
    EXPECT_NEAR(h.arrow->transform.localEulerAngles().z, 225, 0.05);

    auto& mapObj = rig.world.createObject("map");
    auto& canvas = rig.world.createObject("hud").add<platform::Canvas>();
    auto& map = mapObj.add<game::MapManager>();
    map.CanvasObject = &canvas;
    map.bigmap = &testrig::hidden(rig.world, "bigmap");
    map.backbutton = &testrig::hidden(rig.world, "backbutton");
    for (auto*& m : map.markers) m = &testrig::hidden(rig.world, "marker");
    rig.set(game::keys::language, 4);
    map.t[3] = &rig.world.createObject("t5").add<platform::Text>();
    rig.world.frame(kFrame);
    EXPECT_EQ(map.t[3]->text, "- Destinatia cursei");
    // The value 0 matches no marker, so the map opens with none shown.
    for (int cursa : {0, 1, 2, 3, 9, 15}) {
        rig.set(game::keys::cursa, cursa);
        map.ShowMap();
        // Both opening and closing are called twice, because a repeated press must leave the same
        // state as a single one.
        map.ShowMap();
        EXPECT_EQ(rig.world.time.timeScale, 0);
        EXPECT_EQ(rig.world.audio.volume, 0.1f);
        EXPECT_FALSE(canvas.enabled());
        for (int p = 1; p <= 15; ++p) EXPECT_EQ(map.markers[size_t(p - 1)]->activeSelf(), p == cursa) << cursa;
        // The arrow's angle is noted while time is stopped; half a second of frames must not turn
        // it, even though the destination has changed.
        const float z = h.arrow->transform.localEulerAngles().z;
        rig.world.run(0.5);
        EXPECT_EQ(h.arrow->transform.localEulerAngles().z, z);  // frozen
        map.HideMap();
        map.HideMap();
        EXPECT_TRUE(canvas.enabled());
        EXPECT_EQ(rig.world.time.timeScale, 1);
        EXPECT_FALSE(map.bigmap->activeSelf());
        for (auto* m : map.markers) EXPECT_FALSE(m->activeSelf());
    }
    // Closing gives back the sound setting's volume: a muted game stays muted.
    for (auto [sounds, before, after] : {std::tuple{1, 0.0f, 0.0f}, {0, 0.0f, 1.0f}, {7, 0.4f, 0.4f}}) {
        rig.set(game::keys::sounds, sounds);
        rig.world.audio.volume = before;
        map.ShowMap();
        map.HideMap();
        EXPECT_EQ(rig.world.audio.volume, after) << "sounds " << sounds;
    }
}
