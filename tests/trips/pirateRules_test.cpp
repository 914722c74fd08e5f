/*
 * Checks the rules of a pirate attack and of the passengers' mood on a cruise, again with scripted
 * draws and worked tables. An attack begins with rollPirates, which gives a number of pirates or
 * 0; punches and shots then lower that number while fightTick counts the clock down and names the
 * winner. The cruise tests cover how damage turns into anger and how mood sets the income of an
 * activity. The fight clock and the anger level belong to the caller, who passes them in again at
 * the next step.
 */
#include <gtest/gtest.h>

#include "trips/pirateRules.h"

using namespace game;

namespace {

// Security changes the whole table and not just the odds: draws 1, 3 and 4 bring pirates without
// it and nobody with it. The draw also runs to 9 instead of 6, and the counts for 5 and 8 are
// smaller than the usual 10 to 15.
TEST(PirateRoll, OutcomeTableWithAndWithoutSecurity) {
    struct Case {
        bool security;
        int draw;
        std::optional<PirateCount> pirates;
    };
    const Case cases[] = {
        {false, 1, PirateCount{10, 15}}, {false, 2, std::nullopt},        {false, 3, PirateCount{8, 15}},
        {false, 4, PirateCount{10, 15}}, {false, 5, PirateCount{10, 15}}, {false, 6, std::nullopt},
        {true, 1, std::nullopt},         {true, 2, std::nullopt},         {true, 3, std::nullopt},
        {true, 4, std::nullopt},         {true, 5, PirateCount{8, 9}},    {true, 6, PirateCount{10, 15}},
        {true, 7, std::nullopt},         {true, 8, PirateCount{7, 8}},    {true, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.security << " " << c.draw);
        const auto got = rollOutcome(c.draw, c.security);
        ASSERT_EQ(got.has_value(), c.pirates.has_value());
        if (got) {
            EXPECT_EQ(got->lo, c.pirates->lo);
            EXPECT_EQ(got->hi, c.pirates->hi);
        }
    }
}

TEST(PirateRoll, DrawsOnlyAfterThreeTripsAndReachesBothEndsOfTheCount) {
    platform::Random random;
    for (int atacati : {0, 1, 2}) {
        // A draw of 1 would bring 15 pirates, so the 0 below comes from the trip count and not
        // from the dice.
        random.scriptInts({1, 15});
        EXPECT_EQ(rollPirates(atacati, false, random), 0);
    }
    // A new generator, so that values the refused rolls did not use cannot reach the cases below.
    random = platform::Random{};
    random.scriptInts({3, 8});
    EXPECT_EQ(rollPirates(3, false, random), 8);
    random.scriptInts({1, 15});
    EXPECT_EQ(rollPirates(3, false, random), 15);  // the count's top is included
    // Outcome 8 with security allows 7 or 8 pirates, and the 99 is pulled down to 8.
    random.scriptInts({8, 99});
    EXPECT_EQ(rollPirates(7, true, random), 8);
    random.scriptInts({9, 9});
    EXPECT_EQ(rollPirates(7, true, random), 0);
    random.scriptInts({6});
    EXPECT_EQ(rollPirates(3, false, random), 0);
}

// The clock of a fight: ticks until the end, and the end.
struct Timeline {
    int ticks = 0;
    FightEnd end = FightEnd::None;
};
// Runs a fight to its end. The last hit is applied after its tick, so the following tick is the
// first to see no pirates. Ticks count from 1, so a lastHitAfterTick of -1 means that the hit does
// not come.
Timeline runFight(int pirates, int lastHitAfterTick) {
    int atime = kFightTicks;
    Timeline t;
    // The limit of 200 turns a clock that does not stop into a failed test instead of a hang.
    while (t.end == FightEnd::None && t.ticks < 200) {
        ++t.ticks;
        t.end = fightTick(atime, pirates);
        if (t.ticks == lastHitAfterTick) pirates = 0;
    }
    EXPECT_EQ(atime, -1);
    return t;
}

TEST(PirateFight, UndecidedEndsOnTick51AndAWinComesTwoTicksAfterTheLastHit) {
    const Timeline undecided = runFight(5, -1);
    EXPECT_EQ(undecided.ticks, 51);
    EXPECT_EQ(undecided.end, FightEnd::Defeat);
    const Timeline early = runFight(5, 10);  // the last pirate falls between ticks 10 and 11
    EXPECT_EQ(early.ticks, 12);
    EXPECT_EQ(early.end, FightEnd::Win);
    const Timeline late = runFight(5, 50);  // in the 50th second
    EXPECT_EQ(late.ticks, 51);
    EXPECT_EQ(late.end, FightEnd::Win);
    // With no pirates left this would be a win, but a clock already at -1 gives no second result.
    int over = -1;
    EXPECT_EQ(fightTick(over, 0), FightEnd::None);  // a fight ends once
}

TEST(PirateFight, PunchAndShotOutcomes) {
    EXPECT_EQ(afterPunch(1, 5), 4);
    EXPECT_EQ(afterPunch(2, 5), 4);
    EXPECT_EQ(afterPunch(3, 5), 5);
    EXPECT_EQ(afterPunch(4, 5), 5);
    EXPECT_EQ(afterPunch(1, 0), -1);  // hits after the last one still count down
    // Draw 1 kills two pirates but stops at 0, unlike a punch, which can take the count to -1.
    // Draws 2 to 4 kill one and draw 5 misses.
    EXPECT_EQ(afterShot(1, 5), 3);
    EXPECT_EQ(afterShot(1, 1), 0);  // not -1
    EXPECT_EQ(afterShot(1, 0), 0);
    for (int d : {2, 3, 4}) EXPECT_EQ(afterShot(d, 5), 4);
    EXPECT_EQ(afterShot(5, 5), 5);
}

TEST(PirateFight, TextsInEveryLanguage) {
    EXPECT_EQ(fightTexts(0), nullptr);
    EXPECT_EQ(fightTexts(9), nullptr);
    const FightTexts& en = *fightTexts(1);
    EXPECT_EQ(en.totpirates, "TOTAL PIRATES: ");
    EXPECT_EQ(punchMessage(en, 1), "You hit a pirate and he jumped into water!");
    EXPECT_EQ(punchMessage(en, 2), "You took a rope and tied up one of the pirates!");
    EXPECT_EQ(punchMessage(en, 4), "You tried to hit a pirate and you missed!");
    EXPECT_EQ(shotMessage(en, 1), "You just killed 2 pirates!");
    EXPECT_EQ(shotMessage(en, 3), "Headshot!");
    EXPECT_EQ(shotMessage(en, 5), "You tried to kill a pirate and you missed!");
    EXPECT_EQ(en.noweapons, "You cannot use weapons because you do not own 'Weapon  Industry' business!");
    // Both lists are in language order from 1 to 8, hence the index l - 1.
    const char* heads[] = {"Headshot!", "¡Disparo a la cabeza!", "Kopfschuss!", "Headshot! Inca un pirat la pamant!",
                           "Выстрел в голову!", "爆头！", "Colpo alla testa!", "Photo du visage!"};
    const char* prefixes[] = {"TOTAL PIRATES: ",   "PIRATAS TOTALES: ", "GESAMTPIRATEN: ", "TOTAL PIRATI: ",
                              "ВСЕГО ПИРАТОВ: ", "海盗总数: ",       "PIRATI TOTALI: ", "TOTAL DE PIRATES: "};
    for (int l = 1; l <= 8; ++l) {
        const FightTexts& t = *fightTexts(l);
        EXPECT_EQ(shotMessage(t, 3), heads[l - 1]);
        EXPECT_EQ(t.totpirates, prefixes[l - 1]);
        for (auto s : t.punch) EXPECT_FALSE(s.empty());
        for (auto s : t.shot) EXPECT_FALSE(s.empty());
        EXPECT_FALSE(t.noweapons.empty());
    }
}

TEST(CruisePassengers, DamageStepMatchesOnlyTheNextLevel) {
    // A reaction comes when the count is exactly izbit + 2. From izbit 0 a count of 2 gives 1,
    // then 3 gives 2, 4 gives 3, and 5 sets it back to 0. A count that jumps past the awaited
    // value finds no match: 4 at izbit 1 is ignored because 3 was due.
    struct Case {
        std::vector<int> counts;  // "damagetime" at successive checks
        int angers;
        int izbit;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, 4, 0},  // one hit per check: angry at 2, 3, 4 and 5, then wraps
        {{1, 3, 4, 5}, 0, 0},        // two hits between checks: no reaction for the rest of the trip
        {{2, 2, 2}, 1, 1},           // the same count angers once
        {{0, 2, 4}, 1, 1},
    };
    for (const Case& c : cases) {
        int izbit = 0, angers = 0;
        for (int d : c.counts)
            if (auto next = damageStep(d, izbit)) {
                izbit = *next;
                ++angers;
            }
        EXPECT_EQ(angers, c.angers);
        EXPECT_EQ(izbit, c.izbit);
    }
}

TEST(CruisePassengers, IncomeRangesByActivityAndMood) {
    struct Case {
        Activity a;
        int mood;
        int lo, hi;
    };
    // The ranges do not simply join up: for a party, moods 0 and 1 share 18 and 19, and for the
    // cinema nothing pays 52 to 55.
    const Case cases[] = {
        {Activity::Party, 2, 34, 57},  {Activity::Party, 1, 18, 33},  {Activity::Party, 0, 12, 19},
        {Activity::Food, 2, 60, 87},   {Activity::Food, 1, 40, 59},   {Activity::Food, 0, 30, 39},
        {Activity::Cinema, 2, 56, 95}, {Activity::Cinema, 1, 22, 51}, {Activity::Cinema, 0, 12, 21},
    };
    for (const Case& c : cases) {
        const IncomeRange r = activityIncome(c.a, c.mood);
        EXPECT_EQ(r.lo, c.lo);
        EXPECT_EQ(r.hi, c.hi);
    }
    // Mood stops at 2, the highest row of the income table.
    EXPECT_EQ(moodUp(0), 1);
    EXPECT_EQ(moodUp(1), 2);
    EXPECT_EQ(moodUp(2), 2);
}

}  // namespace
