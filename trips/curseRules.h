#pragma once

// The trip rules the job board, the voyage and the payout are made of, as plain functions over
// numbers: the goods table and its draws, the pay ladders, one contract row, the business bonus
// of an accepted contract, the payout and its lines, the level rule, the distance count and the
// HUD texts. `CurseManager` applies them to the store and the scene; tests reach them directly,
// with a scripted random source where a rule draws.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "platform/core/time.h"

namespace game {

// ---- Modes ----

// The mode a board is drawn and filled in: cargo, tanker or cruise; any other stored mode
// fills as cargo, so a row's pay is always what it shows.
constexpr int32_t boardMode(int32_t gamemode) { return isCategory(gamemode) ? gamemode : category::Cargo; }

// ---- The goods table ----

struct Goods {
    std::string_view icon;  // sprite path
    int32_t lo = 0, hi = 0;  // cargo and tanker weight draw, lo <= r < hi (cruise: per port)
    std::array<std::string_view, kLanguageCount> names;  // by language 1..8
};

// Goods type `marfatype` of a mode: 1..7 in cargo and tanker, 1..2 in cruise; null otherwise.
const Goods* goods(int32_t mode, int32_t marfatype);
// The goods name in a language; null outside 1..8 or for an unknown type.
const std::string_view* goodsName(int32_t mode, int32_t marfatype, int32_t language);

// One row's goods type as the board opening draws it. Cargo and tanker: r in 0..7, 1..6 give
// r + 1 and 0 or 7 give 1 (type 1 twice as often); cruise: r in 0..2, 1 gives VIP passengers.
int32_t drawGoodsType(int32_t mode, platform::Random& random);

// The passengers a cruise row to `portid` draws, lo <= r < hi; {0, 0} for an unknown port or type.
struct DrawRange {
    int32_t lo = 0, hi = 0;
};
DrawRange cruiseRange(int32_t portid, int32_t marfatype);

// ---- Pay bases ----

// The pay bases of the boat at sea. A pass sets them from the mode's ladder; a boat outside
// the ladder keeps the earlier values.
struct PayBase {
    int32_t vaporbonus = 1279;     // "ship bonus": base pay of cargo and tanker rows
    int32_t vaporgreutate = 215;   // "ship weight": added to every cargo and tanker weight
    int32_t cruisebonus = 0;       // base pay of cruise rows
    int32_t cruisegreutate = 0;    // passengers every cruise row carries on top of the draw
};
void applyPayLadder(int32_t mode, int32_t vaporr, PayBase& base);

// ---- One contract row ----

struct Contract {
    int32_t load = 0;  // kilograms (cargo, tanker) or passengers (cruise)
    int32_t fuel = 0;  // litres
    int32_t pay = 0;
    std::string loadText;  // "35,215kg"; cruise: "429"
    std::string fuelText;  // "704l"
    std::string payText;   // "4,721"
};

// A cargo or tanker row of goods type t: W = draw + vaporgreutate, fuel 2 x (W div 100),
// pay vaporbonus + W div 10. Nullopt for a type outside the mode's table.
std::optional<Contract> freightContract(int32_t mode, int32_t marfatype, const PayBase& base,
                                        platform::Random& random);
// A cruise row to `portid`: N = draw + cruisegreutate, fuel 60..79 + 2N, pay cruisebonus + 100N.
std::optional<Contract> cruiseContract(int32_t portid, int32_t marfatype, const PayBase& base,
                                       platform::Random& random);

// ---- Trip start and the business bonus ----

inline constexpr int32_t kTripTimeMin = 240;  // "timpcursa" is drawn in 240..319
inline constexpr int32_t kTripTimeMax = 320;  // excluded

// The time bonus a trip starts with: 20,000 on a cruise (mode above 2), else 11,000.
constexpr int32_t startBonus(int32_t gamemode) { return gamemode > category::Tanker ? 20000 : 11000; }
// The cut when the trip timer runs out: 6,000 in modes up to 2, else 15,000.
constexpr int32_t timerCut(int32_t gamemode) { return gamemode <= category::Tanker ? 6000 : 15000; }

// The business bonus one accepted contract earns, credited once at accept: fresh tuna with
// the Tuna Market (business 2) +10 %, Crane's Services (4) +10 % and business 5 +15 % in cargo
// play, businesses 7 +10 % and 8 +15 % in tanker play, 10 and 11 +10 % and 12 +15 % on a
// cruise, each in whole-number division of the contract pay. `owned(bizid)` tells ownership.
template <class Owned>
int64_t acceptBonus(int32_t gamemode, int32_t cursabani, bool freshTuna, Owned&& owned);

// ---- Arrival and payout ----

struct Payout {
    int32_t cash = 0;               // 2 x contract pay + time bonus + business bonus, saturated
    std::string cashText;           // "+23,014"
    std::string timeBonusText;      // "+11,000", or "0" below 1,000 (still paid)
    std::string businessBonusText;  // "572"; "0" with no business owned
    std::string premiumText;        // "+5,721": the second contract pay
};
Payout payout(int32_t cursabani, int32_t cursabonus, int32_t bizbonus, int32_t biznr);

// Coins of an arrival: 3..5 below mode 3, else 6..8.
int32_t drawCoins(int32_t gamemode, platform::Random& random);
// Experience of an arrival: 40..59 cargo, 60..84 tanker, 85..119 cruise, none in another mode.
std::optional<int32_t> drawExperience(int32_t gamemode, platform::Random& random);

// ---- The level rule ----

struct LevelStep {
    int32_t need = 0;  // level x 300: the gauge's maximum
    int32_t level = 0;
    int32_t xp = 0;
    bool raised = false;
};
// One application: when xp reaches level x 300, one level is gained and the need taken off.
LevelStep levelRule(int32_t level, int32_t xp);

// ---- Distances and texts ----

// Whole nautical miles of a distance in world units (units / 10, fraction dropped); 0 for a
// distance that is not finite or not positive.
int32_t wholeMiles(double units);
// "F0" of a value: rounded to a whole number, halves away from zero, no grouping.
std::string formatWhole(double v);
// A board row's distance: units / 10 rounded, then "nm".
std::string boardDistanceText(double units);
// The HUD destination line: beyond 180 units "Name: 18nm", nearer "Name Port", exactly at 180
// nothing (the line keeps its text).
std::optional<std::string> destinationLine(std::string_view portname, double units);
// The time bonus on the HUD and the finish panel: "+" and the grouped amount from 1,000, else "0".
std::string bonusText(int32_t cursabonus);
// The sea HUD's cash and coins: plain below 10, grouped from 10.
std::string seaAmountText(int32_t v);
// "Consecutive deliveries:3/10" in languages 1..8; nullopt in any other.
std::optional<std::string> consecutiveText(int32_t language, int32_t streak);

// ---- Localised labels ----

// The labels the trip component sets as the sea scene starts, for languages 2..8 (English keeps
// the scene's own, but for the pirate fight's end texts).
struct TripLabels {
    std::string_view wintext, losetext, attackinfo, satisfaction, incomes, cinemat, foodt, partyt, jtext;
};
const TripLabels* tripLabels(int32_t language);  // 1..8
// The tips after the second and the third trip, languages 1..8.
const std::string_view* customiseTip(int32_t language);
const std::string_view* questTip(int32_t language);

// ---- Implementation of the template ----

template <class Owned>
int64_t acceptBonus(int32_t gamemode, int32_t cursabani, bool freshTuna, Owned&& owned) {
    const int64_t pay = cursabani;
    const int64_t tenth = pay / 10;
    const int64_t fifteen = pay * 15 / 100;
    int64_t bonus = 0;
    switch (gamemode) {
        case category::Cargo:
            if (freshTuna && owned(2)) bonus += tenth;
            if (owned(4)) bonus += tenth;
            if (owned(5)) bonus += fifteen;
            break;
        case category::Tanker:
            if (owned(7)) bonus += tenth;
            if (owned(8)) bonus += fifteen;
            break;
        case category::Cruise:
            if (owned(10)) bonus += tenth;
            if (owned(11)) bonus += tenth;
            if (owned(12)) bonus += fifteen;
            break;
        default: break;
    }
    return bonus;
}

}  // namespace game
