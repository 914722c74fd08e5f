// The cruise passengers of a trip: their mood, the party, food and cinema activities that lift
// it, and the cash those activities earn every five seconds of play for two minutes.

#include <algorithm>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "platform/core/world.h"
#include "trips/CurseManager.h"
#include "trips/pirateRules.h"

namespace game {

namespace {


// Counted down every check for as long as the sea runs; kept from running off the bottom.
void countDown(int& v) { v = std::max(v - kCheckSeconds, -kActivitySeconds); }

}  // namespace

// The strings are the keys that startRoutine and stopRoutine use in this class, so a renamed entry
// must change at its callers too.
void CurseManager::registerCruise() {
    registerRoutine("cruisebegin", &CurseManager::cruisebegin);
    registerRoutine("makeangry", &CurseManager::makeangry);
    registerRoutine("makesad", &CurseManager::makesad);
    registerRoutine("bparty", &CurseManager::bparty);
    registerRoutine("bfood", &CurseManager::bfood);
    registerRoutine("bcinema", &CurseManager::bcinema);
    registerRoutine("CheckInfo", &CurseManager::CheckInfo);
}

// Clamps first, then switches the three faces from the stored value, so at most one is shown
// whatever number comes in.
void CurseManager::setMood(int m) {
    mood = std::clamp(m, int{mood::Angry}, int{mood::Happy});
    setActive(angry, mood == mood::Angry);
    setActive(sad, mood == mood::Sad);
    setActive(happy, mood == mood::Happy);
}

// Resets the cruise state, then schedules the activity buttons: the party after 24 seconds, food
// after 35 with business 11, the cinema after 60 with business 12.
platform::Routine CurseManager::cruisebegin() {
    co_await wait(world().time.timeScale * 0.5);
    auto& store = world().store;
    setMood(mood::Sad);
    // Passengers left alone turn angry after 20 seconds, before the party button appears at 24;
    // starting an activity stops this timer if it is still waiting.
    startRoutine("makeangry");
    setActive(infobox, true);
    izbit = 0;
    sparty = sfood = scinema = 0;
    partyincomes = foodincomes = cinemaincomes = 0;
    totalincomes = 0;
    partytime = foodtime = cinematime = 0;
    modactive = 0;
    if (incasari) incasari->text = std::string("0");  // a string, not a literal: GCC 12 misreads the copy inside a routine
    if (keys::get(store, keys::biz(12)) == 1) startRoutine("bcinema");
    startRoutine("bparty");
    if (keys::get(store, keys::biz(11)) == 1) startRoutine("bfood");
}

platform::Routine CurseManager::makeangry() {
    co_await wait(20);
    setMood(mood::Angry);
}

platform::Routine CurseManager::makesad() {
    co_await wait(20);
    setMood(mood::Sad);
}

platform::Routine CurseManager::bparty() {
    co_await wait(24);
    setActive(party, true);
}

platform::Routine CurseManager::bfood() {
    co_await wait(35);
    setActive(food, true);
}

platform::Routine CurseManager::bcinema() {
    co_await wait(60);
    setActive(cinema, true);
}

// Raises the mood, opens the party's paying time and hides its button. The raise is temporary:
// makesad sets the mood to sad 20 seconds later unless the cinema stops it.
void CurseManager::StartParty() {
    if (sparty == 1) return;  // once a trip
    stopRoutine("makeangry");
    startRoutine("makesad");
    setMood(moodUp(mood));
    play(partysound);
    partytime = kActivitySeconds;
    modactive = kActivitySeconds;
    sparty = 1;
    setActive(party, false);
}

void CurseManager::StartFood() {
    if (sfood == 1) return;
    stopRoutine("makeangry");
    startRoutine("makesad");
    setMood(moodUp(mood));
    foodtime = kActivitySeconds;
    modactive = kActivitySeconds;
    sfood = 1;
    setActive(food, false);
}

// Unlike the party and food, this stops both mood timers and starts none, so the raised mood holds
// until another event changes it.
void CurseManager::StartCinema() {
    if (scinema == 1) return;
    stopRoutine("makeangry");
    stopRoutine("makesad");
    setMood(moodUp(mood));
    play(clapping);
    cinematime = kActivitySeconds;
    modactive = kActivitySeconds;
    scinema = 1;
    setActive(cinema, false);
}

// Keeps itself going by starting again after each pass; the first check comes one full interval
// after the start.
platform::Routine CurseManager::CheckInfo() {
    co_await wait(kCheckSeconds);
    passengerCheck();
    startRoutine("CheckInfo");
}

// Clocks are counted down before paying: from 120 in steps of 5, payments fall at 115 down to 5,
// 23 in all, and none at 0.
void CurseManager::passengerCheck() {
    auto& w = world();
    auto& store = w.store;
    countDown(modactive);
    countDown(partytime);
    countDown(cinematime);
    countDown(foodtime);

    // Runs before the early return, so damage angers passengers with no activity on, and before
    // the pay, so this check's income already uses the angry mood.
    if (const auto next = damageStep(keys::get(store, keys::damagetime), izbit)) {
        setMood(mood::Angry);
        izbit = *next;
    }

    // Each start refills modactive, so it is at least as high as the three activity clocks, and
    // returning here skips no payment.
    if (modactive < 1) return;
    struct Paying {
        Activity a;
        int started, left;
        int* incomes;
        int* last;
    };
    const Paying all[] = {
        {Activity::Party, sparty, partytime, &partyincomes, &i1},
        {Activity::Food, sfood, foodtime, &foodincomes, &i2},
        {Activity::Cinema, scinema, cinematime, &cinemaincomes, &i3},
    };
    for (const Paying& p : all) {
        if (p.started != 1 || p.left < 1) continue;
        const IncomeRange r = activityIncome(p.a, mood);
        // The upper bound of range is excluded, hence the + 1 to let r.hi itself be drawn.
        const int amount = w.random.range(r.lo, r.hi + 1);
        *p.last = amount;
        *p.incomes = addSaturating(*p.incomes, amount);
        // The balance is read afresh for each activity, so two that pay in the same check both
        // count.
        keys::set(store, keys::cash, addSaturating(keys::get(store, keys::cash), amount));
    }
    totalincomes = addSaturating(addSaturating(partyincomes, foodincomes), cinemaincomes);
    if (incasari) incasari->text = totalincomes > 0 ? formatGrouped(totalincomes) : "0";
}

}  // namespace game
