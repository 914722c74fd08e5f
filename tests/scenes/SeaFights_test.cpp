/*
 * Plays pirate fights and a cruise, reading the results from saved keys, button lists and screen
 * texts. Voyage fills the save, sails and takes the contract; its pirates() then scripts the
 * random draws so that a fight of a known size begins at a known moment. During a fight the
 * timescale is 1e-09, yet waits still move the fight on, so its timing does not hang on scaled
 * time. The tests follow that freeze through a win, a loss, the menus and a scene load.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"
#include "trips/CurseManager.h"

namespace {

// The sea at Liverpool with a contract to Quebec accepted, driven through the console.
struct Voyage : testrig::SceneRig {
    explicit Voyage(int gamemode = 1, int boat = 1) {
        for (auto [k, v] : {std::pair{"language", 1}, {"level", 12}, {"atacati", 3}, {"cash", 20000}})
            world.store.setInt(k, v);
        world.store.setInt("gamemode", gamemode);
        world.store.setInt("boat" + std::to_string(boat), 1);
        sailFrom(boat, 14);
        (*this)("wait 2");
        (*this)("press CurseManager.CursaQuebec");
        (*this)("wait 0.2");
    }
    game::CurseManager& cm() { return *world.findAny("CurseManager")->get<game::CurseManager>(); }
    // The roll of this trip, 50 s into it, bringing `pirates` (the roll's draws scripted).
    void pirates(int pirates) {
        // The routine already running may have made its own draw, so it is stopped and a new one
        // started with 50 scripted. The wait ends just short of 50 s and the two ints are scripted
        // only then, so that no earlier draw can use them up; the next three frames cross the
        // mark.
        cm().stopRoutine("LoadPirates");
        world.random.scriptFloats({50});
        cm().startRoutine("LoadPirates");
        (*this)("wait 49.98");
        world.random.scriptInts({1, pirates});
        (*this)("frames 3");
        ASSERT_EQ(key("atacat"), 1);
        (*this)("wait 7.1");
        ASSERT_TRUE(buttonShown("CurseManager.Punch"));
    }
};

TEST(SeaFights, APlayerWinsOneFightAndLosesTheNext) {
    Voyage v;
    ASSERT_EQ(v.key("cursa"), 1);
    // An ASSERT inside the helper only returns from the helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(v.pirates(10));
    EXPECT_EQ(v("timescale"), "1e-09\n");
    EXPECT_EQ(v.key("pattack"), 1);
    EXPECT_TRUE(v.shows(v("texts"), "Canvas/pirate/totpirates: TOTAL PIRATES: 10"));
    v("press CurseManager.Gun");  // no weapons: refused
    EXPECT_TRUE(v.shows(v("texts"), "CurseCanvas/notification: You cannot use weapons because you do not own "
                                    "'Weapon  Industry' business!"));
    // Ten punches for ten pirates, spaced 3.1 s apart, with the scripted draw alternating between
    // 1 and 2.
    for (int hit = 0; hit < 10; ++hit) {
        v.world.random.scriptInts({1 + hit % 2});
        v("press CurseManager.Punch");
        v("wait 3.1");
    }
    v("wait 2.1");
    EXPECT_EQ(v("timescale"), "1\n");
    EXPECT_EQ(v.key("coins"), 10);
    EXPECT_EQ(v.key("winattack"), 1);
    EXPECT_EQ(v.key("atacat"), 0);
    EXPECT_EQ(v.key("atacati"), 0);
    v("wait 5.1");
    EXPECT_NE(v("texts").find("CurseCanvas/wintext: Congratulations!"), std::string::npos);

    // The win brought atacati down to 0, so it is raised again before the next attack.
    v("set int atacati 3");
    ASSERT_NO_FATAL_FAILURE(v.pirates(12));
    // No punch is thrown, so the fight runs out as a loss: cash ends at 15000 from the 20000 in
    // the save, and pattack counts the second fight while winattack stays at 1.
    v("wait 51.1");
    EXPECT_EQ(v("timescale"), "1\n");
    EXPECT_EQ(v.key("cash"), 15000);
    EXPECT_EQ(v.key("pattack"), 2);
    EXPECT_EQ(v.key("winattack"), 1);
    v("wait 5.1");
    EXPECT_NE(v("texts").find("CurseCanvas/losetext: You lost the fight against the pirates!"), std::string::npos);
    EXPECT_FALSE(v.buttonShown("CurseManager.Punch"));
}

TEST(SeaFights, ACruiseRunsItsActivitiesAndPaysThem) {
    Voyage v(3, 11);
    ASSERT_EQ(v.key("cursa"), 1);
    v("set int biz11 1");  // read when the passengers start
    v("wait 0.5");
    EXPECT_TRUE(v.shows(v("texts"), "CurseCanvas/infobox/incasari: 0"));
    v("wait 24");
    // Taken before the first activity; the gain from here on has to match totalincomes, so nothing
    // else may move cash in between.
    const int cash = v.key("cash");
    v("press CurseManager.StartParty");
    EXPECT_FALSE(v.buttonShown("CurseManager.StartParty"));
    v("wait 11");
    v("press CurseManager.StartFood");
    v("wait 10.1");
    const int earned = v.key("cash") - cash;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(earned, v.cm().totalincomes);
    EXPECT_TRUE(v.shows(v("texts"), "CurseCanvas/infobox/incasari: " + std::to_string(earned)));
}

}  // namespace

// The fight's freeze holds through a look at the pause menu and the map; the reset button waits
// for the fight to end; a sea scene loaded over a fight starts unfrozen.
TEST(SeaFights, AFightsFreezeHoldsThroughTheMenusAndIsNeverLeftBehind) {
    Voyage v;
    ASSERT_NO_FATAL_FAILURE(v.pirates(10));
    ASSERT_EQ(v("timescale"), "1e-09\n");
    v("press PauseButton.Pause1");
    v("wait 1.1");
    v("press PauseButton.ResumePlay");
    EXPECT_EQ(v("timescale"), "1e-09\n") << "the pause menu gives the fight its freeze back";
    v("wait 1");
    v("press MapManager.ShowMap");
    EXPECT_EQ(v("timescale"), "0\n");
    v("wait 1");
    v("press MapManager.HideMap");
    EXPECT_EQ(v("timescale"), "1e-09\n") << "and so does the map";
    EXPECT_TRUE(v.buttonShown("CurseManager.Punch"));

    // A reload would build another CurseManager, so an unchanged pointer shows that the scene was
    // kept.
    const platform::Object* before = v.world.findAny("CurseManager");
    v("press GUIHandler.AskResetScene");
    v("frames 2");
    EXPECT_FALSE(v.buttonShown("GUIHandler.ResetScene")) << "the reset is not even offered";
    EXPECT_EQ(v.world.findAny("CurseManager"), before) << "no reset while the fight is on";
    EXPECT_TRUE(v.buttonShown("CurseManager.Punch")) << "the fight goes on";
    EXPECT_EQ(v("timescale"), "1e-09\n");

    // Left by another way mid-fight, the next sea starts at 1.
    v.world.scenes.loadScene("Ocean1");
    v("frames 2");
    EXPECT_EQ(v("timescale"), "1\n");
    EXPECT_EQ(v.key("atacat"), 0);
}
