#pragma once

// The rules of a pirate attack and of the cruise passengers, as plain functions over numbers:
// the attack roll, one tick of the fight, what a punch or a shot does, the fight's texts, the
// passengers' damage step and the income of their activities. `CurseManager` applies them to
// the store and the scene; tests reach them directly, with a scripted random source.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/numbers.h"
#include "platform/core/time.h"

namespace game {

// ---- The attack roll ----

// The pirates an outcome of the roll brings, both ends included; nullopt for no attack.
// Without the Security Company the roll is 1..6 (2 and 6 bring none), with it 1..9 (only 5, 6
// and 8 bring pirates).
struct PirateCount {
    int32_t lo = 0, hi = 0;
};
std::optional<PirateCount> rollOutcome(int32_t draw, bool security);
// The roll itself: the pirates of an attack, or 0 for none. Fights are spaced: nothing is drawn
// while fewer than three trips ended since the last one ("atacati" 2 or less).
int32_t rollPirates(int32_t atacati, bool security, platform::Random& random);

// ---- The fight ----

inline constexpr int32_t kFightTicks = 50;    // real seconds on the clock
inline constexpr int32_t kDefeatCash = 5000;  // what the pirates take
inline constexpr int32_t kWinCoins = 10;

enum class FightEnd { None, Win, Defeat };

// One tick: `atime` 1 or more counts down (to 0 at once when no pirate is left, so the next
// tick ends the fight); at 0 the fight ends, a win when no pirate is left, and `atime` becomes -1.
FightEnd fightTick(int32_t& atime, int32_t piratenr);

// Pirates left after a punch of draw 1..4 (1 and 2 hit).
int32_t afterPunch(int32_t draw, int32_t piratenr);
// Pirates left after a shot of draw 1..5: 1 takes two (one when one is left, none below),
// 2, 3 and 4 take one, 5 misses.
int32_t afterShot(int32_t draw, int32_t piratenr);

// ---- The fight's texts ----

struct FightTexts {
    std::string_view totpirates;                // prefix of the count
    std::array<std::string_view, 3> punch;      // draw 1, 2, miss
    std::array<std::string_view, 5> shot;       // draw 1..5
    std::string_view noweapons;                 // a shot without the Weapon Industry
};
const FightTexts* fightTexts(int32_t language);  // 1..8, else null
std::string_view punchMessage(const FightTexts& t, int32_t draw);
std::string_view shotMessage(const FightTexts& t, int32_t draw);

// ---- Cruise passengers ----

namespace mood {
inline constexpr int32_t Angry = 0;
inline constexpr int32_t Sad = 1;
inline constexpr int32_t Happy = 2;
}  // namespace mood

constexpr int32_t moodUp(int32_t m) { return m >= mood::Happy ? mood::Happy : m + 1; }

// The damage step of a check: hits 2, 3, 4 and 5 anger the passengers once each, in order;
// the new `izbit` when this check's count is the next one, else nullopt (a skipped level
// leaves the reaction off for the rest of the trip).
std::optional<int32_t> damageStep(int32_t damagetime, int32_t izbit);

enum class Activity { Party = 0, Food = 1, Cinema = 2 };
inline constexpr int32_t kActivitySeconds = 120;
inline constexpr int32_t kCheckSeconds = 5;

// What one paying check of an activity earns in a mood, both ends included.
struct IncomeRange {
    int32_t lo = 0, hi = 0;
};
IncomeRange activityIncome(Activity a, int32_t mood);

}  // namespace game
