/*
 * Drives the ball quest from the hub's start button to the return home, with console commands,
 * direct calls and values written to the store. The Game fixture seeds the store and registers the
 * scenes. Each test then loads one, waits out its delays and reads back panels, texts and store
 * keys. In the hunt, a physics touch on the boat is passed on through the store key questluat,
 * which questmanager takes on a later tick to count the ball and show the next. Store values meant
 * to shape a scene are set before it loads, and the waits are tuned to the scenes' delays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Console.h"
#include "common/player.h"
#include "fleet/colorText.h"
#include "platform/core/render.h"
#include "platform/core/world.h"
#include "platform/sim/physics.h"
#include "platform/sim/ship.h"
#include "sailing/boat/InputHandler.h"
#include "sailing/quest/LoadQuest.h"
#include "sailing/quest/QuestCollide.h"
#include "sailing/quest/questmanager.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/consoleRig.h"

namespace {

// Keys a test needs beyond these defaults go into the store before load(). With withQuest false
// only the hub is registered, so the load of "quest" has nothing to open and the refusal path
// runs.
struct Game : testrig::ConsoleRig {
    explicit Game(bool withQuest = true) {
        scenes::config().versionFileUrl = "";
        if (withQuest) {
            scenes::registerAll(world);
        } else {
            world.scenes.add(2, "MainMenu2", scenes::buildMainMenu2);
        }
        world.store.setInt("language", 1);
        world.store.setInt("level", 1);
        world.store.setInt("tutorial", 1);
        world.store.setInt("vaporr", 1);
        world.store.setInt("boat1", 1);
    }
    // The config is reached through a global accessor and outlives the fixture, so the change made
    // in the constructor is undone here before another test builds its scenes.
    ~Game() { scenes::resetConfig(); }
    void load(const std::string& scene) {
        world.scenes.loadScene(scene);
        (*this)("frames 2");
    }
    // quest() and entry() dereference what they find without a check: call quest() only with the
    // quest scene loaded, and entry() only with the hub loaded.
    game::questmanager& quest() { return *world.findAny("questmanager")->get<game::questmanager>(); }
    game::LoadQuest& entry() { return *world.findAny("Canvas/quest")->get<game::LoadQuest>(); }
    platform::Object& boat() { return *game::playerBoat(world); }
    // Puts the boat on the ball sought and lets the physics report the touch.
    void touchBall(int k) {
        platform::Object* ball = quest().ball(k);
        // A fatal assertion in a helper leaves only the helper, so callers wrap touchBall in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(ball && ball->activeInHierarchy());
        auto* body = boat().get<platform::Rigidbody>();
        const platform::Vec3 at = ball->transform.position();
        // Only x and z come from the ball; the boat keeps its own height of 1.12, close to the
        // balls' 1.2, so the two overlap. The touch is left to the next three frames instead of
        // being called directly.
        body->teleport({at.x, 1.12f, at.z}, boat().transform.rotation(), false);
        (*this)("frames 3");
    }
};

TEST(QuestEntry, RefusedBelowTenDeliveriesThenLoadsTheQuestBehindTheLoadingScreen) {
    Game g;
    g.world.store.setInt("consecutive", 9);
    g.load("MainMenu2");
    g("press StartGame.StartMenu");
    g("wait 0.6");
    EXPECT_FALSE(g.buttonShown("LoadQuest.LoadQuestt"));
    // The direct call goes round the hidden button, so apasat staying 0 shows that the method
    // checks the count itself.
    g.entry().LoadQuestt();  // the method refuses as well
    EXPECT_EQ(g.entry().apasat, 0);
    // A load that is let through takes under 4.3 s in the second half of this test, so 5 s would
    // expose one wrongly started here.
    g("wait 5");
    EXPECT_EQ(g("scene"), "MainMenu2\n");

    g.world.store.setInt("consecutive", 10);
    g.load("MainMenu2");
    g("press StartGame.StartMenu");
    g("wait 0.6");
    ASSERT_TRUE(g.buttonShown("LoadQuest.LoadQuestt"));
    g("press LoadQuest.LoadQuestt");
    EXPECT_TRUE(g.entry().loading->activeSelf());
    EXPECT_TRUE(platform::isOpen(g.entry().loading)) << "the loading panel shows with the click";
    g.entry().LoadQuestt();  // a second press is ignored
    g("wait 1.1");
    int tips = 0;
    // Which of the five tips appears is left open; the sum only demands that exactly one does.
    for (auto* p : {g.entry().panel, g.entry().panel2, g.entry().panel3, g.entry().panel4, g.entry().panel5})
        tips += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(tips, 1);
    g("wait 1");
    EXPECT_TRUE(g.entry().rudder->activeSelf());
    g("wait 2.2");
    EXPECT_EQ(g("scene"), "quest\n");
    EXPECT_GT(g.world.store.getFloat("playtime"), 4.0f);
}

TEST(QuestEntry, ARefusedLoadPutsTheHubBackSoThePlayerCanRetry) {
    Game g(false);
    g.world.store.setInt("consecutive", 10);
    g.load("MainMenu2");
    g.entry().LoadQuestt();
    // Longer than the 4.3 s in which a good load reaches the quest, so the attempt has failed by
    // now. apasat must be back at 0, since a press is ignored while a load is under way.
    g("wait 4.5");
    EXPECT_EQ(g("scene"), "MainMenu2\n");
    EXPECT_EQ(g.entry().apasat, 0);
    EXPECT_FALSE(g.entry().loading->activeSelf());
    EXPECT_FALSE(g.entry().rudder->activeSelf());
}

TEST(QuestScene, TheHuntThePrizesAndTheWayBack) {
    Game g;
    g.world.store.setInt("consecutive", 10);
    g.world.store.setInt("questluat", 1);  // left by an earlier visit
    g.world.store.setInt("cash", 1000);
    g.world.store.setInt("coins", 5);
    g.load("quest");
    g("wait 1.05");
    game::questmanager& q = g.quest();
    EXPECT_TRUE(q.questinfo->activeSelf());
    EXPECT_DOUBLE_EQ(g.world.time.timeScale, 1e-6);
    EXPECT_EQ(q.qtext->text, "BALL QUEST\n Follow the path to each ball to win prizes!\nTOTAL BALLS: 5");
    EXPECT_TRUE(q.minge1->activeSelf());
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(q.ball(k)->activeSelf());
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(q.ball(k)->transform.position().y, 1.2f);
    g("press questmanager.ConfirmQuest");
    EXPECT_DOUBLE_EQ(g.world.time.timeScale, 1.0);
    g("wait 1.0");
    EXPECT_EQ(q.tballsnr->text, "0/5");  // the stale touch did not count
    // The distance readout and the arrow lead to the placed ball.
    const platform::Vec3 b = q.minge1->transform.position(), p = g.boat().transform.position();
    // The readout is the straight-line distance, height included, divided by ten and rounded: 1234
    // units would read "123nm".
    const double d = std::hypot(b.x - p.x, b.y - p.y, b.z - p.z);
    EXPECT_EQ(q.dist->text, std::to_string(std::lround(d / 10)) + "nm");
    EXPECT_TRUE(q.arroww->activeSelf());

    for (int k = 1; k <= 5; ++k) {
        ASSERT_NO_FATAL_FAILURE(g.touchBall(k)) << k;
        auto* touch = g.boat().get<game::QuestCollide>();
        EXPECT_EQ(touch->delaysunet, 1) << k;
        // The key is saved and cleared so that a second take would show as a nonzero value, then
        // put back so that the first touch still counts if no tick has taken it yet.
        const int pending = g.key("questluat");  // the next tick may have taken it already
        g.world.store.setInt("questluat", 0);
        touch->touched("mingi");  // bumped again within 2 s: no second take
        EXPECT_EQ(g.key("questluat"), 0);
        g.world.store.setInt("questluat", pending);
        g("wait 1.0");
        EXPECT_EQ(q.tballsnr->text, std::to_string(k) + "/5");
        EXPECT_FALSE(q.ball(k)->activeSelf());
        if (k < 5) {
            EXPECT_TRUE(q.ball(k + 1)->activeSelf());
        }
        // With the second above, this makes 3 s between touches, past the 2 s in which the boat
        // ignores another ball.
        g("wait 2.0");
    }
    g("wait 1.0");
    ASSERT_TRUE(q.rewardpanel->activeSelf());
    EXPECT_DOUBLE_EQ(g.world.time.timeScale, 1e-7);
    EXPECT_EQ(q.qcompleted->text, "QUEST COMPLETED");
    EXPECT_FALSE(q.arroww->activeSelf());

    // The first scripted number picks the kind of prize and the second its size. Here the cash
    // goes from 1000 to 182999; box 2 below draws 3 and 0, which gives its lowest coin prize, 55,
    // and takes the coins from 5 to 60.
    g.world.random.scriptInts({0, 181999});  // box 1's first pick: its top cash prize
    g("press questmanager.ChooseReward1");
    EXPECT_EQ(g.key("cash"), 1000 + 181999);
    EXPECT_EQ(q.not1->text, "181,999");
    EXPECT_TRUE(q.ca[0]->activeSelf());
    EXPECT_EQ(g.key("interstitial"), 1);
    EXPECT_FALSE(g.buttonShown("questmanager.ChooseReward1"));
    g("press questmanager.ChooseReward2");  // within two seconds: ignored
    // Boxes are numbered from 1 but their icons from 0, so index 1 is box 2; neither its coin nor
    // its cash icon may show.
    EXPECT_FALSE(q.co[1]->activeSelf() || q.ca[1]->activeSelf());
    g("wait 2.1");
    g.world.random.scriptInts({3, 0});  // box 2's second pick, coins at the bottom
    g("press questmanager.ChooseReward2");
    EXPECT_EQ(g.key("coins"), 5 + 55);
    EXPECT_TRUE(q.co[1]->activeSelf());
    EXPECT_EQ(g.key("questcompleted"), 1);
    EXPECT_FALSE(platform::isShown(*q.loading));
    g("wait 3.05");
    // The delivery count is cleared while the quest scene is still up, and checked again in the
    // hub, where ten new deliveries are needed for another quest.
    EXPECT_EQ(g.key("consecutive"), 0);
    EXPECT_TRUE(platform::isShown(*q.loading)) << "the way back shows the loading screen";
    g("wait 1.2");
    EXPECT_EQ(g("scene"), "MainMenu2\n");
    EXPECT_DOUBLE_EQ(g.world.time.timeScale, 1.0);
    EXPECT_EQ(g.key("consecutive"), 0);
    EXPECT_EQ(g.key("questcompleted"), 1);
}

TEST(QuestScene, UnknownLanguageKeepsTheSceneTextsButCountsAndTheCameraSwitches) {
    Game g;
    g.world.store.setInt("language", 9);
    g.load("quest");
    g("wait 1.05");
    game::questmanager& q = g.quest();
    EXPECT_EQ(q.tballs->text, "TOTAL BALLS:");
    EXPECT_EQ(q.tballsnr->text, "0/5");
    g("press questmanager.ConfirmQuest");
    g("wait 2.0");
    // The test has waited 3.05 s in all, yet the clock shows 2: the time before the confirmation
    // is not counted.
    EXPECT_EQ(q.timpnr->text, "0h:0m:2s");
    g("press questcamera.ChangeCamera");
    EXPECT_FALSE(g.world.findAny("Main Camera")->activeSelf());
    EXPECT_TRUE(g.world.findAny("cam2")->activeSelf());
    g("press questcamera.ChangeCamera");
    EXPECT_TRUE(g.world.findAny("Main Camera")->activeSelf());
}

// The quest sails the boat the store names, dressed as at sea: its own model, hull paint, flag,
// name plates and length, under the quest's controls and with the touch of the balls.
TEST(QuestScene, TheBoatIsTheChosenBoatAsCustomised) {
    struct Case {
        int boat;
        size_t paintSlot;  // the hull slot the saved colour goes to
        const char* paint;
        int flag;
        const char* name;
        float length;
    };
    // The two boats differ in every field, paint slot included, so a builder that always painted
    // slot 0 or kept one fixed hull length would fail on one of them.
    const Case cases[] = {{2, 0, "FF8000", 9, "SEA WITCH", 24}, {10, 1, "2040C0", 17, "NORTHERN STAR", 47}};
    for (const Case& c : cases) {
        const std::string num = std::to_string(c.boat);
        SCOPED_TRACE("boat " + num);
        Game g;
        auto& store = g.world.store;
        store.setInt("vaporr", c.boat);
        store.setInt("smat" + num, 1);
        store.setString("mat" + num, c.paint);
        store.setInt("b" + num + "flagid", c.flag);
        store.setString("b" + num + "text", c.name);
        store.setString("b" + num + "color", "00FF00");
        g.load("quest");
        g("frames 2");  // the hull and plate passes follow the builder's start
        // Exactly one tagged boat: a second one left in the scene would make it unclear which the
        // camera, hunt and controls belong to.
        ASSERT_EQ(g.world.findAllWithTag("Player").size(), 1u);
        platform::Object& boat = g.boat();
        EXPECT_EQ(boat.name(), "b" + num);
        EXPECT_EQ(g.quest().player, &boat) << "the hunt measures from the boat shown";
        auto& mats = g.world.findAny("b" + num + "/bb" + num)->get<platform::Renderer>()->materials();
        ASSERT_LT(c.paintSlot, mats.size());
        EXPECT_EQ(mats[c.paintSlot]->color, *game::HexToColor(c.paint));
        const platform::Object* flag = g.world.findAny("b" + num + "/cc" + num + "/f" + num);
        EXPECT_EQ(flag->get<platform::Renderer>()->sharedMaterials.front(),
                  g.world.resources.loadMaterial("Flags/flag" + std::to_string(c.flag)));
        for (const char* plate : {"/text1", "/text2"}) {
            auto* text = g.world.findAny("b" + num + plate)->get<platform::Text>();
            EXPECT_EQ(text->text, c.name);
            EXPECT_EQ(text->color, *game::HexToColor("00FF00"));
        }
        EXPECT_FLOAT_EQ(boat.get<platform::BoxCollider>()->size.z, c.length);
        // The cast gives null if the boat carries some other kind of input. The slider is then
        // compared by address, so it must be this scene's own throttle and not merely one like it.
        auto* input = dynamic_cast<game::InputHandler*>(boat.get<platform::ShipController>()->input.get());
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->throttleSlider, g.world.findAny("Canvas/throttle")->get<platform::Slider>());
        EXPECT_NE(boat.get<game::QuestCollide>(), nullptr);
    }
}

}  // namespace
