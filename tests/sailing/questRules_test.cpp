/*
 * Checks the quest rules as plain functions, with no world or scene: ball positions, the clock,
 * distance and arrow readouts, prize ranges and draws, and the texts by language. Expected values
 * are written out, so a change to a rule's table must be matched here. The prize test goes from
 * the range of a single draw, through the limits over all draws, to drawing with scripted random
 * numbers.
 */
#include <gtest/gtest.h>

#include "sailing/quest/questRules.h"

using namespace game;

namespace {

TEST(QuestRules, BallSlotsAtTheBallsHeight) {
    const platform::Vec3 a = ballSlot(1, 0);
    EXPECT_FLOAT_EQ(a.x, 330.4f);
    EXPECT_FLOAT_EQ(a.y, 1.2f);
    EXPECT_FLOAT_EQ(a.z, -990.3f);
    EXPECT_FLOAT_EQ(ballSlot(3, 1).x, -382.3f);
    EXPECT_FLOAT_EQ(ballSlot(3, 1).z, 987.6f);
    EXPECT_FLOAT_EQ(ballSlot(5, 2).x, 337);
    EXPECT_FLOAT_EQ(ballSlot(5, 2).z, 1812);
    EXPECT_FLOAT_EQ(ballSlot(5, 0).x, -27.9f);
}

TEST(QuestRules, ClockDistanceAndArrow) {
    EXPECT_EQ(questClock(0), "0h:0m:0s");
    EXPECT_EQ(questClock(59), "0h:0m:59s");
    EXPECT_EQ(questClock(60), "0h:1m:0s");
    EXPECT_EQ(questClock(3725), "1h:2m:5s");
    // Ten units make one nm, rounded to the nearest: 374.9 gives 37.49 and so 37.
    EXPECT_EQ(questDistance(374.9), "37nm");
    EXPECT_EQ(questDistance(375.0), "38nm");  // halves away from zero
    EXPECT_EQ(questDistance(4.9), "0nm");
    // A distance that is not a number must still give a readable text.
    EXPECT_EQ(questDistance(std::nan("")), "0nm");
    EXPECT_NEAR(arrowRoll({0, 0, 10}), 180, 1e-4);
    EXPECT_NEAR(arrowRoll({10, 0, 0}), 270, 1e-4);
    EXPECT_NEAR(arrowRoll({-10, 0, 0}), 90, 1e-4);
    // Straight back gives 360, not 0: the roll is not wrapped.
    EXPECT_NEAR(arrowRoll({0, 0, -10}), 360, 1e-3);
}

TEST(QuestRules, PrizeRangesAtBothEnds) {
    EXPECT_EQ(prizeKind(0), PrizeKind::Cash);
    EXPECT_EQ(prizeKind(2), PrizeKind::Cash);
    EXPECT_EQ(prizeKind(3), PrizeKind::Coins);
    EXPECT_EQ(prizeKind(6), PrizeKind::Coins);
    EXPECT_EQ(prizeRange(1, 1, 0).hi, 182000);
    EXPECT_EQ(prizeRange(1, 2, 0).hi, 132000);
    EXPECT_EQ(prizeRange(2, 1, 0).hi, 132000);
    EXPECT_EQ(prizeRange(4, 2, 1).lo, 120000);
    EXPECT_EQ(prizeRange(6, 1, 2).hi, 114000);
    EXPECT_EQ(prizeRange(1, 1, 5).hi, 98);
    EXPECT_EQ(prizeRange(5, 1, 5).lo, 40);
    EXPECT_EQ(prizeRange(6, 2, 3).hi, 89);
    EXPECT_EQ(prizeRange(3, 2, 4).lo, 45);

    // Every coin prize lies in 40..97 and every cash prize in 104,000..181,999.
    int coinLo = 1 << 30, coinHi = 0, cashLo = 1 << 30, cashHi = 0;
    for (int box = 1; box <= 6; ++box)
        for (int pick = 1; pick <= 2; ++pick)
            for (int k = 0; k <= 6; ++k) {
                const PrizeRange r = prizeRange(box, pick, k);
                ASSERT_LT(r.lo, r.hi);
                // The references pick which pair of limits this range widens, so cash and coins
                // are kept apart.
                int& lo = prizeKind(k) == PrizeKind::Cash ? cashLo : coinLo;
                int& hi = prizeKind(k) == PrizeKind::Cash ? cashHi : coinHi;
                lo = std::min(lo, r.lo);
                // hi is exclusive, so the largest prize that can be drawn is hi - 1.
                hi = std::max(hi, r.hi - 1);
            }
    EXPECT_EQ(coinLo, 40);
    EXPECT_EQ(coinHi, 97);
    EXPECT_EQ(cashLo, 104000);
    EXPECT_EQ(cashHi, 181999);

    platform::Random random;
    // The first scripted number picks the kind and the second the amount, which is held within the
    // range: 999999 below becomes 131,999, and 0 becomes the lower end, 65.
    random.scriptInts({0, 181999});
    Prize p = drawPrize(1, 1, random);
    EXPECT_EQ(p.kind, PrizeKind::Cash);
    EXPECT_EQ(p.amount, 181999);
    random.scriptInts({0, 999999});
    EXPECT_EQ(drawPrize(1, 2, random).amount, 131999);  // the top is excluded
    random.scriptInts({6, 0});
    p = drawPrize(6, 2, random);
    EXPECT_EQ(p.kind, PrizeKind::Coins);
    EXPECT_EQ(p.amount, 65);
}

TEST(QuestRules, TextsByLanguage) {
    // Numbers without texts give null, so callers must check before use.
    EXPECT_EQ(questTexts(0), nullptr);
    EXPECT_EQ(questTexts(9), nullptr);
    EXPECT_EQ(questTexts(1)->qtext, "BALL QUEST\n Follow the path to each ball to win prizes!\nTOTAL BALLS: 5");
    EXPECT_EQ(questTexts(5)->qcompleted, "Квест ЗАВЕРШЕН");
    EXPECT_EQ(questTexts(6)->tballs, "总球数：");
    EXPECT_EQ(questTexts(8)->timp, "TEMPS ÉCOULÉ:");
}

}  // namespace
