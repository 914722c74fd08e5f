/*
 * Plays pirate attacks from the roll to the result panel and checks the stored flags, cash, coins,
 * texts and sounds on the way. LoadPirates waits, draws an outcome and a count, and on an attack
 * raises the alarm; seven seconds later the panel opens and game time all but stops. From then on
 * the fight ticks once per real second while Punch and Gun lower piratenr, until the pirates are
 * gone or the ticks run out. Tests script the random draws first, because the routine takes them
 * in a fixed order.
 */
#include <gtest/gtest.h>

#include "frontend/PirateSlider.h"
#include "seaRig.h"

using namespace game;
using testrig::SeaRig;

namespace {

// Null counts as hidden, and so does a child of a hidden parent whatever its own flag says. Once
// the pirate panel closes, its children must therefore be read through activeSelf.
bool shown(const platform::Object* o) { return o && o->activeInHierarchy(); }

// The sea with the fight's objects bound; "atacati" allows an attack, the store holds 10,000 cash.
struct FightRig : SeaRig {
    platform::Slider* bar = nullptr;

    // The fight defaults go in before the caller's function, so a test can replace them, for
    // instance with fewer trips or less cash.
    explicit FightRig(const std::function<void(SeaRig&)>& before = {})
        : SeaRig([before](SeaRig& s) {
              s.set(keys::atacati, 3);
              s.set(keys::cash, 10000);
              if (before) before(s);
          }) {
        auto& w = world;
        cm->pirate = &w.createObject("pirate");
        cm->pirate->setActive(false);
        auto& gauge = cm->pirate->addChild("pirateBar");
        bar = &gauge.add<platform::Slider>();
        // Matches the 50 that atime starts from, so the gauge loses one unit per tick and is empty
        // on tick 50.
        bar->setMaxValue(50);
        cm->pirateBar = &gauge.add<PirateSlider>();
        cm->pirateBar->slider = bar;
        cm->totpirates = &cm->pirate->addChild("totpirates").add<platform::Text>();
        cm->hinthand = &cm->pirate->addChild("hinthand");
        cm->hinthand->setActive(false);
        cm->punch = &cm->pirate->addChild("punch");
        cm->gun = &cm->pirate->addChild("gun");
        cm->win = &w.createObject("win");
        cm->win->setActive(false);
        cm->defeat = &w.createObject("defeat");
        cm->defeat->setActive(false);
        cm->source = source;
        cm->piratesound = testrig::shortClip("piratesound");
        cm->screamsound = testrig::shortClip("screamsound");
        cm->punchsound = testrig::shortClip("punchsound");
        cm->gunsound = testrig::shortClip("gunsound");
        cm->error = testrig::shortClip("error");
        cm->winsound = testrig::shortClip("winsound");
        cm->lostsound = testrig::shortClip("lostsound");
    }

