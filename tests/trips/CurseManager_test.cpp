/*
 * Plays the sea scene's trip cycle in simulated time and checks what it leaves in the store, the
 * panels, the time scale and the sound. A test seeds store keys in the callback given to SeaRig,
 * so that start-up already finds them, then runs frames until a board or panel shows and calls the
 * manager's button handlers directly. Order matters: a board's rows are read one frame after it
 * opens, and scripted random numbers are used up in the order they are drawn. TripRig packs a
 * whole delivery into one call, and ArrivalKill watches one through copies of its save file.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/format.h"
#include "common/ports.h"
#include "seaRig.h"

using namespace game;
using testrig::SeaRig;
using platform::Vec3;

namespace {

constexpr double kFrame = testrig::kFrame;

// A west home port (Quebec) whose board lists the east ports.
void homeQuebec(SeaRig& r) { r.set(keys::dock, port::Quebec); }

// Every goods draw of a west board's opening and fill scripted: eight rows of vegetables
// weighing `draw` + 215, then the trip timer.
void scriptWestBoard(SeaRig& r, int draw, int timer = 300) {
    // The three calls queue up in the order of the draws: goods for the eight east rows, then
    // their eight weights, then the timer once a contract is taken. One number too many or too few
    // would shift those behind it. A draw of 44999 makes each row weigh 45,214.
    r.world.random.scriptInts({0, 0, 0, 0, 0, 0, 0, 0});
    r.world.random.scriptInts({draw, draw, draw, draw, draw, draw, draw, draw});
    r.world.random.scriptInts({timer});
}

// A null object counts as not shown, so a panel pointer can be passed without a check.
bool shown(const platform::Object* o) { return o && o->activeInHierarchy(); }

// Docks 1, 8 and 15 have a port entry; 0, -1 and 16 lie just outside the table or mean no dock,
// and must leave the boat where the scene put it.
TEST(TripStartUp, PlacesTheBoatAtItsDockOrLeavesTheScenePose) {
    for (int dock : {1, 8, 15, 0, -1, 16}) {
        SCOPED_TRACE(dock);
        SeaRig r([dock](SeaRig& s) { s.set(keys::dock, dock); });
        const Vec3 at = r.boat->transform.position();
        if (const PortInfo* info = portInfo(dock)) {
            EXPECT_EQ(at, info->dock.position);
            const Vec3 e = r.boat->transform.eulerAngles();
            // The port table may hold a negative heading while eulerAngles reports it within a
            // full turn, so -90 in the table is compared as 270.
            EXPECT_NEAR(e.y, info->dock.euler.y < 0 ? info->dock.euler.y + 360 : info->dock.euler.y, 1e-3);
        } else {
            EXPECT_EQ(at, r.scenePose);
        }
        EXPECT_EQ(r.cm->lastPos, at) << "the distance count starts where the boat starts";
    }
}

TEST(TripStartUp, ClearsALeftoverTripBeforeTheLoopRuns) {
    // These values stand for a game that ended in mid-trip. They have to be in the store before
    // the start-up runs, because the start-up is what clears them.
    SeaRig r([](SeaRig& s) {
        s.set(keys::cursa, 7);
        s.set(keys::cursabani, 5000);
        s.set(keys::bizbonus, 12);
        s.set(keys::cursabonus, 900);
        s.set(keys::atacat, 1);
        s.set(keys::meniuafisat, 1);
        s.set(keys::boostactive, 1);
    });
    for (const keys::IntKey& key : std::initializer_list<keys::IntKey>{keys::cursa, keys::cursabani, keys::bizbonus, keys::cursabonus, keys::atacat,
                            keys::meniuafisat, keys::boostactive})
        EXPECT_EQ(r.get(key), 0) << key.name;
    // With no trip left, each of the 15 ports is visible again and neither of its destination
    // markers is.
    for (int id = 1; id <= 15; ++id) {
        EXPECT_TRUE(r.row(id).port->activeSelf());
        EXPECT_FALSE(r.row(id).markerd->activeSelf());
        EXPECT_FALSE(r.row(id).markersh->activeSelf());
    }
    EXPECT_EQ(r.cm->portname, "Home") << "the cleared trip's port is not resolved";
}

// The board opens at the first tick; a contract taken at once keeps its markers and its trip.
TEST(TripStartUp, AFirstBoardTakenAtOnceIsNeverUndone) {
    SeaRig r(homeQuebec);
    scriptWestBoard(r, 44999);
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
    r.world.frame(kFrame);  // the fill
    r.cm->CursaPorto();
    // Three seconds let the rest of the start-up and several loop ticks pass. A late reset of the
    // leftover trip would show here as a cleared contract or hidden markers.
    r.world.run(3.0);
    EXPECT_EQ(r.get(keys::cursa), port::Porto);
    EXPECT_EQ(r.get(keys::cursabani), 5721);
    EXPECT_TRUE(r.row(port::Porto).markerd->activeSelf());
    EXPECT_TRUE(r.row(port::Porto).markersh->activeSelf());
    EXPECT_TRUE(r.row(port::Porto).port->activeSelf());
    // Taking a contract hides the ports that are not its destination; Barcelona stands for them.
    EXPECT_FALSE(r.row(port::Barcelona).port->activeSelf());
}

TEST(TripStartUp, LabelsByLanguageAndRowsByMode) {
    struct Case {
        int language, mode;
        const char* win;
        const char* jtext;
        const char* background;  // "" = the scene's (none)
        bool cargoShown;
    };
    // Languages 0 and 9 have no win text of their own, so the scene's text must stay. Modes 1 to 3
    // each set a row background, while 0 and 4 leave it alone. The cargo starts hidden in modes 0
    // to 2 and shown in 3 and 4.
    const Case cases[] = {
        {0, 0, "scene win", "", "", false},
        {1, 1, "Congratulations!\n You killed all the pirates and received 10 coins!", "", "Images/fillyellow", false},
        {2, 2, "¡Felicidades!\n ¡Has vencido a todos los piratas y has recibido 10 monedas!", "trabajos",
         "Images/fillred", false},
        {4, 3, "Felicitari!\n Ai invins toti piratii si ai primit 10 monede!", "curse", "Images/fillbar", true},
        {9, 4, "scene win", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SeaRig r([&](SeaRig& s) {
            s.set(keys::language, c.language);
            s.set(keys::gamemode, c.mode);
        });
        EXPECT_EQ(r.cm->wintext->text, c.win);
        EXPECT_EQ(r.cm->jtext->text, c.jtext);
        EXPECT_EQ(r.cm->foodt->text, c.language == 2 ? "servir comida" : "room service");
        for (int id : {1, 9, 15}) EXPECT_EQ(testrig::spritePath(r.row(id).fundal->object(), ""), c.background);
        EXPECT_EQ(r.cargo->activeSelf(), c.cargoShown);
    }
}

TEST(TripStartUp, CountsWholeMilesEveryThreeSeconds) {
    SeaRig r;
    // Each three-second sample adds its distance divided by ten, cut to a whole number, and drops
    // the rest. 25 adds 2 and loses 5; the two moves of 9 that follow add nothing, though a
    // carried remainder would have made 5 + 9 = 14 and added 1.
    const struct {
        float move;
        int added;
    } steps[] = {{9.99f, 0}, {10.0f, 1}, {25.0f, 2}, {9.0f, 0}, {9.0f, 0}};
    int total = 0;
    Vec3 at = r.scenePose;
    for (const auto& s : steps) {
        at.x += s.move;
        r.moveBoat(at);
        r.world.run(3.0);
        // The running total is compared, so a mile counted late would fail at the next step too.
        total += s.added;
        EXPECT_EQ(r.get(keys::distancetraveled), total) << s.move;
    }
}

// ---- The trip loop ----

TEST(TripLoop, ReachIsStrictlyBelowTwentyForBoardsAndArrivals) {
    // First the board: a boat with no dock is put beside Dakar's load point, now at the origin. At
    // 19.999 the board opens, at exactly 20 it does not.
    for (float off : {19.999f, 20.0f}) {
        SCOPED_TRACE(off);
        SeaRig r;
        r.row(port::Dakar).load->transform.setPosition({0, 0, 0});
        r.moveBoat({off, 0, 0});
        r.world.run(2.5);
        EXPECT_EQ(r.boardOpen(), off < 20.0f);
    }
    // Then the arrival, with the same two distances. The load point is moved only after the
    // contract is taken, so the opening at Quebec is untouched, and a miss leaves dock at Quebec.
    for (float off : {19.999f, 20.0f}) {
        SCOPED_TRACE(off);
        SeaRig r(homeQuebec);
        ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
        r.world.frame(kFrame);
        r.cm->CursaDakar();
        r.row(port::Dakar).load->transform.setPosition({100, 0, 0});
        r.moveBoat({100 + off, 0, 0});
        r.world.run(3.0);
        EXPECT_EQ(r.get(keys::dock), off < 20.0f ? port::Dakar : port::Quebec);
        EXPECT_EQ(shown(r.cm->finishpanel), off < 20.0f);
    }
}

TEST(TripLoop, StopFinishHoldsBoardAndArrivalBack) {
    SeaRig r([](SeaRig& s) {
        homeQuebec(s);
        s.set(keys::stopfinish, 1);
    });
    r.world.run(4.0);
    EXPECT_FALSE(r.boardOpen());
    r.set(keys::stopfinish, 0);
    // The loop looks about once a second, so 1.1 seconds is enough for the tick that follows the
    // release of stopfinish. The board was held back, not cancelled.
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.1));
    r.world.frame(kFrame);
    r.cm->CursaDakar();
    r.set(keys::stopfinish, 1);
    r.toLoadPoint(port::Dakar);
    // Four seconds at the destination cover several ticks, so the missing arrival comes from
    // stopfinish and not from a tick that had yet to run.
    r.world.run(4.0);
    EXPECT_EQ(r.get(keys::cursa), port::Dakar) << "no arrival while a sailing panel is up";
    EXPECT_FALSE(shown(r.cm->finishpanel));
    r.set(keys::stopfinish, 0);
    EXPECT_TRUE(r.runUntil([&] { return shown(r.cm->finishpanel); }, 1.2));
}

TEST(TripLoop, OpeningTheBoardFreezesAndFillsTheOtherSide) {
    SeaRig r([](SeaRig& s) {
        s.set(keys::dock, port::Porto);  // an east port: the board lists the west ports
        // Row 9 belongs to the east side, which this board does not list. The odd value 77 shows
        // at the end that filling the west rows leaves the stored pay of the others alone.
        s.set(keys::cursabani(9), 77);
    });
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
    // An open board nearly stops the clock with 1e-8 instead of 0, lowers the sound and raises the
    // flags that tell other panels a menu is up. Closing the board has to undo this.
    EXPECT_EQ(r.scale(), 1e-8);
    EXPECT_FLOAT_EQ(r.world.audio.volume, 0.1f);
    EXPECT_EQ(r.get(keys::meniuafisat), 1);
    EXPECT_EQ(r.get(keys::cursastop), 1);
    EXPECT_FALSE(r.hud->enabled());
    EXPECT_TRUE(shown(r.cm->cargodreapta));
    EXPECT_FALSE(shown(r.cm->cargostanga));
    r.world.frame(kFrame);
    // West ports are rows 1 to 7 and east ports 8 to 15. The pay on screen must be the stored pay
    // with its thousands grouped, since the store is what a taken contract reads.
    for (int id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        EXPECT_NE(r.row(id).money->text, "-");
        EXPECT_EQ(r.row(id).money->text, formatGrouped(r.get(keys::cursabani(id))));
        EXPECT_EQ(r.row(id).distanta->text.substr(r.row(id).distanta->text.size() - 2), "nm");
    }
    for (int id = 8; id <= 15; ++id) EXPECT_EQ(r.row(id).money->text, "-") << "a row never drawn stays";
    EXPECT_EQ(r.get(keys::cursabani(9)), 77);
}

// A board that opens while something else holds the time scale at 0 (a tutorial panel, the
// pause menu) shows no row half filled: the goods, weight, fuel and pay come with the names.
TEST(TripLoop, ABoardOpenedUnderAStoppedClockShowsNoHalfFilledRow) {
    SeaRig r([](SeaRig& s) { s.set(keys::dock, port::Porto); });
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
    // With the scale at exactly 0 no scaled time passes, so a fill that waited on scaled seconds
    // would never finish. Five frames must be enough.
    r.world.time.timeScale = 0;
    for (int k = 0; k < 5; ++k) r.world.frame(kFrame);
    for (int id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(r.row(id).marfa->text.empty());
        EXPECT_FALSE(r.row(id).greutate->text.empty());
        EXPECT_FALSE(r.row(id).fuel->text.empty());
        EXPECT_EQ(r.row(id).money->text, formatGrouped(r.get(keys::cursabani(id))));
    }
}

// An unknown mode draws and fills as cargo: every row's pay is the number it shows.
TEST(TripLoop, AnUnknownModeFillsAsCargo) {
    // Mode 0 and mode 7 share the cargo fill but differ once a trip starts: the bonus is 11,000 in
    // mode 0 and 20,000 in mode 7.
    for (int mode : {0, 7}) {
        SCOPED_TRACE(mode);
        SeaRig r([mode](SeaRig& s) {
            homeQuebec(s);
            s.set(keys::gamemode, mode);
            s.set(keys::vaporr, 3);
        });
        // The weight is 35,000 + 215 = 35,215, and a tenth of it, cut to a whole number, is the
        // 3,521 in the pay below.
        scriptWestBoard(r, 35000);
        ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
        r.world.frame(kFrame);
        EXPECT_EQ(r.row(port::Porto).marfa->text, "VEGETABLES");
        EXPECT_EQ(r.row(port::Porto).money->text, "5,721");  // 2,200 + 3,521
        EXPECT_EQ(r.get(keys::cursabani(port::Porto)), 5721);
        r.cm->CursaPorto();
        r.world.run(0.2);
        EXPECT_EQ(r.get(keys::cursabani), 5721);
        EXPECT_EQ(r.get(keys::cursabonus), mode == 0 ? 11000 : 20000);
        EXPECT_TRUE(r.cargo->activeSelf()) << "shown at trip start (0), or never hidden (7)";
    }
}

TEST(TripLoop, ExpiredTimerCutsTheBonusOnce) {
    // The two modes start from different bonuses and lose different amounts, yet both end at
    // 5,000: 11,000 - 6,000 in mode 1 and 20,000 - 15,000 in mode 3.
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        SeaRig r([mode](SeaRig& s) {
            homeQuebec(s);
            s.set(keys::gamemode, mode);
        });
        ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
        r.world.frame(kFrame);
        r.cm->CursaDakar();
        r.world.run(0.5);
        const int32_t start = r.get(keys::cursabonus);
        EXPECT_EQ(start, mode == 3 ? 20000 : 11000);
        // Setting the timer to 1 skips the long wait. The next tick brings it to 0 and shows "0s";
        // the tick after that finds it at 0, shows "0" and cuts the bonus.
        r.set(keys::timpcursa, 1);
        ASSERT_TRUE(r.runUntil([&] { return r.get(keys::timpcursa) == 0; }, 1.1));
        EXPECT_EQ(r.cm->timetext->text, "0s");
        ASSERT_TRUE(r.runUntil([&] { return r.cm->timetext->text == "0"; }, 1.1));
        EXPECT_EQ(r.get(keys::cursabonus), start - (mode == 3 ? 15000 : 6000));
        // Five more ticks with the timer still at 0 must not cut the bonus again.
        r.world.run(5.0);
        EXPECT_EQ(r.get(keys::cursabonus), start - (mode == 3 ? 15000 : 6000));
    }
}

TEST(TripLoop, BusinessClocksAndTheLevelRuleInTheInfoWindow) {
    // The clocks cover the three cases of the countdown: 5 falls to 4, 1 is the floor and stays,
    // and a negative value is left as it is. The 900 xp would pay for more than one level, which
    // shows that a tick raises one level only.
    SeaRig r([](SeaRig& s) {
        s.set(keys::nextpay(1), 5);
        s.set(keys::nextpay(2), 1);
        s.set(keys::nextpay(3), -3);
        s.set(keys::xp, 900);
        s.set(keys::coins, 7);
        s.set(keys::cash, 12345);
        s.set(keys::consecutive, 3);
    });
    r.world.run(1.05);  // the first tick, inside the start-up's window
    EXPECT_EQ(r.get(keys::rewardtime), 1);
    EXPECT_EQ(r.get(keys::nextpay(1)), 4);
    EXPECT_EQ(r.get(keys::nextpay(2)), 1);
    EXPECT_EQ(r.get(keys::nextpay(3)), -3);
    // Level 1 costs 300 xp, so 900 leaves 600 at level 2. The labels are written before the rise,
    // which is why the text below still says level 1 and the slider still ends at 300.
    EXPECT_EQ(r.get(keys::level), 2);
    EXPECT_EQ(r.get(keys::xp), 600);
    EXPECT_EQ(r.cm->xpnr->text, "Level 1") << "the texts show the values before the rise";
    EXPECT_FLOAT_EQ(r.levelSlider->maxValue(), 300);
    EXPECT_EQ(r.cm->coinnr->text, "7");
    EXPECT_EQ(r.cm->cashnr->text, "12,345");
    EXPECT_EQ(r.cm->consecutive->text, "Consecutive deliveries:3/10");
    r.world.run(5.0);  // the window is over: no more levels
    EXPECT_EQ(r.get(keys::level), 2);
    EXPECT_EQ(r.get(keys::xp), 600);
    // Six ticks have passed since the clock stood at 5: it went 4, 3, 2, 1 and then held at 1.
    EXPECT_EQ(r.get(keys::nextpay(1)), 1);
}

// ---- Accepting and declining ----

TEST(Accept, EveryPortFromTheBoardAcrossTheOcean) {
    for (const PortInfo& info : kPorts) {
        SCOPED_TRACE(info.portid);
        // A board lists the ports across the ocean, so an east destination is reached from Quebec
        // and a west one from Porto.
        const int home = info.side == Side::East ? port::Quebec : port::Porto;
        SeaRig r([home](SeaRig& s) { s.set(keys::dock, home); });
        ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
        r.world.frame(kFrame);
        // A row of the other board, and every accept handler resolved by name.
        const int other = info.side == Side::East ? port::Quebec : port::Porto;
        EXPECT_EQ(CurseManager::acceptHandler(info.portid), info.acceptButton);
        // Here `other` is the home port itself, which is on the side the open board leaves out.
        // The manager has to check the row against the open board, because the handler can be
        // called for any port.
        r.cm->AcceptContract(other);
        EXPECT_EQ(r.get(keys::cursa), 0) << "a row the open board does not list";
        r.cm->AcceptContract(info.portid);
        r.cm->AcceptContract(info.portid);  // the second press finds the board closed
        EXPECT_EQ(r.get(keys::cursa), info.portid);
        EXPECT_EQ(r.get(keys::cursabani), r.get(keys::cursabani(info.portid)));
        EXPECT_EQ(r.cm->destinatie->text, info.displayName);
        EXPECT_TRUE(r.row(info.portid).markerd->activeSelf());
        EXPECT_TRUE(r.row(info.portid).markersh->activeSelf());
        EXPECT_FALSE(shown(r.cm->jobs));
        EXPECT_FALSE(shown(info.side == Side::East ? r.cm->cargostanga : r.cm->cargodreapta));
        EXPECT_EQ(r.scale(), 1.0);
        EXPECT_TRUE(r.hud->enabled());
        EXPECT_EQ(r.get(keys::meniuafisat), 0);
        // The sound is played once although accept was called twice, so the second press stopped
        // before it did anything.
        EXPECT_EQ(testrig::count(*r.source, "oneshot selectcurse"), 1u);
        r.world.run(0.25);
        for (int id = 1; id <= 15; ++id) EXPECT_EQ(r.row(id).port->activeSelf(), id == info.portid) << id;
        EXPECT_EQ(r.cm->portname, info.hudName);
        // The timer is drawn at random in this test, so only its range of 240 to 319 can be
        // checked.
        EXPECT_GE(r.get(keys::timpcursa), 240);
        EXPECT_LE(r.get(keys::timpcursa), 319);
        EXPECT_TRUE(r.cargo->activeSelf());
        EXPECT_EQ(r.cm->vazut, 0);
        r.world.run(3.0);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // text begins with the port's name, whatever distance follows it.
        EXPECT_EQ(r.cm->destinationtext->text.rfind(std::string(info.hudName), 0), 0u) << r.cm->destinationtext->text;
    }
}

TEST(Accept, TimerBoundsAndTheBusinessBonusAfterASecond) {
    struct Case {
        int timerDraw, timer;
        int biz;
        int bonus;  // after 1 s, of a 5,721 vegetables contract
    };
    // Timer draws of 100 and 900 lie outside the range and end at its limits, 240 and 319.
    // Business 4 adds a tenth of 5,721, which is 572, and business 5 adds 15 percent, 858.15 cut
    // to 858.
    for (const Case& c : {Case{100, 240, 4, 572}, Case{900, 319, 5, 858}, Case{300, 300, 0, 0}}) {
        SeaRig r([&](SeaRig& s) {
            homeQuebec(s);
            if (c.biz) s.set(keys::biz(c.biz), 1);
        });
        scriptWestBoard(r, 44999, c.timerDraw);
        ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
        r.world.frame(kFrame);
        r.cm->CursaPorto();
        // The bonus is credited one second after the contract is taken. The checks at 0.9 and 1.1
        // seconds sit on either side of that moment, and at 0.9 the timer still shows its drawn
        // value.
        r.world.run(0.9);
        EXPECT_EQ(r.get(keys::timpcursa), c.timer);
        EXPECT_EQ(r.get(keys::bizbonus), 0);
        r.world.run(0.2);
        EXPECT_EQ(r.get(keys::bizbonus), c.bonus);
    }
}

TEST(Accept, TheTunaMarketPaysOnlyForAFreshTunaContractTaken) {
    SeaRig r([](SeaRig& s) {
        homeQuebec(s);
        s.set(keys::biz(2), 1);
    });
    // Cape Town and Dakar carry fresh tuna, the rest vegetables; all weigh 45,214 kg.
    r.world.random.scriptInts({1, 1, 0, 0, 0, 0, 0, 0});
    // Eight weights, then the timer, queued behind the goods so that the order of the draws is
    // kept.
    r.world.random.scriptInts({44999, 44999, 44999, 44999, 44999, 44999, 44999, 44999, 300});
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
    r.world.frame(kFrame);
    EXPECT_EQ(r.row(port::CapeTown).marfa->text, "FRESH TUNA");
    EXPECT_EQ(r.get(keys::bizbonus), 0) << "showing tuna rows credits nothing";
    r.cm->HideCargoStanga();
    r.world.run(9.0);  // declined: the board opens again with its own draws
    ASSERT_TRUE(r.boardOpen());
    r.world.frame(kFrame);
    EXPECT_EQ(r.get(keys::bizbonus), 0);
    r.world.random.scriptInts({});
    // The second opening drew its own goods, so the tuna type is put on Dakar's row by hand. The
    // bonus must follow the goods of the contract taken, and comes to a tenth of its pay.
    r.row(port::Dakar).marfatype = 2;  // as drawn
    r.cm->CursaDakar();
    r.world.run(1.2);
    EXPECT_EQ(r.get(keys::bizbonus), r.get(keys::cursabani) / 10);
}

TEST(Decline, ReopensTheBoardAboutEightRealSecondsLater) {
    SeaRig r(homeQuebec);
    ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.5));
    r.world.frame(kFrame);
    const std::string firstPay = r.row(port::Porto).money->text;
    // Quebec's board is the left one, so the right one's close button must not release the freeze
    // or hide anything.
    r.cm->HideCargoDreapta();
    EXPECT_TRUE(r.boardOpen()) << "the other board's close does nothing";
    r.cm->HideCargoStanga();
    EXPECT_FALSE(r.boardOpen());
    EXPECT_EQ(r.scale(), 1.0);
    EXPECT_FLOAT_EQ(r.world.audio.volume, 1.0f);
    EXPECT_TRUE(r.hud->enabled());
    EXPECT_EQ(r.get(keys::meniuafisat), 0);
    // Still closed at 7.9 seconds and open by 9.1: the wait is about eight seconds, plus up to one
    // for the loop's next tick.
    r.world.run(7.9);
    EXPECT_FALSE(r.boardOpen());
    EXPECT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.2));
    EXPECT_EQ(r.get(keys::cursa), 0);
    EXPECT_EQ(r.get(keys::cash), 0);
}

// ---- Arrival and payout ----

struct TripRig : SeaRig {
    // The base class runs this callback inside its own constructor, before TripRig itself is
    // complete, so it works on the SeaRig it is given. `before` comes last so that a test can
    // override the defaults, and is tested first because calling an empty std::function throws.
    explicit TripRig(const std::function<void(SeaRig&)>& before = {})
        : SeaRig([&](SeaRig& s) {
              homeQuebec(s);
              s.set(keys::biz(4), 1);
              s.set(keys::biznr, 1);
              if (before) before(s);
          }) {}
    // Takes the 5,721 contract to Porto and sails there.
    void deliver() {
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on and
        // reports its own failures after it. The timeout of ten seconds leaves room for a board
        // that opens late.
        scriptWestBoard(*this, 44999);
        ASSERT_TRUE(runUntil([&] { return boardOpen(); }, 10));
        world.frame(kFrame);
        cm->CursaPorto();
        world.run(1.5);
        toLoadPoint(port::Porto);
        // Queued only after the contract has drawn its timer, or the timer would take the first
        // number. The oversized draws end at the top of their ranges, 5 coins and 59 xp.
        world.random.scriptInts({1000, 1000});  // the most coins and experience
        // A first voyage ends at the objectives panel instead of the finish panel, so either one
        // counts as arrived.
        ASSERT_TRUE(runUntil([&] { return shown(cm->finishpanel) || shown(cm->objectives); }, 1.5));
    }
};

TEST(Arrival, PaysTheWorkedExample) {
    TripRig r([](SeaRig& s) {
        s.set(keys::cash, 1000);
        s.set(keys::consecutive, 9);
        s.set(keys::atacati, 2);
    });
    r.deliver();
    // The payout adds the pay 5,721, the trip bonus 11,000, the business bonus 572 and the premium
    // 5,721, which makes 23,014. The labels checked below show the last three.
    EXPECT_EQ(r.get(keys::cash), 1000 + 23014);
    EXPECT_EQ(r.get(keys::totalincasari), 23014);
    EXPECT_EQ(r.get(keys::lastcash), 23014);
    EXPECT_EQ(r.cm->totalcash->text, "+23,014");
    EXPECT_EQ(r.cm->othb->text, "+11,000");
    EXPECT_EQ(r.cm->bizbonus->text, "572");
    EXPECT_EQ(r.cm->premiumb->text, "+5,721");
    EXPECT_EQ(r.get(keys::coins), 5);
    EXPECT_EQ(r.cm->totalcoins->text, "+5");
    EXPECT_EQ(r.get(keys::xp), 59);
    EXPECT_EQ(r.cm->totalxp->text, "+59");
    EXPECT_EQ(r.get(keys::dock), port::Porto);
    EXPECT_EQ(r.get(keys::totalcurse), 1);
    // The tenth delivery in a row is the count at which the quest button appears, as the quest
    // test uses it.
    EXPECT_EQ(r.get(keys::consecutive), 10);
    EXPECT_EQ(r.get(keys::atacati), 3);
    EXPECT_EQ(r.get(keys::ratelater), 1);
    EXPECT_EQ(r.get(keys::meniuafisat), 1);
    EXPECT_FALSE(r.cargo->activeSelf());
    EXPECT_EQ(r.cm->speedbutton->get<platform::Image>()->color, (platform::Color{1, 1, 1, 1}));
    r.world.run(1.1);
    EXPECT_EQ(r.get(keys::cursa), 0) << "the trip resets a second after the payout";
    EXPECT_EQ(r.get(keys::cursabani), 0);
    EXPECT_EQ(r.get(keys::bizbonus), 0);
    EXPECT_FALSE(r.row(port::Porto).markerd->activeSelf());
    EXPECT_TRUE(r.row(port::Barcelona).port->activeSelf());
    r.world.run(2.0);
    EXPECT_EQ(r.scale(), 1e-8) << "the finish panel freezes three seconds after it opens";
}

TEST(Arrival, ContinueBeforeAndAfterTheFreeze) {
    for (bool afterFreeze : {false, true}) {
        SCOPED_TRACE(afterFreeze);
        TripRig r;
        r.deliver();
        // The finish panel freezes the clock three seconds after it opens, so 3.5 seconds falls
        // behind that point and 1.5 before it.
        r.world.run(afterFreeze ? 3.5 : 1.5);
        r.cm->ContinueGame();
        EXPECT_FALSE(shown(r.cm->finishpanel));
        EXPECT_EQ(r.scale(), 1.0);
        EXPECT_EQ(r.get(keys::meniuafisat), 0);
        if (afterFreeze) {
            // After the freeze the board comes at the next tick. Closed before it, the board stays
            // away for at least 7.5 more seconds.
            EXPECT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.2)) << "the board at Porto within a second";
        } else {
            r.world.run(7.5);
            EXPECT_FALSE(r.boardOpen());
            EXPECT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 1.6));
            EXPECT_TRUE(shown(r.cm->cargodreapta));
        }
        EXPECT_EQ(r.scene(), "Ocean1");
    }
}

TEST(Arrival, TipsAfterTheSecondAndThirdTrip) {
    // The value is the number of trips done before this one, so 1 makes this the second trip and 2
    // the third. 0 and 3 check that the trips on either side bring no tip.
    for (int before : {0, 1, 2, 3}) {
        SCOPED_TRACE(before);
        TripRig r([before](SeaRig& s) { s.set(keys::totalcurse, before); });
        r.deliver();
        r.cm->ContinueGame();
        r.moveBoat(r.scenePose);  // sailing away: no board freezes the tip's wait
        // The tip falls due 20 seconds after the panel is closed, so it must be absent at 19.5 and
        // there at 20.5.
        r.world.run(19.5);
        EXPECT_FALSE(shown(r.cm->biz));
        r.world.run(1.0);
        const bool tip = before == 1 || before == 2;
        EXPECT_EQ(shown(r.cm->biz), tip);
        if (tip) {
            // A tip sets its own scale, 1e-6, unlike the 1e-8 of a board or finish panel, and
            // HideInfo puts the scale back to 1.
            EXPECT_EQ(r.scale(), 1e-6);
            EXPECT_EQ(r.cm->bizinfo->text, before == 1 ? *customiseTip(1) : *questTip(1));
            r.cm->HideInfo();
            EXPECT_EQ(r.scale(), 1.0);
            EXPECT_FALSE(shown(r.cm->biz));
        } else {
            EXPECT_EQ(r.cm->bizinfo->text, "scene tip");
        }
    }
}

TEST(Arrival, ATipDueUnderAFreezeWaitsForIt) {
    TripRig r([](SeaRig& s) { s.set(keys::totalcurse, 1); });
    r.deliver();
    r.cm->ContinueGame();
    r.moveBoat(r.scenePose);
    r.world.run(15.0);
    r.world.time.timeScale = 0.5;  // a slowed menu is up when the tip falls due
    // Even counted at half speed, twelve seconds bring the wait to 15 + 6 = 21, past the 20 it
    // needs. The tip must stay back until the scale is 1 again, or closing it would undo another
    // menu's slowdown.
    r.world.run(12.0);
    EXPECT_FALSE(shown(r.cm->biz));
    r.world.time.timeScale = 1.0;
    r.world.run(0.1);
    EXPECT_TRUE(shown(r.cm->biz));
}

TEST(Arrival, TheFirstVoyageIsPaidOnceAndReturnsToTheHub) {
    TripRig r([](SeaRig& s) {
        s.set(keys::tutorial, 0);
        s.set(keys::atacati, 0);
    });
    r.deliver();
    EXPECT_TRUE(shown(r.cm->objectives));
    EXPECT_FALSE(shown(r.cm->finishpanel));
    EXPECT_EQ(r.get(keys::cash), 0) << "the objectives come first, unpaid";
    // biztut marks how far the first voyage has come: 1 while the objectives show, 2 after the
    // finish panel is closed. The trip stays in cursa meanwhile, since its pay is still to come.
    EXPECT_EQ(r.get(keys::biztut), 1);
    EXPECT_EQ(r.scale(), 1e-8);
    EXPECT_EQ(r.get(keys::cursa), port::Porto);
    r.world.random.scriptInts({1000, 1000});
    r.cm->CompleteTutorial();
    // The second press must not pay again, which the single payment and the counts of 1 below
    // confirm.
    r.cm->CompleteTutorial();  // a second press in the same frame
    r.world.run(0.2);
    EXPECT_EQ(r.get(keys::tutorial), 1);
    EXPECT_TRUE(shown(r.cm->finishpanel));
    EXPECT_FALSE(shown(r.cm->objectives));
    EXPECT_EQ(r.get(keys::cash), 23014);
    EXPECT_EQ(r.get(keys::totalcurse), 1);
    EXPECT_EQ(r.get(keys::consecutive), 1);
    EXPECT_EQ(r.get(keys::atacati), 1);
    EXPECT_EQ(r.get(keys::ratelater), 1);
    EXPECT_FALSE(r.hud->enabled()) << "the finish panel hides the HUD again";
    r.cm->ContinueGame();
    EXPECT_EQ(r.get(keys::biztut), 2);
    r.world.frame(kFrame);
    EXPECT_EQ(r.scene(), "MainMenu2");
    EXPECT_GT(keys::get(r.world.store, keys::playtime), 0.0f);
}

// A kill at any frame around an arrival: the save is what the store's file holds after each
// frame, copied as a killed game would leave it. Each copy holds either the trip still running
// or the trip counted and paid, never the boat at the destination unpaid; and the game started
// again on it pays nothing more.
class ArrivalKill : public ::testing::Test {
 protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "arrival_kill_XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and it returns null when no folder could be made.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The store moves to a save file, keeping what the rig has set so far.
    void attachSave(SeaRig& s) {
        // The values are collected before the file is attached and written back afterwards, so
        // that they land in the file. Only int values may have been set by then: std::get throws
        // on any other type.
        std::vector<std::pair<std::string, platform::StoreValue>> kept;
        for (const std::string& k : s.world.store.keys()) kept.emplace_back(k, *s.world.store.find(k));
        ASSERT_TRUE(s.world.store.attachFile(dir + "/save.db").ok);
        for (const auto& [k, v] : kept) s.world.store.setInt(k, std::get<int32_t>(v));
    }
    // Runs `frames` frames, keeping a copy of the save after each one that changed it.
    void runCopying(SeaRig& r, int frames) {
        namespace fs = std::filesystem;
        std::string last;
        for (int i = 0; i < frames; ++i) {
            r.world.frame(kFrame);
            std::string bytes;
            // SQLite can commit a change to the -wal file alone and leave save.db untouched, so
            // both are read to notice a change. A file that is not there reads as empty.
            for (const char* f : {"/save.db", "/save.db-wal"}) {
                std::ifstream in(dir + f, std::ios::binary);
                bytes += std::string(std::istreambuf_iterator<char>(in), {});
            }
            if (bytes == last) continue;
            last = bytes;
            const std::string copy = dir + "/copy" + std::to_string(copies.size());
            fs::create_directory(copy);
            // The -wal copy must keep its name beside the database, because SQLite finds it by
            // name and takes the latest commits from it.
            for (const char* f : {"/save.db", "/save.db-wal"})
                if (fs::exists(dir + f)) fs::copy_file(dir + f, copy + f);
            copies.push_back(copy + "/save.db");
        }
    }

    std::string dir;
    std::vector<std::string> copies;
};

TEST_F(ArrivalKill, EveryFrameLeavesTheTripRunningOrPaid) {
    struct Case {
        const char* name;
        bool firstVoyage;  // killed between completing the first voyage and its pay
    };
    for (Case c : {Case{"an arrival", false}, Case{"the first voyage's completion", true}}) {
        SCOPED_TRACE(c.name);
        // Copies are numbered by the length of this list, so the folder has to be emptied with it.
        // Otherwise the second case would meet the first one's copy0, and copy_file fails on a
        // file that exists.
        copies.clear();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        {
            TripRig r([&](SeaRig& s) {
                attachSave(s);
                s.set(keys::cash, 1000);
                if (c.firstVoyage) s.set(keys::tutorial, 0);
            });
            scriptWestBoard(r, 44999);
            ASSERT_TRUE(r.runUntil([&] { return r.boardOpen(); }, 10));
            r.world.frame(kFrame);
            r.cm->CursaPorto();
            r.world.run(1.5);
            r.world.random.scriptInts({1000, 1000});
            if (c.firstVoyage) {
                r.toLoadPoint(port::Porto);
                ASSERT_TRUE(r.runUntil([&] { return shown(r.cm->objectives); }, 1.5));
                r.world.frame(kFrame);
                r.world.random.scriptInts({1000, 1000});
                r.cm->CompleteTutorial();
            } else {
                r.toLoadPoint(port::Porto);  // found at the loop's next tick, within a second
            }
            // At 60 frames a second, 90 frames are 1.5 seconds, enough for the tick that finds the
            // arrival. Completing the first voyage pays without that wait, so 30 frames, half a
            // second, will do.
            runCopying(r, c.firstVoyage ? 30 : 90);
            ASSERT_TRUE(shown(r.cm->finishpanel));
        }
        ASSERT_GE(copies.size(), 2u);
        int running = 0, paid = 0;
        for (const std::string& copy : copies) {
            SCOPED_TRACE(copy);
            int32_t cash = 0;
            {
                platform::Store s;
                ASSERT_TRUE(s.attachFile(copy).ok);
                cash = s.getInt("cash");
                // An exact match is asked for, so a payment written in part falls into the other
                // branch and fails there on its cash.
                const bool isPaid = cash == 1000 + 23014;
                if (isPaid) {
                    ++paid;
                    EXPECT_EQ(s.getInt("dock"), port::Porto);
                    EXPECT_EQ(s.getInt("totalcurse"), 1);
                    EXPECT_EQ(s.getInt("tutorial"), 1);
                } else {
                    ++running;
                    EXPECT_EQ(cash, 1000);
                    EXPECT_EQ(s.getInt("cursa"), port::Porto);
                    EXPECT_EQ(s.getInt("tutorial"), c.firstVoyage ? 0 : 1);
                    // On a first voyage the boat has already arrived when the copying starts, so
                    // dock and totalcurse are compared only for a plain arrival.
                    if (!c.firstVoyage) {
                        EXPECT_EQ(s.getInt("dock"), port::Quebec) << "docked, unpaid";
                        EXPECT_EQ(s.getInt("totalcurse"), 0);
                    }
                }
            }
            // The store above has gone out of scope, so the new game is the one user of this copy.
            // Its start-up clears the unfinished trip, which is why cursa ends at 0 and the cash
            // stays as saved in both branches.
            SeaRig again([&](SeaRig& s) { ASSERT_TRUE(s.world.store.attachFile(copy).ok); });
            again.world.run(2.5);
            EXPECT_EQ(again.get(keys::cash), cash) << "the game started again pays nothing more";
            EXPECT_EQ(again.get(keys::cursa), 0);
        }
        // Both kinds must turn up. If the copies all lay on one side of the payout, the checks
        // above would pass without having seen the moment that matters.
        EXPECT_GT(running, 0);
        EXPECT_GT(paid, 0);
    }
}

TEST(Arrival, QuestButtonLoadsTheQuestOnce) {
    SeaRig r([](SeaRig& s) { s.set(keys::consecutive, 10); });
    r.world.run(1.1);
    EXPECT_TRUE(r.cm->startquest->activeSelf());
    EXPECT_FALSE(r.cm->questicon->activeSelf());
    EXPECT_TRUE(platform::isOpen(r.cm->questav)) << "the banner opens at the first tick";
    // The panel buttons are ignored during the information window opened at start-up, so the test
    // waits until it is over.
    r.world.run(1.0);
    r.cm->PanelSus();
    EXPECT_FALSE(platform::isOpen(r.cm->questav)) << "the first information panel closes it";
    EXPECT_TRUE(platform::isOpen(r.cm->panouinfo));
    r.cm->PanelSus();
    // Called twice in a row, as by a double press; the scene must still change to the quest.
    r.cm->StartQuest();
    r.cm->StartQuest();
    EXPECT_TRUE(r.runUntil([&] { return r.scene() == "quest"; }, 2.0));
}

TEST(HudPanels, DebouncedByTheInfoWindow) {
    SeaRig r;
    r.cm->BonusSus();
    EXPECT_FALSE(platform::isOpen(r.cm->bonusinfo)) << "nothing in the start-up's window";
    r.world.run(2.1);
    r.cm->BonusSus();
    EXPECT_TRUE(platform::isOpen(r.cm->bonusinfo));
    EXPECT_FALSE(r.cm->butonpanou->activeSelf());
    // The bonus panel is up, so a press for the other panel is ignored and the two never overlap
    // here.
    r.cm->PanelSus();
    EXPECT_FALSE(platform::isOpen(r.cm->panouinfo));
    r.world.run(7.1);
    EXPECT_FALSE(platform::isOpen(r.cm->bonusinfo));
    // The panel closes first and its button returns up to a second later, so the two are checked
    // apart.
    r.world.run(1.0);
    EXPECT_TRUE(r.cm->butonpanou->activeSelf());
    EXPECT_FALSE(r.cm->butonbonus->activeSelf()) << "the bonus button only during a trip";
    EXPECT_EQ(r.cm->panelafisat, 0);
}

}  // namespace
