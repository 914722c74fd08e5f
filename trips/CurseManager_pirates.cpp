// The pirate attack of a trip: the roll, the fight with its real-time clock, the punch and the
// gun, and the result panels. The fight's outcome goes to the store on the tick that ends it, so
// leaving the sea while the result panel is still to come loses nothing.

#include <string>

#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "platform/core/world.h"
#include "trips/CurseManager.h"
#include "trips/pirateRules.h"

namespace game {

namespace {

constexpr double kFightFreeze = 1e-9;

void add(platform::Store& store, const keys::IntKey& key, int64_t delta) {
    keys::set(store, key, addSaturating(keys::get(store, key), delta));
}

// Held by a waiting routine: released when it finishes or is stopped, however it is stopped.
struct Held {
    bool& flag;
    explicit Held(bool& f) : flag(f) { flag = true; }
    ~Held() { flag = false; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace

void CurseManager::registerPirates() {
    registerRoutine("LoadPirates", &CurseManager::LoadPirates);
    registerRoutine("InitPirates", &CurseManager::InitPirates);
    registerRoutine("winner", &CurseManager::winner);
    registerRoutine("defeated", &CurseManager::defeated);
    registerRoutine("hidewinner", &CurseManager::hidewinner);
    registerRoutine("hidedefeated", &CurseManager::hidedefeated);
    registerRoutine("resetpunch", &CurseManager::resetpunch);
    registerRoutine("resetgun", &CurseManager::resetgun);
}

void CurseManager::dropPendingAttack() {
    stopRoutine("LoadPirates");
    stopRoutine("InitPirates");
    // A dropped attack must not keep the fuel and repair panels shut; a fight cannot meet an
    // arrival (it freezes play) and has written 0 itself when it ended.
    keys::set(world().store, keys::atacat, 0);
}

platform::Routine CurseManager::LoadPirates() {
    // One roll and one fight per trip, however often the trip start runs.
    if (rollPending_ || initPending_ || atime >= 0) co_return;
    const Held held(rollPending_);
    co_await wait(world().random.range(50.0f, 75.0f));
    auto& w = world();
    auto& store = w.store;
    if (notification) notification->text.clear();
    currentTimp = kFightTicks;
    if (pirateBar) pirateBar->SetLevel(currentTimp);
    const int32_t pirates =
        rollPirates(keys::get(store, keys::atacati), keys::get(store, keys::biz(9)) == 1, w.random);
    if (pirates <= 0) co_return;
    keys::set(store, keys::atacat, 1);
    play(keys::get(store, keys::gamemode) > category::Tanker ? screamsound : piratesound);
    startRoutine("InitPirates");
    piratenr = pirates;
    if (const FightTexts* t = fightTexts(keys::get(store, keys::language)); t && totpirates)
        totpirates->text = std::string(t->totpirates) + std::to_string(piratenr);
}

platform::Routine CurseManager::InitPirates() {
    if (initPending_ || atime >= 0) co_return;  // a fight is pending or on already
    const Held held(initPending_);
    co_await wait(world().time.timeScale * 7);
    // The fight's end unfreezes the game: it opens only when no menu, board or tip holds a freeze.
    if (world().time.timeScale != 1.0) co_await until([this] { return world().time.timeScale == 1.0; });
    if (atime >= 0) co_return;
    auto& w = world();
    auto& store = w.store;
    w.time.timeScale = kFightFreeze;
    if (keys::get(store, keys::biz(6)) == 0) setActive(hinthand, true);
    keys::set(store, keys::atacati, 0);
    if (notification) notification->text.clear();
    setActive(pirate, true);
    startRoutine(CheckPirateTime());
    add(store, keys::pattack, 1);
    atime = kFightTicks;
}

platform::Routine CurseManager::CheckPirateTime() {
    co_await wait(world().time.timeScale * 1);
    if (atime >= 1) TakeTimp(1);
    const FightEnd end = fightTick(atime, piratenr);
    if (end == FightEnd::None) {
        if (atime < 0) co_return;
        if (piratenr >= 1) {
            if (const FightTexts* t = fightTexts(keys::get(world().store, keys::language)); t && totpirates)
                totpirates->text = std::string(t->totpirates) + std::to_string(piratenr);
        }
        startRoutine(CheckPirateTime());
        co_return;
    }
    endFight(end == FightEnd::Win);
}

void CurseManager::endFight(bool won) {
    auto& w = world();
    auto& store = w.store;
    const bool cruise = keys::get(store, keys::gamemode) == category::Cruise;
    if (won) {
        add(store, keys::coins, kWinCoins);
        add(store, keys::winattack, 1);
        startRoutine("winner");
        if (cruise) setMood(mood::Happy);
    } else {
        // Taken in full even from a smaller balance.
        add(store, keys::cash, -int64_t{kDefeatCash});
        startRoutine("defeated");
        if (cruise) setMood(mood::Angry);
    }
    keys::set(store, keys::atacat, 0);
    w.time.timeScale = 1;
    atime = -1;
    setActive(pirate, false);
}

void CurseManager::TakeTimp(int fuelcost) {
    currentTimp -= fuelcost;
    if (pirateBar) pirateBar->SetLevel(currentTimp);
}

void CurseManager::Punch() {
    auto& w = world();
    play(punchsound);
    const int32_t draw = w.random.range(1, 5);
    piratenr = afterPunch(draw, piratenr);
    if (const FightTexts* t = fightTexts(keys::get(w.store, keys::language)); t && notification)
        notification->text = std::string(punchMessage(*t, draw));
    setActive(punch, false);
    setActive(hinthand, false);
    startRoutine("resetpunch");
}

void CurseManager::Gun() {
    auto& w = world();
    const FightTexts* t = fightTexts(keys::get(w.store, keys::language));
    if (keys::get(w.store, keys::biz(6)) != 1) {
        play(error);
        if (t && notification) notification->text = std::string(t->noweapons);
        return;
    }
    play(gunsound);
    const int32_t draw = w.random.range(1, 6);
    piratenr = afterShot(draw, piratenr);
    if (t && notification) notification->text = std::string(shotMessage(*t, draw));
    setActive(gun, false);
    setActive(hinthand, false);
    startRoutine("resetgun");
}

platform::Routine CurseManager::winner() {
    co_await wait(5);
    play(winsound);
    setActive(win, true);
    startRoutine("hidewinner");
}

platform::Routine CurseManager::defeated() {
    co_await wait(5);
    play(lostsound);
    setActive(defeat, true);
    startRoutine("hidedefeated");
}

// The fight's last message goes with its result panel: it does not stay on the HUD for the trip.
platform::Routine CurseManager::hidewinner() {
    co_await wait(4);
    setActive(win, false);
    if (notification) notification->text.clear();
}

platform::Routine CurseManager::hidedefeated() {
    co_await wait(4);
    setActive(defeat, false);
    if (notification) notification->text.clear();
}

platform::Routine CurseManager::resetpunch() {
    co_await wait(world().time.timeScale * 3);
    setActive(punch, true);
}

platform::Routine CurseManager::resetgun() {
    co_await wait(world().time.timeScale * 5);
    setActive(gun, true);
}

}  // namespace game