    // The roll after its wait: the wait's length, the outcome, then the count.
    void roll(std::initializer_list<int> draws, float waitSeconds = 50) {
        world.random.scriptFloats({waitSeconds});
        world.random.scriptInts(draws);
        cm->startRoutine("LoadPirates");
        world.run(waitSeconds + 0.1);
    }
    // Rolls an attack, runs until the fight opens and leaves n pirates on board.
    void openFight(int n) {
        roll({1, 10});
        ASSERT_EQ(get(keys::atacat), 1);
        ASSERT_TRUE(runUntil([this] { return cm->atime == 50; }, 9));
        cm->piratenr = n;
    }
    // Real seconds under the fight's freeze.
    void realSeconds(double s) { world.run(s); }
};

TEST(PirateAttack, NoRollBeforeThreeTripsOnlyClearsTheMessageAndFillsTheGauge) {
    // Draw 1 would be an attack with three trips counted, so a clear flag here comes from the trip
    // count and not from luck.
    for (int atacati : {0, 1, 2}) {
        FightRig r([atacati](SeaRig& s) { s.set(keys::atacati, atacati); });
        r.cm->notification->text = "old";
        r.bar->setValue(7);
        r.roll({1, 12});
        EXPECT_EQ(r.cm->notification->text, "");
        EXPECT_EQ(r.bar->value(), 50);
        EXPECT_EQ(r.get(keys::atacat), 0);
        r.world.run(10);
        EXPECT_FALSE(shown(r.cm->pirate));
    }
}

TEST(PirateAttack, RollOutcomesWithAndWithoutTheSecurityCompany) {
    struct Case {
        bool security;
        int draw;
        bool attack;
    };
    // The security business moves the attacking draws instead of just removing some: 3 attacks
    // without it, while 5 and 8 attack with it, and their neighbours 4 and 9 do not.
    const Case cases[] = {{false, 2, false}, {false, 6, false}, {false, 3, true}, {true, 4, false},
                          {true, 5, true},   {true, 8, true},   {true, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.security << " " << c.draw);
        FightRig r([&c](SeaRig& s) { s.set(keys::biz(9), c.security ? 1 : 0); });
        r.roll({c.draw, 9});
        EXPECT_EQ(r.get(keys::atacat), c.attack ? 1 : 0);
        EXPECT_EQ(testrig::played(*r.source, "oneshot piratesound"), c.attack);
        if (c.attack) { EXPECT_EQ(r.cm->totpirates->text, "TOTAL PIRATES: " + std::to_string(r.cm->piratenr)); }
    }
}

TEST(PirateAttack, TheFightOpensSevenSecondsLaterFrozenAndCounted) {
    FightRig r;
    r.roll({1, 12});
    EXPECT_EQ(r.cm->piratenr, 12);
    // The roll left 0.1 s of alarm behind, so this ends at 6.8 s and the next step at 7.1 s,
    // either side of the opening.
    r.world.run(6.7);
    EXPECT_FALSE(shown(r.cm->pirate));
    r.world.run(0.3);
    EXPECT_TRUE(shown(r.cm->pirate));
    EXPECT_DOUBLE_EQ(r.scale(), 1e-9);
    EXPECT_TRUE(shown(r.cm->hinthand));  // no weapons owned
    // Back below three, so the next trip start cannot roll an attack.
    EXPECT_EQ(r.get(keys::atacati), 0);
    EXPECT_EQ(r.get(keys::pattack), 1);
}

TEST(PirateAttack, AnUndecidedFightIsLostOnTick51AndTheCashGoesAtOnce) {
    // Less cash than the defeat costs: 3000 - 5000 = -2000, which shows that the loss does not
    // stop at zero.
    FightRig r([](SeaRig& s) { s.set(keys::cash, 3000); });
    ASSERT_NO_FATAL_FAILURE(r.openFight(10));
    r.realSeconds(50.02);
    EXPECT_EQ(r.bar->value(), 0);  // the gauge at 0 on tick 50
    EXPECT_TRUE(shown(r.cm->pirate));
    r.realSeconds(1.0);
    EXPECT_FALSE(shown(r.cm->pirate));
    EXPECT_EQ(r.get(keys::cash), -2000);  // a defeat is taken in full
    EXPECT_EQ(r.get(keys::atacat), 0);
    EXPECT_DOUBLE_EQ(r.scale(), 1.0);
    EXPECT_TRUE(r.cm->hinthand->activeSelf());  // only a press hides the hint
    EXPECT_FALSE(shown(r.cm->defeat));
    // The freeze is over, so these are ordinary game seconds again. The result panel opens five
    // seconds after the fight and stays for four.
    r.world.run(5.05);
    EXPECT_TRUE(shown(r.cm->defeat));
    EXPECT_TRUE(testrig::played(*r.source, "oneshot lostsound"));
    // A message written while the panel is open must be cleared together with it.
    r.cm->notification->text = "You tried to hit a pirate and you missed!";
    r.world.run(4.05);
    EXPECT_FALSE(shown(r.cm->defeat));
    EXPECT_EQ(r.cm->notification->text, "");
    EXPECT_EQ(r.get(keys::winattack), 0);
}

TEST(PirateAttack, AWinComesTwoTicksAfterTheLastPirateAndPaysAtTheEnd) {
    FightRig r([](SeaRig& s) {
        s.set(keys::biz(6), 1);
        s.set(keys::coins, 5);
    });
    ASSERT_NO_FATAL_FAILURE(r.openFight(2));
    EXPECT_FALSE(shown(r.cm->hinthand));  // weapons owned: no hint
    // Places the shot between ticks 3 and 4, so that the two ticks that follow can be observed one
    // at a time.
    r.realSeconds(3.5);
    r.world.random.scriptInts({1});
    r.cm->Gun();  // two down
    EXPECT_EQ(r.cm->piratenr, 0);
    EXPECT_EQ(r.cm->notification->text, "You just killed 2 pirates!");
    EXPECT_FALSE(shown(r.cm->gun));
    r.realSeconds(0.6);  // tick 4 sees nobody left
    EXPECT_TRUE(shown(r.cm->pirate));
    r.realSeconds(1.0);  // tick 5 ends it
    EXPECT_FALSE(shown(r.cm->pirate));
    // The prize is 10 coins on top of the 5 held, and it is paid when the fight ends, before the
    // win panel appears.
    EXPECT_EQ(r.get(keys::coins), 15);
    EXPECT_EQ(r.get(keys::winattack), 1);
    EXPECT_EQ(r.get(keys::atacat), 0);
    EXPECT_EQ(r.get(keys::cash), 10000);
    EXPECT_EQ(r.cm->totpirates->text, "TOTAL PIRATES: 2");  // the last count shown with pirates left
    r.world.run(5.05);
    EXPECT_TRUE(shown(r.cm->win));
    EXPECT_EQ(r.cm->notification->text, "You just killed 2 pirates!");  // read beside the result
    r.world.run(4.05);
    EXPECT_FALSE(shown(r.cm->win));
    EXPECT_EQ(r.cm->notification->text, "");  // gone with the panel
}

TEST(PirateAttack, LeavingTheSeaRightAfterTheFightLosesNothing) {
    FightRig r;
    ASSERT_NO_FATAL_FAILURE(r.openFight(1));
    r.world.random.scriptInts({1});
    r.cm->Punch();
    // Two ticks end the fight, but the win panel is still five seconds away. Leaving now shows
    // that the reward was stored without waiting for it.
    r.realSeconds(2.1);
    EXPECT_EQ(r.get(keys::coins), 10);
    r.world.scenes.loadScene("MainMenu2");
    r.world.run(0.1);
    EXPECT_EQ(r.scene(), "MainMenu2");
    EXPECT_EQ(r.get(keys::coins), 10);
    EXPECT_EQ(r.get(keys::winattack), 1);
    EXPECT_EQ(r.get(keys::atacat), 0);
}

TEST(PirateAttack, PunchAndGunWithAndWithoutWeapons) {
    FightRig r;
    ASSERT_NO_FATAL_FAILURE(r.openFight(10));
    // Draw 3 is a miss, where draw 1 hits. A miss still costs the cooldown and hides the hint.
    r.world.random.scriptInts({3});
    r.cm->Punch();
    EXPECT_EQ(r.cm->piratenr, 10);
    EXPECT_EQ(r.cm->notification->text, "You tried to hit a pirate and you missed!");
    EXPECT_FALSE(shown(r.cm->punch));
    EXPECT_FALSE(shown(r.cm->hinthand));
    r.realSeconds(3.1);  // the cooldown counts real seconds under the freeze
    EXPECT_TRUE(shown(r.cm->punch));

    // The punch hid the hint, so it is switched on again to show that a refused shot leaves both
    // the hint and the gun button in place.
    r.cm->hinthand->setActive(true);
    r.cm->Gun();
    r.cm->Gun();
    EXPECT_EQ(testrig::count(*r.source, "oneshot error"), 2u);
    EXPECT_EQ(r.cm->notification->text,
              "You cannot use weapons because you do not own 'Weapon  Industry' business!");
    EXPECT_TRUE(shown(r.cm->gun));
    EXPECT_TRUE(shown(r.cm->hinthand));
    EXPECT_EQ(r.cm->piratenr, 10);
}

TEST(PirateAttack, AnUnknownLanguageStillHitsButLeavesTheTexts) {
    FightRig r([](SeaRig& s) { s.set(keys::language, 9); });
    r.cm->totpirates->text = "scene";
    ASSERT_NO_FATAL_FAILURE(r.openFight(10));
    // Set only now because the roll clears the notification; the pirate count's text was set
    // before the roll, so it covers that step too.
    r.cm->notification->text = "scene";
    r.world.random.scriptInts({1});
    r.cm->Punch();
    EXPECT_EQ(r.cm->piratenr, 9);
    EXPECT_EQ(r.cm->notification->text, "scene");
    EXPECT_FALSE(shown(r.cm->punch));
    // Passes one tick, which would rewrite the count in a known language.
    r.realSeconds(1.1);
    EXPECT_EQ(r.cm->totpirates->text, "scene");
}

TEST(PirateAttack, TheFightWaitsForAFreezeToLiftAndStartsOnce) {
    FightRig r;
    r.roll({1, 12});
    r.world.time.timeScale = 1e-6;  // a tip opened during the alarm
    r.cm->startRoutine("LoadPirates");  // a second trip start: no second chain
    r.cm->startRoutine("InitPirates");
    // Ten real seconds at this scale add only 0.00001 s to the alarm, which stays at about 0.1 s.
    r.world.run(10);
    EXPECT_FALSE(shown(r.cm->pirate));
    r.world.time.timeScale = 1;
    r.world.run(6.7);
    EXPECT_FALSE(shown(r.cm->pirate));  // the alarm's seven seconds run on once the freeze is gone
    r.world.run(0.5);
    EXPECT_TRUE(shown(r.cm->pirate));
    EXPECT_EQ(r.get(keys::pattack), 1);
    // The fight opened about 0.3 s before this run, so ten ticks have passed: 50 - 10 = 40. A
    // second chain ticking alongside would have left 30.
    r.realSeconds(10.02);
    EXPECT_EQ(r.cm->atime, 40);  // one tick a second, not two
}

TEST(PirateAttack, AnArrivalDropsAPendingAttackAndClearsTheFlag) {
    FightRig r;
    r.roll({1, 12});
    ASSERT_EQ(r.get(keys::atacat), 1);
    // Puts the port's load spot on the boat, so the arrival happens within the next three seconds,
    // well inside the seven-second alarm.
    r.cm->ports[1].load->transform.setPosition(r.boat->transform.position());
    r.set(keys::cursa, 2);
    r.world.run(3);
    EXPECT_EQ(r.get(keys::atacat), 0);
    // Makes the next ten seconds full game seconds, whatever scale the arrival left, so an alarm
    // still pending would have time to open the fight.
    r.world.time.timeScale = 1;
    r.world.run(10);
    EXPECT_FALSE(shown(r.cm->pirate));
    EXPECT_EQ(r.get(keys::pattack), 0);
}

}  // namespace
