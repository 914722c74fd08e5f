// Fuel and hull: the fuel ticks, the collision and shallow-water hits, and the two panels that
// stop the boat.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/DamageManager.h"
#include "sailing/boat/DamagePanel.h"
#include "sailing/boat/FuelManager.h"
#include "sailing/boat/WLWarning.h"
#include "sailing/boatRig.h"

namespace {

using testrig::BoatRig;
namespace keys = game::keys;

// The boat with both panels, the HUD canvas and the gauges, as the sea scene binds them.
struct Sea : BoatRig {
    // Borrowed pointers into objects that live in the rig's world, filled in by the constructor;
    // they must not outlive this Sea.
    platform::Canvas* hud = nullptr;
    game::FuelManager* fuel = nullptr;
    game::DamagePanel* repair = nullptr;
    game::DamageManager* hull = nullptr;
    platform::AudioSource* fuelSound = nullptr;
    platform::AudioSource* repairSound = nullptr;
    platform::AudioSource* crashSound = nullptr;
    platform::Text* fuelCash = nullptr;

    explicit Sea(int fuelLeft = 100, int condition = 100, double timeScale = 1) {
        // The time scale goes in before any component is created, so the managers start their
        // waits under it; the freeze test in Repair depends on that.
        world.time.timeScale = timeScale;
        set(keys::vaporr, 3);
        set(keys::fuel(3), fuelLeft);
        set(keys::damage(3), condition);
        set(keys::stopfinish, 1);  // left by a killed game
        hud = &world.createObject("Canvas").add<platform::Canvas>();
        auto& menus = world.createObject("Menus");

        auto& fuelObject = world.createObject("FuelManager");
        fuelSound = &fuelObject.add<platform::AudioSource>();
        fuel = &fuelObject.add<game::FuelManager>();
        fuel->CanvasObject = hud;
        fuel->fuelmenu = &testrig::hidden(world, "fuelmenu", &menus);
        fuel->cashnr = &world.createObject("cashnr", fuel->fuelmenu).add<platform::Text>();
        fuel->price = &world.createObject("price", fuel->fuelmenu).add<platform::Text>();
        fuel->watchad = &world.createObject("watchad", fuel->fuelmenu);
        fuel->nonet = &world.createObject("nonet", fuel->fuelmenu);
        fuel->sound = testrig::clip("fuelalarm");
        fuel->buysound = testrig::clip("buy");
        fuel->errorsound = testrig::clip("error");
        fuelCash = fuel->cashnr;

        repair = &menus.add<game::DamagePanel>();
        repair->CanvasObject = hud;
        repair->damagemenu = &testrig::hidden(world, "damagemenu", &menus);
        // The repair sounds play from a source on the panel object itself, while the fuel sounds
        // come from the manager's object, which stays active when its panel closes.
        repairSound = &repair->damagemenu->add<platform::AudioSource>();
        repair->price = &world.createObject("price", repair->damagemenu).add<platform::Text>();
        repair->cashnr = &world.createObject("cashnr", repair->damagemenu).add<platform::Text>();
        repair->sound = testrig::clip("hullalarm");
        repair->buysound = testrig::clip("buy");
        repair->errorsound = testrig::clip("error");

        auto& crash = boat->addChild("sursasunet");
        crashSound = &crash.add<platform::AudioSource>();
        // The damage manager sits on the boat, the object with the body and collider, so the
        // physics of the world can report real collisions to it.
        hull = &boat->add<game::DamageManager>();
        hull->sursasunet = &crash;
        hull->crashsound = testrig::clip("crash");
        world.frame(0.0);
        world.frame(0.0);  // the fuel count starts where the boat lies once everything started
    }
    // Moves the boat by d units along x at once (the ticks measure positions).
    void move(float d) {
        auto p = boat->transform.position();
        boat->transform.setPosition({p.x + d, p.y, p.z});
        // Zeroing the velocity keeps the boat from drifting on, so the next tick measures d and
        // nothing more.
        body->setVelocity({});
    }
    bool fuelPanel() const { return fuel->fuelmenu->activeSelf(); }
    bool repairPanel() const { return repair->damagemenu->activeSelf(); }
};

TEST(Fuel, StartClearsALeftOverStopAndShowsThePrice) {
    Sea s;
    EXPECT_EQ(s.get(keys::stopfinish), 0);
    EXPECT_EQ(s.fuel->price->text, "10,000");
    testrig::Rig r;
    // The key is set before the first frame because the price text is already expected after it:
    // 5,000 with business 15 owned, 10,000 without.
    r.set(keys::biz(15), 1);
    auto& f = r.world.createObject("f").add<game::FuelManager>();
    f.price = &r.world.createObject("price").add<platform::Text>();
    r.world.frame(0.0);
    EXPECT_EQ(f.price->text, "5,000");
}

TEST(Fuel, EverySixteenthMovingTickTakesFive) {
    Sea s;
    // The extra 0.05 s puts every later check just past a tick: ticks fall at 2, 4, 6 s and the
    // test looks at 2.05, 4.05, 6.05 s, so each run(2) holds exactly one.
    s.world.run(2.05);  // the first tick, at rest: measured from the boat's start, not the origin
    EXPECT_EQ(s.fuel->pacpac, 0);
    s.move(3.9f);
    s.world.run(2);
    EXPECT_EQ(s.fuel->pacpac, 0) << "4 units or less in a tick is not moving";
    for (int tick = 1; tick <= 15; ++tick) {
        s.move(4.1f);
        s.world.run(2);
    }
    EXPECT_EQ(s.fuel->pacpac, 15);
    EXPECT_EQ(s.get(keys::fuel(3)), 100);
    // The sixteenth moving tick wraps pacpac from 15 to 0 and takes 5 units of fuel, 100 to 95.
    s.move(4.1f);
    s.world.run(2);
    EXPECT_EQ(s.fuel->pacpac, 0);
    EXPECT_EQ(s.get(keys::fuel(3)), 95);
    // 16 x 4.1 + 3.9 units since the start: 69.5 / 80, truncated.
    EXPECT_EQ(s.get(keys::distance), 0);
    // Sixteen more moving ticks make one more take, 95 to 90, and 16 x 10 = 160 units add 160 / 80
    // = 2 to the distance.
    for (int tick = 1; tick <= 16; ++tick) {
        s.move(10.0f);
        s.world.run(2);
    }
    EXPECT_EQ(s.get(keys::fuel(3)), 90);
    EXPECT_EQ(s.get(keys::distance), 2) << "160 units since the last take";
}

TEST(Fuel, AnEmptyTankStopsTheBoatAtTheNextTickAndCashRefills) {
    Sea s(5);
    s.set(keys::cash, 12345);
    // With pacpac at 15 the next moving tick is the sixteenth, so a single tick takes the last 5
    // units instead of a long run of them.
    s.fuel->pacpac = 15;
    s.move(10);
    s.world.run(2.05);
    EXPECT_EQ(s.get(keys::fuel(3)), 0);
    EXPECT_FALSE(s.fuelPanel()) << "the empty test runs before the take";
    // This tick, at 4 s, is the first to find the tank at 0, and so the one that opens the panel
    // and stops the boat.
    s.world.run(2);
    ASSERT_TRUE(s.fuelPanel());
    EXPECT_EQ(s.fuel->afisat, 1);
    EXPECT_EQ(s.get(keys::stopfinish), 1);
    EXPECT_FALSE(s.sc->isOn());
    EXPECT_FALSE(s.hud->enabled());
    EXPECT_EQ(s.fuelCash->text, "12,345");
    EXPECT_TRUE(testrig::played(*s.fuelSound, "oneshot fuelalarm"));

    // The refill costs 10,000, leaving 2,345. Control returns in the same call, but the HUD waits,
    // so it is tested apart.
    s.fuel->RefillCash();
    EXPECT_EQ(s.get(keys::cash), 2345);
    EXPECT_EQ(s.get(keys::fuel(3)), 100);
    EXPECT_FALSE(s.fuelPanel());
    EXPECT_EQ(s.get(keys::stopfinish), 0);
    EXPECT_TRUE(s.sc->isOn());
    EXPECT_FALSE(s.hud->enabled()) << "the HUD comes back a second later";
    s.world.run(1.05);
    EXPECT_TRUE(s.hud->enabled());
}

TEST(Fuel, RefillPricesAndTheDebounce) {
    struct Case {
        int biz15, cash;
        bool refilled;
    };
    // The cases bracket the price: 7,000 covers the 5,000 price but not the full one, and exactly
    // 10,000 is enough.
    for (const Case& c : {Case{1, 7000, true}, Case{0, 7000, false}, Case{0, 10000, true}}) {
        Sea s(0);
        // The key changes after the manager has started, so the first case passes only if the
        // price charged is not the one worked out at start.
        s.set(keys::biz(15), c.biz15);
        s.set(keys::cash, c.cash);
        s.world.run(2.05);
        ASSERT_TRUE(s.fuelPanel());
        s.fuel->RefillCash();
        EXPECT_EQ(s.fuelPanel(), !c.refilled) << c.biz15 << " " << c.cash;
        EXPECT_EQ(testrig::played(*s.fuelSound, "oneshot error"), !c.refilled);
        if (!c.refilled) {
            // Now there is cash enough, so only the debounce begun by the refused press can keep
            // the panel up.
            s.set(keys::cash, 20000);
            s.fuel->RefillCash();
            EXPECT_TRUE(s.fuelPanel()) << "a second press within 3 s is ignored";
            s.world.run(3.05);
            s.fuel->RefillCash();
            EXPECT_FALSE(s.fuelPanel());
        }
    }
}

TEST(Fuel, NoPanelUnderATripMenuOrAnAttack) {
    for (auto key : {keys::meniuafisat, keys::atacat}) {
        Sea s(0);
        s.set(key, 1);
        // Two ticks pass, at 2 s and 4 s, with the tank empty and the key set; neither may open
        // the panel or stop the boat. Once the key is cleared, the tick at 6 s does.
        s.world.run(4.1);
        EXPECT_FALSE(s.fuelPanel());
        EXPECT_TRUE(s.sc->isOn());
        s.set(key, 0);
        s.world.run(2);
        EXPECT_TRUE(s.fuelPanel());
    }
}

TEST(Fuel, TheFuelNeverGoesBelowZero) {
    Sea s(3);
    // Taking 5 from 3 must store 0, not -2; the hull clamps the same way when 500 is taken from
    // 100.
    s.fuel->TakeFuel(5);
    EXPECT_EQ(s.get(keys::fuel(3)), 0);
    s.hull->TakeDamage(500);
    EXPECT_EQ(s.get(keys::damage(3)), 0);
}

// The video button closes the panel, but the boat stays stopped until the reward has filled the
// tank; the success sound comes with the reward.
TEST(Fuel, TheVideoButtonKeepsTheBoatStoppedUntilTheRewardComes) {
    Sea s(0);
    s.world.run(2.05);
    ASSERT_TRUE(s.fuelPanel());
    s.world.network.online = false;
    s.fuel->WatchAd();
    EXPECT_TRUE(s.fuelPanel()) << "offline: nothing";
    // The online press follows at once and is accepted, so the offline press must not have started
    // the debounce.
    s.world.network.online = true;
    s.fuel->WatchAd();
    EXPECT_FALSE(s.fuelPanel());
    EXPECT_FALSE(s.sc->isOn());
    EXPECT_EQ(s.get(keys::stopfinish), 1);
    EXPECT_FALSE(testrig::played(*s.fuelSound, "oneshot buy"));
    s.world.run(2);
    EXPECT_TRUE(s.fuelPanel()) << "no reward: the panel is back at the next tick";
    s.world.run(3);  // the button's debounce
    s.fuel->WatchAd();
    // The test writes the tank key itself to play the reward's part. The manager learns of it only
    // at its next tick, which is where the boat is released and the success sound plays.
    s.set(keys::fuel(3), 100);  // the video's reward
    s.world.run(2);
    EXPECT_FALSE(s.fuelPanel());
    EXPECT_TRUE(s.sc->isOn());
    EXPECT_EQ(s.get(keys::stopfinish), 0);
    EXPECT_TRUE(testrig::played(*s.fuelSound, "oneshot buy"));
    s.world.run(1.05);
    EXPECT_TRUE(s.hud->enabled());
}

// A video pressed again inside the button's debounce is refused, and its panel comes back at the
// next check; the reward then fills the tank or mends the hull all the same: the panel over it
// closes and the boat sails.
TEST(StopPanels, APanelGoesWithItsCauseEvenAfterADoublePressedVideo) {
    for (bool tank : {true, false}) {
        SCOPED_TRACE(tank ? "empty tank" : "worn hull");
        // Only one cause is set up per round: an empty tank with a sound hull, or a full tank with
        // the hull at 2, low enough to open the repair panel.
        Sea s(tank ? 0 : 100, tank ? 100 : 2);
        const double check = tank ? 2 : 5;  // seconds between the panel's checks
        auto shown = [&] { return tank ? s.fuelPanel() : s.repairPanel(); };
        auto watch = [&] { tank ? s.fuel->WatchAd() : s.repair->RepairWatchAd(); };
        // Steps of 0.05 s stop within 0.05 s of the check that opened the panel, which the timing
        // below needs. The limit of 200 steps, 10 s, ends the loop if no panel ever opens.
        for (int k = 0; k < 200 && !shown(); ++k) s.world.run(0.05);
        ASSERT_TRUE(shown());
        // This lands 0.1 to 0.15 s before the next check, so the 0.2 s run after the press crosses
        // that check and the second press still falls well inside the debounce.
        s.world.run(check - 0.15);  // pressed just before the next check
        watch();
        EXPECT_FALSE(shown());
        s.world.run(0.2);
        ASSERT_TRUE(shown()) << "no reward yet: the panel is back";
        watch();  // inside the debounce: refused
        EXPECT_TRUE(shown());
        s.set(tank ? keys::fuel(3) : keys::damage(3), 100);  // the first video's reward
        // Long enough to hold a check of either panel, whether it comes every 2 s or every 5 s.
        // The refused second press must not stop that check from closing the panel.
        s.world.run(5.1);
        EXPECT_FALSE(shown()) << "nothing left to stop for";
        EXPECT_TRUE(s.sc->isOn());
        EXPECT_EQ(s.get(keys::stopfinish), 0);
        s.world.run(1.05);
        EXPECT_TRUE(s.hud->enabled());
    }
}

TEST(StopPanels, BothUpTheBoatSailsOnlyWhenTheLastCloses) {
    Sea s(0, 2);
    s.set(keys::cash, 50000);
    // The fuel panel opens at 2 s and the repair panel at 5 s, so both hold the boat from here.
    s.world.run(5.1);
    ASSERT_TRUE(s.fuelPanel());
    ASSERT_TRUE(s.repairPanel());
    EXPECT_FALSE(s.hud->enabled());
    s.fuel->RefillCash();
    EXPECT_EQ(s.get(keys::stopfinish), 1);
    EXPECT_FALSE(s.sc->isOn()) << "the repair panel still holds the boat";
    // Longer than the one second HUD delay: closing the first panel must not bring the HUD back
    // while the other is up.
    s.world.run(1.5);
    EXPECT_FALSE(s.hud->enabled());
    s.repair->RepairCash();
    // Both prices are 10,000 here: 50,000 - 10,000 for fuel - 10,000 for the hull = 30,000.
    EXPECT_EQ(s.get(keys::cash), 30000);
    EXPECT_EQ(s.get(keys::stopfinish), 0);
    EXPECT_TRUE(s.sc->isOn());
    s.world.run(1.05);
    EXPECT_TRUE(s.hud->enabled());
}

TEST(Hull, CollisionsByTagOncePerDebounce) {
    Sea s;
    // Calls the handler directly with a hand-made collision holding one default contact, so tag
    // and debounce are tested without moving the boat.
    auto hit = [&](const char* tag) {
        platform::Object& other = s.world.createObject(tag);
        other.setTag(tag);
        platform::Collision c;
        c.gameObject = &other;
        c.contacts.push_back({});
        s.hull->OnCollisionEnter(c);
    };
    hit("boats");
    EXPECT_EQ(s.get(keys::damage(3)), 70);
    s.world.run(1);
    hit("boats");
    EXPECT_EQ(s.get(keys::damage(3)), 70) << "within 2 s of the last hit";
    // 1 + 1.55 = 2.55 s since the counted hit, past the 2 s debounce. The ports hit then takes 15,
    // where a boat took 30.
    s.world.run(1.55);
    hit("ports");
    EXPECT_EQ(s.get(keys::damage(3)), 55);
    s.world.run(2.05);
    hit("Untagged");
    EXPECT_EQ(s.get(keys::damage(3)), 55);
    EXPECT_EQ(s.hull->delaysunet, 0) << "an untagged hit starts no debounce";
    // No time has passed since the untagged hit, so this one counts only because that hit left the
    // debounce alone: 55 - 10 = 45.
    hit("Terrain");
    EXPECT_EQ(s.get(keys::damage(3)), 45);
    EXPECT_EQ(testrig::count(*s.crashSound, "oneshot crash"), 3u);
    EXPECT_FLOAT_EQ(s.crashSound->oneShots().back().volumeScale, 0.3f);
}

TEST(Hull, RealCollisionsWithLandPortsAndBoats) {
    Sea s;
    // The numbers are what is left after each wall, and the damage adds up: 100 - 10 = 90, - 15 =
    // 75, - 30 = 45.
    const std::pair<const char*, int> walls[] = {{"Terrain", 90}, {"ports", 75}, {"boats", 45}};
    float z = 40;
    for (auto [tag, left] : walls) {
        auto& wall = s.world.createObject(tag);
        wall.setTag(tag);
        wall.transform.setPosition({0, 0, z});
        wall.add<platform::BoxCollider>().size = {40, 10, 2};
        // The bow starts 9 units from the wall: 20 between centres, less half the 20-unit hull and
        // half the 2-unit wall. At 6 units a second it hits after about 1.5 s, and the rest of the
        // 3 s lets the debounce run out before the next wall.
        s.boat->transform.setPosition({0, 1.12f, z - 20});
        // A collision may have turned the boat, so it is set straight again before the next run.
        s.boat->transform.setRotation({});
        s.body->setVelocity({0, 0, 6});
        s.world.run(3);
        EXPECT_EQ(s.get(keys::damage(3)), left) << tag;
        wall.setActive(false);
        z += 100;
    }
}

TEST(Hull, HitsDuringATripCutTheBonusFiveTimesAtMost) {
    Sea s;
    s.hull->TakeDamage(5);
    EXPECT_EQ(s.get(keys::damagetime), 0) << "no trip";
    s.set(keys::cursa, 3);
    s.set(keys::cursabonus, 8000);
    // All six hits wear the hull but only five cut the bonus: 8,000 - 5 x 1,000 = 3,000, while the
    // hull, counting the hit before the trip, loses 7 x 5 = 35.
    for (int i = 0; i < 6; ++i) s.hull->TakeDamage(5);
    EXPECT_EQ(s.get(keys::damagetime), 5);
    EXPECT_EQ(s.get(keys::cursabonus), 3000);
    EXPECT_EQ(s.get(keys::damage(3)), 65);
}

TEST(Hull, ShallowWaterWarnsAndHitsOnceInFourteenSeconds) {
    Sea s;
    auto& alarm = s.boat->add<platform::AudioSource>();
    auto& w = s.boat->add<game::WLWarning>();
    w.warning = testrig::clip("alarm");
    auto& banner = testrig::animated(s.world, "wlevel");
    w.wlevel = &banner;
    w.warningtext = &s.world.createObject("warningtext", &banner).add<platform::Text>();
    w.warningtext->text = "shallow water";
    auto& shoal = s.world.createObject("shoal");
    shoal.setTag("Terrain");
    shoal.transform.setPosition({0, -1, 30});
    auto& box = shoal.add<platform::BoxCollider>();
    // The top of the shoal lies at y 0 and the bottom of the hull at 1.12 - 1.5 = -0.38, so the
    // two overlap. As a trigger it reports the boat without blocking it.
    box.size = {60, 2, 10};
    box.isTrigger = true;
    s.world.frame(0.0);
    auto cross = [&] {  // through the shoal and back out
        s.boat->transform.setPosition({0, 1.12f, 30});
        s.world.run(0.1);
        // At z 0 the hull spans -10 to 10 and the shoal 25 to 35, so the boat is fully out and the
        // next crossing is a new entry.
        s.boat->transform.setPosition({0, 1.12f, 0});
        s.world.run(0.1);
    };
    cross();
    EXPECT_EQ(s.get(keys::damage(3)), 90);
    EXPECT_TRUE(platform::isOpen(&banner));
    EXPECT_EQ(testrig::count(alarm, "oneshot alarm"), 1u);
    EXPECT_FLOAT_EQ(alarm.volume, 0.1f);
    s.world.run(5);
    cross();
    EXPECT_EQ(s.get(keys::damage(3)), 90) << "a warning is running";
    // The clock stands at about 7.4 s after the first crossing, just past the second alarm; the
    // further 7 s carry it beyond 14 s, when the warning is over and a crossing counts again.
    s.world.run(2);
    EXPECT_EQ(testrig::count(alarm, "oneshot alarm"), 2u) << "the second alarm at 7 s";
    s.world.run(7);
    EXPECT_FALSE(platform::isOpen(&banner));
    cross();
    EXPECT_EQ(s.get(keys::damage(3)), 80);
    EXPECT_EQ(w.warningtext->text, "shallow water");
}

TEST(Hull, WarningCaptionsByLanguage) {
    // Null means there is no caption for that number, so a caller must test the pointer before
    // reading through it.
    EXPECT_EQ(game::shallowWaterCaption(1), nullptr);
    EXPECT_EQ(game::shallowWaterCaption(0), nullptr);
    EXPECT_EQ(game::shallowWaterCaption(9), nullptr);
    EXPECT_EQ(*game::shallowWaterCaption(4), "avertizare\n nivel apa");
    EXPECT_EQ(*game::shallowWaterCaption(8), "eau peu profonde");
}

TEST(Repair, TheCheckRunsEveryFiveRealSecondsEvenUnderATinyTimeScale) {
    Sea s(100, 20, 1e-6);  // the scene starts under a menu's freeze
    s.set(keys::cash, 3);
    // Owning business 14 brings the repair down to 5,000, which is why the 5,000 set later pays
    // for it exactly.
    s.set(keys::biz(14), 1);
    s.hull->TakeDamage(30);
    EXPECT_EQ(s.get(keys::damage(3)), 0) << "clamped, not -10";
    s.world.run(4.8);
    EXPECT_FALSE(s.repairPanel());
    s.world.run(0.3);
    ASSERT_TRUE(s.repairPanel()) << "5 real seconds under the freeze";
    EXPECT_EQ(s.repair->cashnr->text, "03");
    EXPECT_EQ(s.get(keys::stopfinish), 1);
    s.repair->RepairCash();
    EXPECT_TRUE(s.repairPanel());
    EXPECT_TRUE(testrig::played(*s.repairSound, "oneshot error"));
    // The scale returns to 1 before the wait, so the 3.05 s clear the debounce of the refused
    // press at normal speed.
    s.world.time.timeScale = 1;
    s.set(keys::cash, 5000);
    s.world.run(3.05);
    s.repair->RepairCash();
    EXPECT_FALSE(s.repairPanel());
    EXPECT_EQ(s.get(keys::cash), 0);
    EXPECT_EQ(s.get(keys::damage(3)), 100);
}

// Begun at time scale 0 the wait is over at once, so the check would come every frame; it waits
// for the game to run again.
TEST(Repair, NoCheckWhileTimeStandsStill) {
    testrig::Rig r;
    r.set(keys::vaporr, 2);
    r.set(keys::damage(2), 0);
    r.world.time.timeScale = 0;
    auto& panel = r.world.createObject("menus").add<game::DamagePanel>();
    // Only the menu is wired, so the panel opens here without a canvas, texts or sounds.
    panel.damagemenu = &testrig::hidden(r.world, "damagemenu");
    r.world.run(3);
    EXPECT_FALSE(panel.damagemenu->activeSelf());
    r.world.time.timeScale = 1;
    // Two frames are enough once time runs: the panel does not begin another five-second wait.
    r.world.runFrames(2);
    EXPECT_TRUE(panel.damagemenu->activeSelf());
}

}  // namespace
