#pragma once

// The ball quest's rules as plain functions: where the five balls may lie, the hunt's clock,
// distance and arrow, the prize boxes' draws, and the panels' texts. `questmanager` applies
// them to the scene and the store.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

namespace game {

inline constexpr int32_t kQuestBalls = 5;
inline constexpr float kBallHeight = 1.2f;

// Slot 0..2 of ball 1..5 as a world position (at the balls' height); slot and ball clamped.
platform::Vec3 ballSlot(int32_t ball, int32_t slot);

// The hunt's clock: "1h:2m:5s" for 3725 seconds, no leading zeros.
std::string questClock(int32_t seconds);
// The distance readout: world units / 10, rounded, then "nm" ("37nm"); "0nm" for a distance
// that is not finite.
std::string questDistance(double units);
// The arrow's roll (the third Euler angle) for the sought point `local` in the boat's own frame:
// 180 straight ahead, 270 to starboard, 360 astern.
float arrowRoll(const platform::Vec3& local);

// ---- Prize boxes ----

inline constexpr int32_t kPrizeBoxes = 6;

enum class PrizeKind { Cash, Coins };
// A draw k of 0..6: 0..2 pay cash, 3..6 coins.
constexpr PrizeKind prizeKind(int32_t k) { return k <= 2 ? PrizeKind::Cash : PrizeKind::Coins; }

// The amount range [lo, hi) of box 1..6, pick 1 or 2, kind k 0..6 (box and pick clamped).
struct PrizeRange {
    int32_t lo = 0, hi = 0;
};
PrizeRange prizeRange(int32_t box, int32_t pick, int32_t k);

struct Prize {
    PrizeKind kind = PrizeKind::Cash;
    int32_t amount = 0;
};
// Draws the kind, then the amount.
Prize drawPrize(int32_t box, int32_t pick, platform::Random& random);

// ---- Texts ----

struct QuestTexts {
    std::string_view qtext, tballs, timp;  // the info panel's body, the ball counter's and clock's captions
    std::string_view qcompleted, rtext;    // the reward panel's title and instruction
};
const QuestTexts* questTexts(int32_t language);  // 1..8, else null (the scene's stay)

}  // namespace game
