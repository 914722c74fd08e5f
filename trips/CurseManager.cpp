/*
 * Runs a delivery trip at sea, from the board of offers to the payout. Once a second tick updates
 * the clock and HUD, then either opens a board for a boat at a load point or starts Finish for one
 * that has reached its destination. The stored "cursa" says which it is: 0 means no trip, a port
 * number means a trip to that port. Between ticks, button handlers and delayed routines move the
 * trip on, from AcceptContract through HidePickups and Finish to ContinueGame. vazut blocks tick
 * from opening or finishing anything twice, and board_ records which board will take a button
 * press.
 */
#include "trips/CurseManager.h"

#include <utility>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "common/player.h"
#include "common/ports.h"
#include "platform/core/world.h"

namespace game {

namespace {

// Near zero but not zero. A delay multiplied by the scale shrinks with it: the 8 s of NewCursa
// becomes 8e-8 when it is worked out under this freeze.
constexpr double kBoardFreeze = 1e-8;
constexpr double kTipFreeze = 1e-6;
// The general volume while a board or result panel is up; the handlers that close one bring it
// back to 1.
constexpr float kMenuVolume = 0.1f;

// The accept handlers by portid.
constexpr std::array<std::string_view, 15> kAcceptHandlers{
    "CursaQuebec", "CursaNY",    "CursaMiami",   "CursaBelem", "CursaSalvador", "CursaRio",       "CursaBuenos",
    "CursaCapeTown", "CursaDakar", "CursaWalvis", "CursaAbidjan", "CursaBarca",  "CursaPorto", "CursaLiverpool",
    "CursaReyk",
};

// The row backgrounds by game mode; null for another mode (the scene's stay).
const char* rowBackground(int32_t gamemode) {
    switch (gamemode) {
        case category::Cargo: return "Images/fillyellow";
        case category::Tanker: return "Images/fillred";
        case category::Cruise: return "Images/fillbar";
        default: return nullptr;
    }
}

// The delta is 64 bits wide and may be negative, as for the timer cut. A sum that is too large
// saturates instead of wrapping round.
void add(platform::Store& store, const keys::IntKey& key, int64_t delta) {
    keys::set(store, key, addSaturating(keys::get(store, key), delta));
}

}  // namespace

// startRoutine finds a routine by these names, so a new routine that is started by name needs an
// entry here with exactly the same spelling.
CurseManager::CurseManager() {
    registerRoutine("PanelAfisat", &CurseManager::PanelAfisat);
    registerRoutine("ResetCursa", &CurseManager::ResetCursa);
    registerRoutine("NewCursa", &CurseManager::NewCursa);
    registerRoutine("SaveDistance", &CurseManager::SaveDistance);
    registerRoutine("ShowButton", &CurseManager::ShowButton);
    registerRoutine("TestPickup", &CurseManager::TestPickup);
    registerRoutine("CheckUpdate", &CurseManager::CheckUpdate);
    registerRoutine("CheckPort", &CurseManager::CheckPort);
    registerRoutine("CheckDistance", &CurseManager::CheckDistance);
    registerRoutine("HideShadows", &CurseManager::HideShadows);
    registerRoutine("HidePickups", &CurseManager::HidePickups);
    registerRoutine("checkbonus", &CurseManager::checkbonus);
    registerRoutine("HideBonusSus", &CurseManager::HideBonusSus);
    registerRoutine("HidePanelSus", &CurseManager::HidePanelSus);
    registerRoutine("Finish", &CurseManager::Finish);
    registerRoutine("Freeze2", &CurseManager::Freeze2);
    registerRoutine("checkcurse", &CurseManager::checkcurse);
    registerRoutine("loadquest", &CurseManager::loadquest);
    registerPirates();
    registerCruise();
}

// Null for anything but a port number. Callers rely on this to treat a "cursa" of 0 as no
// destination.
CurseManager::PortRow* CurseManager::row(int32_t portid) {
    return isPort(portid) ? &ports[static_cast<size_t>(portid - 1)] : nullptr;
}

// The table is indexed by portid - 1, so its order must follow the port numbers. Other numbers
// give an empty name.
std::string_view CurseManager::acceptHandler(int32_t portid) {
    return isPort(portid) ? kAcceptHandlers[static_cast<size_t>(portid - 1)] : std::string_view{};
}

// ---- Start-up ----

void CurseManager::Start() {
    auto& w = world();
    auto& store = w.store;
    // Nothing of a trip survives a visit: no boost, bonus, trip menu or attack is up yet.
    for (const auto& key : {keys::boostactive, keys::speedboost, keys::bizbonus, keys::cursabonus, keys::atacat,
                            keys::meniuafisat})
        keys::set(store, key, 0);
    for (platform::Object* o : {cinema, party, infobox, food, happy, sad}) setActive(o, false);
    // tick refreshes the HUD numbers while this is 1. PanelAfisat clears it after 2 s, and the
    // first tick comes after 1 s, so the HUD is filled once before the panels can be opened.
    panelafisat = 1;
    startRoutine("PanelAfisat");

    const int32_t gamemode = keys::get(store, keys::gamemode);
    barcamea = playerBoat(w);
    marfa = w.findWithTag("marfa");
    // In cargo and tanker play the deck cargo stays hidden until HidePickups begins a trip.
    if (gamemode <= category::Tanker) setActive(marfa, false);
    setText(destinationtext, "");

    // A trip left from an earlier visit is cleared here, before the loop's first tick, so a
    // board that opens at once is never cancelled or stripped of its markers afterwards.
    keys::set(store, keys::cursa, 0);
    keys::set(store, keys::cursabani, 0);
    keys::set(store, keys::bizbonus, 0);
    hideMarkers();
    showPorts(true);
    source = object().get<platform::AudioSource>();
    Player = playerBoat(w);

    // "cursa" is 0 here, so CheckPort ends at once; AcceptContract starts it again. The other two
    // renew themselves for as long as the scene runs.
    startRoutine("CheckPort");
    startRoutine("CheckDistance");
    startRoutine("CheckUpdate");

    if (const char* path = rowBackground(gamemode)) {
        const auto sprite = w.resources.loadSprite(path);
        for (PortRow& r : ports)
            if (r.fundal) r.fundal->sprite = sprite;
    }

    const int32_t language = keys::get(store, keys::language);
    // English takes just the win and lose texts from the table and keeps the scene's other labels.
    // A language without a table changes nothing.
    if (const TripLabels* l = tripLabels(language)) {
        setText(wintext, l->wintext);
        setText(losetext, l->losetext);
        if (language != lang::English) {
            setText(attackinfo, l->attackinfo);
            setText(satisfaction, l->satisfaction);
            setText(incomes, l->incomes);
            setText(cinemat, l->cinemat);
            setText(foodt, l->foodt);
            setText(partyt, l->partyt);
            setText(jtext, l->jtext);
        }
    }

    // The boat is moved to the port where it last docked. lastPos is read after the move, so the
    // jump from the scene's position is not counted as distance sailed.
    if (barcamea) {
        if (const PortInfo* dock = portInfo(keys::get(store, keys::dock))) {
            barcamea->transform.setPosition(dock->dock.position);
            barcamea->transform.setEulerAngles(dock->dock.euler);
        }
        lastPos = barcamea->transform.position();
    }
    startRoutine("SaveDistance");
    if (gamemode == category::Cruise) startIfRegistered("CheckInfo");
}

// ---- The short routines ----

platform::Routine CurseManager::PanelAfisat() {
    co_await wait(2);
    panelafisat = 0;
}

platform::Routine CurseManager::ResetCursa() {
    co_await wait(world().time.timeScale * 1);
    reset();
}

// Clears the finished trip and brings all the ports back. The markers go a moment later, through
// HideShadows.
void CurseManager::reset() {
    auto& store = world().store;
    keys::set(store, keys::cursa, 0);
    keys::set(store, keys::cursabani, 0);
    keys::set(store, keys::bizbonus, 0);
    startRoutine("HideShadows");
    showPorts(true);
}

platform::Routine CurseManager::NewCursa() {
    // Until this runs, a boat still lying at a load point gets no new board.
    co_await wait(world().time.timeScale * 8);
    vazut = 0;
}

platform::Routine CurseManager::SaveDistance() {
    co_await wait(world().time.timeScale * 3);
    if (barcamea) {
        // Measures a straight line for each stretch and drops the partial mile: 25 units add 2
        // miles, and the other 5 are lost because lastPos moves on regardless. Fewer than 10 units
        // in one stretch add nothing.
        const platform::Vec3 now = barcamea->transform.position();
        add(world().store, keys::distancetraveled, wholeMiles(platform::Vec3::distance(lastPos, now)));
        lastPos = now;
    }
    startRoutine("SaveDistance");
}

platform::Routine CurseManager::ShowButton() {
    // One second more than the 7 s after which a panel closes at normal speed, so the buttons
    // return when it is already shut. The bonus button is for a trip under way and stays hidden
    // without one.
    co_await wait(8);
    panelafisat = 0;
    if (keys::get(world().store, keys::cursa) >= 1) setActive(butonbonus, true);
    setActive(butonpanou, true);
}

platform::Routine CurseManager::TestPickup() {
    // HidePickups has just hidden all the ports; this brings back the destination alone.
    co_await wait(0.1);
    if (PortRow* r = row(keys::get(world().store, keys::cursa))) setActive(r->port, true);
}

// ---- The trip loop ----

platform::Routine CurseManager::CheckUpdate() {
    co_await wait(1);
    tick();
    startRoutine("CheckUpdate");
}

// The order matters: the timer comes before the HUD so that a cut shows in the same tick, and the
// arrival check comes last because it can return early.
void CurseManager::tick() {
    auto& store = world().store;
    add(store, keys::rewardtime, 1);
    // Runs on the first tick of a visit. PanelSus later moves the value on to 2.
    if (questavailable == 0) {
        questavailable = 1;
        if (keys::get(store, keys::consecutive) >= 10) platform::toggleOpen(questav);
    }
    keys::tickCaptainsPay(store);

    const int32_t gamemode = keys::get(store, keys::gamemode);
    // With 5 s left it stores 4 and shows "4s". After "0s" has been shown, the next tick takes the
    // branch below, where fixat makes sure the bonus is cut once for each trip; a cruise drops
    // from 20000 to 5000. HidePickups clears fixat again.
    if (const int32_t left = keys::get(store, keys::timpcursa); left >= 1) {
        keys::set(store, keys::timpcursa, left - 1);
        setText(timetext, std::to_string(left - 1) + "s");
    } else if (fixat == 0) {
        fixat = 1;
        setText(timetext, "0");
        add(store, keys::cursabonus, -int64_t{timerCut(gamemode)});
    }

    // Start and ContinueGame raise this flag for 2 s and an opened panel for 8 s. Outside those
    // times the HUD keeps its last numbers, and no level is gained either, because the level rule
    // is applied inside this block.
    if (panelafisat == 1) {
        if (keys::get(store, keys::cursa) >= 1) {
            setText(bonussuma, bonusText(keys::get(store, keys::cursabonus)));
            setText(damagetimes, std::to_string(keys::get(store, keys::damagetime)) + "/5");
        }
        const int32_t streak = keys::get(store, keys::consecutive);
        if (streak >= 10) {
            setActive(questicon, false);
            setActive(startquest, true);
        } else if (const auto text = consecutiveText(keys::get(store, keys::language), streak)) {
            setText(consecutive, *text);
        }
        const int32_t level = keys::get(store, keys::level);
        setText(xpnr, "Level " + std::to_string(level));
        // One level at most per tick. With 900 points at level 1 the bar shows 900 against 300,
        // and level 2 with 600 points is stored; the next refresh raises it to 3. Texts and bar
        // show the state before the step.
        const LevelStep step = levelRule(level, keys::get(store, keys::xp));
        if (levelBar) {
            levelBar->SetMaxValue(step.need);
            levelBar->SetLevel(keys::get(store, keys::xp));
        }
        if (step.raised) {
            keys::set(store, keys::level, step.level);
            keys::set(store, keys::xp, step.xp);
        }
        setText(coinnr, seaAmountText(keys::get(store, keys::coins)));
        setText(cashnr, seaAmountText(keys::get(store, keys::cash)));
    }

    if (keys::get(store, keys::stopfinish) != 0 || vazut != 0 || !Player) return;
    const int32_t cursa = keys::get(store, keys::cursa);
    if (PortRow* r = row(cursa)) {
        if (boatWithinReach(*r)) {
            // Finish waits 0.1 s and then sets vazut, well before the next tick, so one arrival
            // starts it once.
            arrivedAt_ = cursa;  // "dock" is written by Finish, in the frame that counts the trip
            startRoutine("Finish");
        }
        return;
    }
    // A "cursa" that is neither 0 nor a port number opens no board.
    if (cursa != 0) return;
    // openBoardAt sets vazut, which ends both loops, so one board opens even if two load points
    // are within reach.
    for (int32_t id = port::First; id <= port::LastWest && vazut == 0; ++id)
        if (boatWithinReach(*row(id))) openBoardAt(Side::West);
    for (int32_t id = port::LastWest + 1; id <= port::Last && vazut == 0; ++id)
        if (boatWithinReach(*row(id))) openBoardAt(Side::East);
}

bool CurseManager::boatWithinReach(const PortRow& r) const {
    return Player && r.load && withinReach(Player->transform.position(), r.load->transform.position());
}

// Player and o must not be null; the callers test both first.
double CurseManager::distanceTo(const platform::Object* o) const {
    return platform::Vec3::distance(Player->transform.position(), o->transform.position());
}

// portSide is the side where the boat lies, and the board lists the ports of the other side: a
// boat at a western port is offered eastern destinations.
void CurseManager::openBoardAt(Side portSide) {
    auto& w = world();
    auto& store = w.store;
    const bool west = portSide == Side::West;
    keys::set(store, keys::cursastop, 1);
    vazut = 1;
    toggleHud();
    setActive(jobs, true);
    if (west) {
        keys::set(store, keys::meniuafisat, 1);
        play(showcurse);
    } else {
        play(showcurse);
        keys::set(store, keys::meniuafisat, 1);
    }
    w.audio.volume = kMenuVolume;
    w.time.timeScale = kBoardFreeze;
    setActive(west ? cargostanga : cargodreapta, true);
    board_ = west ? Board::Stanga : Board::Dreapta;

    const int32_t gamemode = keys::get(store, keys::gamemode);
    const int32_t first = west ? port::LastWest + 1 : port::First;
    const int32_t last = west ? port::Last : port::LastWest;
    for (int32_t id = first; id <= last; ++id) {
        PortRow& r = *row(id);
        if (r.distanta && r.port) r.distanta->text = boardDistanceText(distanceTo(r.port));
        // A goods type is drawn for the listed ports alone, all of them before fillBoard makes its
        // own draws. Scripted tests depend on this order.
        r.marfatype = drawGoodsType(gamemode, w.random);
    }
    // Filled in the same step that shows the rows: a fill left to a later frame stalls while
    // anything holds the time scale at 0 (a tutorial panel, the pause menu) and leaves rows with
    // their names and distances but no goods, weight, fuel or pay.
    fillBoard();
}

// ---- The board fill ----

void CurseManager::fillBoard() {
    auto& w = world();
    auto& store = w.store;
    const int32_t mode = boardMode(keys::get(store, keys::gamemode));
    const int32_t language = keys::get(store, keys::language);
    // paybase outlives the board. A boat outside the ladder of its mode is therefore paid by the
    // base an earlier fill left there.
    applyPayLadder(mode, keys::get(store, keys::vaporr), paybase);
    for (int32_t id = port::First; id <= port::Last; ++id) {
        PortRow& r = *row(id);
        // A row with no valid goods type is passed over and keeps its texts and its stored pay.
        const Goods* g = goods(mode, r.marfatype);
        if (!g) continue;
        if (r.iconita) r.iconita->sprite = w.resources.loadSprite(std::string(g->icon));
        // The result is read below without a test. That holds as long as the types known to
        // goods() are also accepted by the two contract functions, so a new goods type has to be
        // added to both.
        const auto contract = mode == category::Cruise ? cruiseContract(id, r.marfatype, paybase, w.random)
                                                       : freightContract(mode, r.marfatype, paybase, w.random);
        setText(r.greutate, contract->loadText);
        setText(r.fuel, contract->fuelText);
        setText(r.money, contract->payText);
        // The pay is stored by port, where AcceptContract picks it up if this row is chosen.
        keys::set(store, keys::cursabani(id), contract->pay);
        if (const std::string_view* name = goodsName(mode, r.marfatype, language)) setText(r.marfa, *name);
    }
}

// ---- Accepting and declining ----

void CurseManager::CursaQuebec() { AcceptContract(port::Quebec); }
void CurseManager::CursaNY() { AcceptContract(port::NewYork); }
void CurseManager::CursaMiami() { AcceptContract(port::Miami); }
void CurseManager::CursaBelem() { AcceptContract(port::Belem); }
void CurseManager::CursaSalvador() { AcceptContract(port::Salvador); }
void CurseManager::CursaRio() { AcceptContract(port::RioDeJaneiro); }
void CurseManager::CursaBuenos() { AcceptContract(port::BuenosAires); }
void CurseManager::CursaCapeTown() { AcceptContract(port::CapeTown); }
void CurseManager::CursaDakar() { AcceptContract(port::Dakar); }
void CurseManager::CursaWalvis() { AcceptContract(port::WalvisBay); }
void CurseManager::CursaAbidjan() { AcceptContract(port::Abidjan); }
void CurseManager::CursaBarca() { AcceptContract(port::Barcelona); }
void CurseManager::CursaPorto() { AcceptContract(port::Porto); }
void CurseManager::CursaLiverpool() { AcceptContract(port::Liverpool); }
void CurseManager::CursaReyk() { AcceptContract(port::Reykjavik); }

void CurseManager::AcceptContract(int32_t portid) {
    auto& w = world();
    auto& store = w.store;
    PortRow* r = row(portid);
    const PortInfo* info = portInfo(portid);
    // Only a row of the open board, and only once: a second press finds the board closed.
    const Board lists = isWestPort(portid) ? Board::Dreapta : Board::Stanga;
    if (!r || !info || board_ != lists || keys::get(store, keys::cursa) != 0) return;

    // Fixes the trip's pay at the figure shown on the board. checkbonus and Finish both work from
    // this copy.
    keys::set(store, keys::cursabani, keys::get(store, keys::cursabani(portid)));
    setActive(r->markerd, true);
    setActive(r->markersh, true);
    setText(destinatie, info->displayName);
    keys::set(store, keys::meniuafisat, 0);
    toggleHud();
    w.time.timeScale = 1;
    startRoutine("HidePickups");
    play(selectcurse);
    // This has to come before CheckPort is started, as that routine reads the destination from
    // here.
    keys::set(store, keys::cursa, portid);
    setActive(jobs, false);
    startRoutine("CheckPort");
    setActive(lists == Board::Dreapta ? cargodreapta : cargostanga, false);
    board_ = Board::None;
    // checkbonus runs a second later and needs the goods of this trip, so the type is kept apart
    // from the row.
    acceptedType_ = r->marfatype;
    startRoutine("checkbonus");
}

platform::Routine CurseManager::HidePickups() {
    co_await wait(0.1);
    auto& w = world();
    auto& store = w.store;
    // Prepares the timer cut for the new trip. The bonus is also set afresh below, so nothing from
    // the time before the trip carries over.
    fixat = 0;
    keys::set(store, keys::damagetime, 0);
    keys::set(store, keys::timpcursa, w.random.range(kTripTimeMin, kTripTimeMax));
    setText(damagetimes, std::to_string(keys::get(store, keys::damagetime)));
    setActive(butonbonus, true);
    const int32_t gamemode = keys::get(store, keys::gamemode);
    keys::set(store, keys::cursabonus, startBonus(gamemode));
    if (gamemode <= category::Tanker) {
        setActive(marfa, true);
    } else {
        startIfRegistered("cruisebegin");
    }
    setText(notification, "");
    startIfRegistered("LoadPirates");
    w.audio.volume = 1;
    showPorts(false);
    // From here tick looks for the arrival. It cannot open a board, since "cursa" already holds
    // the destination.
    vazut = 0;
    startRoutine("TestPickup");
}

platform::Routine CurseManager::checkbonus() {
    co_await wait(world().time.timeScale * 1);
    auto& store = world().store;
    // Type 2 is tuna in cargo play. The flag may also be true in other modes, where acceptBonus
    // gives the tuna market nothing. With business 4 owned and a cargo pay of 5721 the result is
    // 572.
    const int64_t bonus =
        acceptBonus(keys::get(store, keys::gamemode), keys::get(store, keys::cursabani), acceptedType_ == 2,
                    [&store](int32_t id) { return keys::get(store, keys::biz(id)) == 1; });
    if (bonus != 0) add(store, keys::bizbonus, bonus);
}

void CurseManager::HideCargoDreapta() { decline(Board::Dreapta); }
void CurseManager::HideCargoStanga() { decline(Board::Stanga); }

void CurseManager::decline(Board which) {
    // A press for a board that is not open does nothing. Without this test the HUD would be
    // flipped the wrong way.
    if (board_ != which) return;
    auto& w = world();
    toggleHud();
    setActive(jobs, false);
    w.audio.volume = 1;
    play(showcurse);
    keys::set(w.store, keys::meniuafisat, 0);
    // Time is released before NewCursa starts, so its delay is a full 8 s, in which the boat can
    // leave the load point before a board may open again.
    w.time.timeScale = 1;
    startRoutine("NewCursa");
    setActive(which == Board::Dreapta ? cargodreapta : cargostanga, false);
    board_ = Board::None;
}

// ---- The HUD panels ----

void CurseManager::BonusSus() { openHudPanel(bonusinfo, "HideBonusSus"); }

void CurseManager::PanelSus() {
    // openHudPanel makes the same test, but it is needed here too: a refused press must not go on
    // to the quest panel below.
    if (panelafisat != 0) return;
    openHudPanel(panouinfo, "HidePanelSus");
    if (keys::get(world().store, keys::consecutive) >= 10 && questavailable == 1) {
        questavailable = 2;
        platform::toggleOpen(questav);
    }
}

// closer must name the routine that toggles this same panel, since it is shut by a second toggle.
// panelafisat stays 1 until ShowButton clears it and refuses other panels until then.
void CurseManager::openHudPanel(platform::Object* panel, std::string_view closer) {
    if (panelafisat != 0) return;
    panelafisat = 1;
    setActive(butonpanou, false);
    setActive(butonbonus, false);
    play(showcurse);
    startRoutine(closer);
    startRoutine("ShowButton");
    platform::toggleOpen(panel);
}

platform::Routine CurseManager::HideBonusSus() {
    co_await wait(world().time.timeScale * 7);
    platform::toggleOpen(bonusinfo);
}

platform::Routine CurseManager::HidePanelSus() {
    co_await wait(world().time.timeScale * 7);
    platform::toggleOpen(panouinfo);
}

// ---- Arrival and payout ----

platform::Routine CurseManager::Finish() {
    co_await wait(0.1);
    auto& w = world();
    auto& store = w.store;
    // The first voyage arrives twice (its objectives, then its pay) but is one delivery.
    const bool repeat = std::exchange(tutorialRepeat_, false);
    // The port reached and the first voyage's completion land in the frame that counts and
    // pays, so no save ever holds an arrival whose delivery was not counted and paid.
    if (isPort(arrivedAt_)) keys::set(store, keys::dock, std::exchange(arrivedAt_, 0));
    if (repeat) {
        keys::set(store, keys::tutorial, 1);
        keys::set(store, keys::totalcurse, 0);
    }
    for (platform::Object* o : {infobox, party, food, cinema}) setActive(o, false);
    keys::set(store, keys::cursastop, 1);
    keys::set(store, keys::boostactive, 0);
    keys::set(store, keys::speedboost, 0);
    if (!repeat) add(store, keys::atacati, 1);
    if (auto* image = speedbutton ? speedbutton->get<platform::Image>() : nullptr) image->color = {1, 1, 1, 1};
    if (!repeat) add(store, keys::ratelater, 1);
    const int32_t gamemode = keys::get(store, keys::gamemode);
    if (gamemode <= category::Tanker) setActive(marfa, false);
    add(store, keys::totalcurse, 1);
    // The streak stops at 10, the value at which tick offers the quest.
    if (!repeat && keys::get(store, keys::consecutive) <= 9) add(store, keys::consecutive, 1);
    // "cursa" still names this port and the boat is still there, so without this the next tick
    // would start Finish again.
    vazut = 1;
    dropPendingAttack();

    if (keys::get(store, keys::tutorial) == 0) {
        play(showcurse);
        w.audio.volume = kMenuVolume;
        w.time.timeScale = kBoardFreeze;
        toggleHud();
        setActive(objectives, true);
        objectivesShown_ = true;
        keys::set(store, keys::biztut, 1);
        co_return;
    }

    const int32_t cursabani = keys::get(store, keys::cursabani);
    // For a pay of 5721, a time bonus of 11000 and a business bonus of 572 the cash is 23014. The
    // same result holds the texts, so panel and store agree.
    const Payout pay = payout(cursabani, keys::get(store, keys::cursabonus), keys::get(store, keys::bizbonus),
                              keys::get(store, keys::biznr));
    setText(bizbonus, pay.businessBonusText);
    setText(othb, pay.timeBonusText);
    const int32_t coins = drawCoins(gamemode, w.random);
    setText(totalcoins, "+" + std::to_string(coins));
    add(store, keys::coins, coins);
    keys::set(store, keys::lastcoins, coins);
    setText(totalcash, pay.cashText);
    add(store, keys::cash, pay.cash);
    add(store, keys::totalincasari, pay.cash);
    keys::set(store, keys::lastcash, pay.cash);
    // Modes other than cargo, tanker and cruise give no experience, and the text and the stored
    // values then stay as they are.
    if (const auto xp = drawExperience(gamemode, w.random)) {
        setText(totalxp, "+" + formatGrouped(*xp));
        add(store, keys::xp, *xp);
        keys::set(store, keys::lastxp, *xp);
    }
    w.audio.volume = kMenuVolume;
    toggleHud();
    keys::set(store, keys::meniuafisat, 1);
    play(showcurse);
    // The trip is cleared after 1 s and the freeze follows after 3 s, so the clearing is done
    // while time still runs normally.
    startRoutine("ResetCursa");
    setActive(finishpanel, true);
    finishShown_ = true;
    startRoutine("Freeze2");
    setText(premiumb, pay.premiumText);
}

platform::Routine CurseManager::Freeze2() {
    co_await wait(3);
    world().time.timeScale = kBoardFreeze;
}

void CurseManager::ContinueGame() {
    // The panel can be closed once; a second press would flip the HUD again.
    if (!finishShown_) return;
    finishShown_ = false;
    auto& w = world();
    auto& store = w.store;
    setActive(butonbonus, false);
    // Lets tick refresh the HUD for 2 s, which shows the new cash and applies a level that was
    // earned.
    panelafisat = 1;
    keys::set(store, keys::meniuafisat, 0);
    startRoutine("PanelAfisat");
    keys::set(store, keys::cursa, 0);
    startRoutine("NewCursa");  // its delay is 8 s times the panel's scale
    // If the panel is closed within 3 s the freeze is still pending, and it would stop the game
    // after the panel has gone.
    stopRoutine("Freeze2");
    w.audio.volume = 1;
    w.time.timeScale = 1;
    play(showcurse);
    setActive(finishpanel, false);
    startRoutine("checkcurse");
    toggleHud();
    // After the first voyage the player is sent to scene 2. The step from 1 to 2 keeps later trips
    // from doing the same.
    if (keys::get(store, keys::biztut) == 1) {
        keys::set(store, keys::biztut, 2);
        // This must come before the load, because the time it adds is counted from the start of
        // the current scene.
        accruePlayTime();
        w.scenes.loadScene(2);
    }
}

void CurseManager::CompleteTutorial() {
    if (!objectivesShown_) return;
    objectivesShown_ = false;
    auto& w = world();
    w.audio.volume = 1;
    w.time.timeScale = 1;
    play(showcurse);
    setActive(objectives, false);
    tutorialRepeat_ = true;  // "tutorial" 1 and "totalcurse" 0 are written with the pay
    startRoutine("Finish");
    // Shows the HUD again for a moment; the second Finish hides it 0.1 s later, and ContinueGame
    // brings it back.
    toggleHud();
}

platform::Routine CurseManager::checkcurse() {
    co_await wait(20);
    // A tip never opens over a freeze, so closing it cannot release a board or a menu.
    if (world().time.timeScale != 1.0) co_await until([this] { return world().time.timeScale == 1.0; });
    auto& w = world();
    // "totalcurse" already includes the trip just paid: the second brings the tip about the ship
    // and the third the one about quests.
    const int32_t trips = keys::get(w.store, keys::totalcurse);
    if (trips != 2 && trips != 3) co_return;
    w.time.timeScale = kTipFreeze;
    setActive(biz, true);
    tipShown_ = true;
    const int32_t language = keys::get(w.store, keys::language);
    // A language without a tip leaves the text that is already in the panel.
    if (const std::string_view* tip = trips == 2 ? customiseTip(language) : questTip(language)) setText(bizinfo, *tip);
}

void CurseManager::HideInfo() {
    if (!tipShown_) return;
    tipShown_ = false;
    setActive(biz, false);
    world().time.timeScale = 1;
    play(showcurse);
}

void CurseManager::StartQuest() {
    // Stays set, so repeated presses load the quest scene once.
    if (questStarted_) return;
    questStarted_ = true;
    startRoutine("loadquest");
}

platform::Routine CurseManager::loadquest() {
    co_await wait(world().time.timeScale * 1);
    accruePlayTime();
    auto op = world().scenes.loadSceneAsync("quest");
    co_await until(op);
}

// ---- Destination guidance ----

platform::Routine CurseManager::CheckPort() {
    const int32_t cursa = keys::get(world().store, keys::cursa);
    PortRow* r = row(cursa);
    if (!r) co_return;
    // The port is set at once and the name a frame later. The number in cursa is a local copy, so
    // the name belongs to this port even if the stored value changes in between.
    port = r->port;
    co_await nextFrame();
    portname = std::string(portInfo(cursa)->hudName);
}

platform::Routine CurseManager::CheckDistance() {
    co_await wait(3);
    auto& store = world().store;
    if (keys::get(store, keys::gamemode) >= 1 && isPort(keys::get(store, keys::cursa)) && port && Player) {
        // No line comes back at exactly 180 units, and the old text then stays.
        if (const auto line = destinationLine(portname, distanceTo(port))) setText(destinationtext, *line);
    }
    startRoutine(CheckDistance());
}

platform::Routine CurseManager::HideShadows() {
    co_await wait(0.1);
    hideMarkers();
}

void CurseManager::hideMarkers() {
    for (PortRow& r : ports) setActive(r.markersh, false);
    for (PortRow& r : ports) setActive(r.markerd, false);
}

void CurseManager::showPorts(bool on) {
    for (PortRow& r : ports) setActive(r.port, on);
}

// ---- Helpers ----

void CurseManager::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void CurseManager::toggleHud() {
    // Flips the HUD and does not set it, so each path that hides it must be matched by one that
    // shows it. A first voyage flips it four times: Finish, CompleteTutorial, Finish again and
    // ContinueGame.
    if (CanvasObject) CanvasObject->setEnabled(!CanvasObject->enabled());
}

void CurseManager::startIfRegistered(std::string_view name) {
    // For routines that may have no entry under this name; a missing one is passed over.
    if (hasNamed(name)) startRoutine(name);
}

void CurseManager::accruePlayTime() {
    // Adds the whole time since the scene was loaded, so it belongs just before leaving the scene;
    // a second call in the same scene would count that time twice.
    auto& w = world();
    keys::set(w.store, keys::playtime,
              keys::get(w.store, keys::playtime) + static_cast<float>(w.time.timeSinceLevelLoad));
}

}  // namespace game
