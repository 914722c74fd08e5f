/*
 * Checks the sailing tutorial by loading a small ocean scene and playing it in scripted time. The
 * rig writes the stored keys before it loads the scene, so the tutorial starts from them. A test
 * then presses the panels' buttons as plain method calls, runs the world for some seconds, and
 * reads back the panels, the time scale, the volume, the HUD and the keys. The walk is a chain in
 * which closing one panel opens the way to the next, so the closing calls have to come in that
 * order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/keys.h"
#include "sailing/voyage/InitTutorial.h"
#include "support/gameRig.h"

using namespace game;
using platform::Object;

namespace {

struct TutorialRig : testrig::Rig {
    InitTutorial* t = nullptr;
    Object* boat = nullptr;
    platform::Canvas* hud = nullptr;
    platform::AudioSource* source = nullptr;

    explicit TutorialRig(int tutorial = 0, int language = 1) {
        set(keys::tutorial, tutorial);
        set(keys::language, language);
        // The builder captures this and fills the rig's pointers when the scene loads, so the rig
        // must stay where it is and outlive its world's use of the scene.
        world.scenes.add(3, "Ocean1", [this](platform::World& w) { build(w); });
        world.scenes.loadScene("Ocean1");
        world.frame(testrig::kFrame);
        world.frame(testrig::kFrame);
    }
    void build(platform::World& w) {
        boat = &w.createObject("b1");
        boat->setTag("Player");
        // A position away from the origin lets a test tell a boat that was left alone from one
        // that was parked.
        boat->transform.setPosition({7, 0, 7});
        Object& canvas = w.createObject("Canvas");
        hud = &canvas.add<platform::Canvas>();
        Object& o = w.createObject("InitTutorial");
        source = &o.add<platform::AudioSource>();
        t = &o.add<InitTutorial>();
        t->CanvasObject = hud;
        t->click = testrig::shortClip("click");
        t->choosecontrol = &testrig::animated(w, "choosecontrol");
        t->choosecontrol->setActive(false);
        t->hand = &testrig::animated(w, "hand");
        for (auto [field, name] : {std::pair{&t->throtletut, "throtletut"}, {&t->info2, "info2"},
                                   {&t->navpanel, "navpanel"}, {&t->doublepanel, "doublepanel"},
                                   {&t->areapanel, "areapanel"}})
            *field = &testrig::hidden(w, name);
        t->rudder = &w.createObject("rudder");
        t->rightarrow = &w.createObject("rightarrow");
        t->leftarrow = &w.createObject("leftarrow");
        t->buttonspeed = &w.createObject("buttonspeed");
        // Starts grey and half transparent, so the later check for opaque white proves that the
        // boost step lit the button.
        t->buttonspeed->add<platform::Image>().color = {0.4f, 0.4f, 0.4f, 0.5f};
        // Every text starts as "scene". A text that still reads so was not touched by the language
        // step, which is how the tests recognise a language without a table.
        for (auto field : {&InitTutorial::control, &InitTutorial::throtle, &InitTutorial::cursewelcome,
                           &InitTutorial::cursainfo, &InitTutorial::navtext, &InitTutorial::navinfo,
                           &InitTutorial::dirtext, &InitTutorial::postext, &InitTutorial::doubletext,
                           &InitTutorial::parktext, &InitTutorial::parkinfo}) {
            auto& text = w.createObject("text").add<platform::Text>();
            text.text = "scene";
            t->*field = &text;
        }
    }
    double scale() const { return world.time.timeScale; }
    float volume() const { return world.audio.volume; }
};

TEST(Tutorial, DoesNothingOnceDone) {
    // A tutorial key of 1 means done: no panel, no muting, no text change. Touch() is called as
    // well, because a button call that ignored the closed panel would open the throttle hint.
    TutorialRig r(1);
    EXPECT_FALSE(r.t->choosecontrol->activeSelf());
    EXPECT_TRUE(r.hud->enabled());
    EXPECT_EQ(r.t->control->text, "scene");
    EXPECT_FLOAT_EQ(r.volume(), 1.0f);
    r.t->Touch();
    EXPECT_FALSE(r.t->throtletut->activeSelf()) << "its buttons act only while their panel is up";
}

TEST(Tutorial, TextsByLanguage) {
    // Languages 0 and 9 lie just outside the range 1 to 8 and leave the scene's texts alone. The
    // temporary rig lives until the end of the full expression, so the text is still there while
    // it is compared.
    EXPECT_EQ(TutorialRig(0, 0).t->navtext->text, "scene");
    EXPECT_EQ(TutorialRig(0, 9).t->navtext->text, "scene");
    EXPECT_EQ(TutorialRig(0, 1).t->parkinfo->text, "lets skip this job! \n park the ship in the designated area.");
    EXPECT_EQ(TutorialRig(0, 4).t->navtext->text, "radar");
    EXPECT_EQ(TutorialRig(0, 8).t->doubletext->text,
              "naviguons plus vite pour terminer le tutoriel!\n Appuyez sur ce bouton pour une vitesse double:");
    for (int l = 1; l <= 8; ++l) EXPECT_NE(tutorialTexts(l), nullptr) << l;
}

TEST(Tutorial, ControlChoices) {
    struct Case {
        void (InitTutorial::*press)();
        int controltype;
        bool arrows, wheel;
    };
    // Touch stores 0 and shows both arrows, Rudder stores 1 and shows the wheel, and Clatinare
    // stores 2 and shows neither.
    for (const Case& c : {Case{&InitTutorial::Touch, 0, true, false}, Case{&InitTutorial::Rudder, 1, false, true},
                          Case{&InitTutorial::Clatinare, 2, false, false}}) {
        SCOPED_TRACE(c.controltype);
        TutorialRig r;
        // 7 is none of the three results, so even the 0 stored by Touch must come from the press
        // and not from an unset key.
        r.set(keys::controltype, 7);
        EXPECT_TRUE(r.t->choosecontrol->activeSelf());
        EXPECT_TRUE(platform::isOpen(r.t->choosecontrol));
        EXPECT_FALSE(r.hud->enabled());
        EXPECT_FLOAT_EQ(r.volume(), 0.0f);
        (r.t->*c.press)();
        EXPECT_EQ(r.get(keys::controltype), c.controltype);
        EXPECT_EQ(r.t->rightarrow->activeSelf(), c.arrows);
        EXPECT_EQ(r.t->leftarrow->activeSelf(), c.arrows);
        EXPECT_EQ(r.t->rudder->activeSelf(), c.wheel);
        EXPECT_FALSE(r.t->choosecontrol->activeSelf());
        EXPECT_TRUE(r.t->throtletut->activeSelf());
        EXPECT_TRUE(platform::isOpen(r.t->hand));
        EXPECT_TRUE(r.hud->enabled());
        EXPECT_FLOAT_EQ(r.volume(), 0.0f) << "the volume stays down over the throttle hint";
    }
}

TEST(Tutorial, TheWholeWalkToTheParkingPose) {
    TutorialRig r;
    r.t->Touch();
    r.t->HideHand();
    // The second call checks that closing the hint twice does no harm: the volume is still 1 and
    // the welcome panel still comes on its single 4 s schedule.
    r.t->HideHand();
    EXPECT_FLOAT_EQ(r.volume(), 1.0f);
    EXPECT_FALSE(platform::isOpen(r.t->hand));
    // The waits are tested in pairs around the due time: 3.9 s is too early for a 4 s wait, and
    // 0.2 s more brings the total to 4.1 s.
    r.world.run(3.9);
    EXPECT_FALSE(r.t->info2->activeSelf());
    r.world.run(0.2);
    EXPECT_TRUE(r.t->info2->activeSelf());
    EXPECT_EQ(r.scale(), 0.0);
    EXPECT_FALSE(r.hud->enabled());

    EXPECT_EQ(r.get(keys::stopfinish), 1) << "the board waits for the welcome panel";
    r.t->HideCursaInfo();
    EXPECT_EQ(r.scale(), 1.0);
    EXPECT_TRUE(r.hud->enabled());
    EXPECT_EQ(r.get(keys::stopfinish), 0);
    r.world.run(5.0);  // no contract yet
    EXPECT_FALSE(r.t->navpanel->activeSelf());
    // The navigation panel depends on a destination being stored, not on elapsed time alone. The 5
    // s before this line showed nothing, and now about one second is enough.
    r.set(keys::cursa, port::Porto);
    r.world.run(1.05);
    EXPECT_TRUE(r.t->navpanel->activeSelf());
    // The panels freeze the game with different scales: exactly 0 here and there, a tiny positive
    // value for the navigation and area panels. The comparison is exact, so changing one of those
    // constants fails the test.
    EXPECT_EQ(r.scale(), 0.000001);
    EXPECT_FALSE(r.hud->enabled());

    r.world.run(5.0);  // frozen: the boost stays away
    r.t->HideNavigation();
    EXPECT_EQ(r.scale(), 1.0);
    // The 15 s count from the closing of the navigation panel: the 5 s spent frozen before it must
    // not shorten them.
    r.world.run(14.9);
    EXPECT_FALSE(r.t->doublepanel->activeSelf());
    r.world.run(0.2);
    EXPECT_TRUE(r.t->doublepanel->activeSelf());
    EXPECT_EQ(r.get(keys::speedboost), 1);
    EXPECT_EQ(r.get(keys::tutorialtry), 1);
    EXPECT_EQ(r.t->buttonspeed->get<platform::Image>()->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(r.scale(), 0.0);

    r.t->HideSpeed();
    r.world.run(19.9);
    EXPECT_FALSE(r.t->areapanel->activeSelf());
    r.world.run(0.2);
    EXPECT_TRUE(r.t->areapanel->activeSelf());
    // The boat is moved when the area panel opens, before the freeze. Time still runs at scale 1
    // here, and stops only about 3 s later.
    EXPECT_EQ(r.boat->transform.position(), parkingPose(port::Porto)->position);
    // Porto's own pose lies off its load point: the boat parks on the load point, facing out.
    EXPECT_NEAR(r.boat->transform.eulerAngles().y, game::portInfo(port::Porto)->dock.euler.y, 1e-3);
    EXPECT_FLOAT_EQ(r.volume(), 0.1f);
    EXPECT_EQ(r.scale(), 1.0);
    r.world.run(3.1);
    EXPECT_EQ(r.scale(), 0.0000001);
    r.t->HideArea();
    EXPECT_EQ(r.scale(), 1.0);
    EXPECT_FLOAT_EQ(r.volume(), 1.0f);
    EXPECT_TRUE(r.hud->enabled());
    EXPECT_FALSE(r.t->areapanel->activeSelf());
    r.world.run(40.0);
    EXPECT_FALSE(r.t->navpanel->activeSelf()) << "each panel shows once";
    EXPECT_FALSE(r.t->doublepanel->activeSelf());
}

TEST(Tutorial, BoostWaitsForAContractAndParkingOutsideThePortsLeavesTheBoat) {
    TutorialRig r;
    r.t->Touch();
    r.t->HideHand();
    r.world.run(4.1);
    r.t->HideCursaInfo();
    // 16 is enough to count as a contract, so the panels go on, but it has no parking pose. The
    // boat therefore has to keep its starting place of 7, 0, 7.
    r.set(keys::cursa, 16);  // a stray destination
    r.world.run(1.05);
    r.t->HideNavigation();
    r.set(keys::cursa, 0);  // the contract dropped
    // 31 s covers the 15 s wait twice over, and still nothing may show without a contract. Once
    // the destination is back, the panel has to come within the next 15 s.
    r.world.run(31.0);
    EXPECT_FALSE(r.t->doublepanel->activeSelf());
    r.set(keys::cursa, 16);
    r.world.run(15.0);
    ASSERT_TRUE(r.t->doublepanel->activeSelf());
    r.t->HideSpeed();
    r.world.run(20.1);
    EXPECT_TRUE(r.t->areapanel->activeSelf());
    EXPECT_EQ(r.boat->transform.position(), (platform::Vec3{7, 0, 7}));
    r.world.run(1.0);
    r.t->HideArea();  // within 3 s: the freeze never comes
    // The panel was closed about 1.1 s after it opened. Running well past the 3 s mark shows that
    // the pending freeze was dropped, since nothing would be left on screen to lift it.
    r.world.run(5.0);
    EXPECT_EQ(r.scale(), 1.0);
}

}  // namespace
