/*
 * Drives the five stat bars of the boat panel in a bare world and reads back their texts, amounts,
 * fills and restart flags. A test stores the selected section and slot and raises flags, then runs
 * frames, since the bars react only when the world advances. A raised flag makes its bar empty
 * itself, lower the flag and grow towards the selected boat's mark. The last test also covers
 * ProgressBoat, which writes the same captions to labels of its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/keys.h"
#include "fleet/CapacityBar.h"
#include "fleet/EarningBar.h"
#include "fleet/LengthBar.h"
#include "fleet/ProgressBoat.h"
#include "fleet/SpeedoBar.h"
#include "fleet/WeightBar.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;
constexpr float kSpeed = 100;                       // per cent per second
constexpr float kStep = kSpeed * float(kFrame);     // one frame's growth

// The boat panel's five bars, in bar order (speed, capacity, length, weight, earnings).
struct Bars {
    World world;
    Object& panel = world.createObject("statsboatlist");
    std::array<StatBar*, 5> bars{};
    std::array<Image*, 5> fills{};
    std::array<Text*, 5> values{};
    std::array<Text*, 5> captions{};

    // Bars are indexed from 0 here, but their store flags count from 1: bar 2, the length bar,
    // answers to schimbat(3).
    Bars() {
        add<SpeedoBar>(0, "speedo");
        add<CapacityBar>(1, "capacity");
        add<LengthBar>(2, "length");
        add<WeightBar>(3, "weight");
        add<EarningBar>(4, "earning");
    }
    template <class B>
    void add(int k, const char* name) {
        Object& o = panel.addChild(name);
        auto& b = o.add<B>();
        Object& bar = o.addChild("Statsbar");
        fills[size_t(k)] = &bar.add<Image>();
        fills[size_t(k)]->fillAmount = 0;
        b.Statsbar = &bar;
        captions[size_t(k)] = &o.addChild("cat").add<Text>();
        captions[size_t(k)]->text = "scene caption";
        values[size_t(k)] = &o.addChild("i").add<Text>();
        b.cat = captions[size_t(k)];
        b.i = values[size_t(k)];
        b.speed = kSpeed;
        bars[size_t(k)] = &b;
    }
    // Stores the selection and raises all five flags. The bars see this in the next frame they
    // run, so a caller has to advance the world before checking.
    void show(int32_t section, int32_t slot) {
        keys::set(world.store, keys::menusection, section);
        keys::set(world.store, keys::boatid, slot);
        for (int k = 1; k <= 5; ++k) keys::set(world.store, keys::schimbat(k), 1);
    }
    int32_t flag(int k) { return keys::get(world.store, keys::schimbat(k)); }
};

// Section and slot, both from 0, select the boat; the boat number only labels failures. Sections 0
// and 1 have five slots and section 2 has four, so boat 14 is section 2, slot 3.
struct Row {
    int32_t boat, section, slot;
    std::array<const char*, 5> texts;
    std::array<float, 5> targets;
};

// What the player reads under the bars, and where each bar stops.
const Row kRows[] = {
    {1, 0, 0, {"25 kts", "80 t", "17 m", "9 m", "x1.10"}, {35, 30, 25, 30, 1}},
    {2, 0, 1, {"28 kts", "90 t", "24 m", "7 m", "x1.25"}, {45, 40, 35, 20, 15}},
    {3, 0, 2, {"23 kts", "120 t", "37 m", "11 m", "x1.30"}, {25, 60, 48, 55, 30}},
    {4, 0, 3, {"30 kts", "150 t", "42 m", "14 m", "x1.40"}, {45, 80, 65, 65, 40}},
    {5, 0, 4, {"51 kts", "190 t", "44 m", "17 m", "x1.50"}, {90, 98, 72, 75, 55}},
    {6, 1, 0, {"23 kts", "90 t", "21 m", "8 m", "x1.10"}, {32, 30, 25, 25, 10}},
    {7, 1, 1, {"21 kts", "120 t", "30 m", "12 m", "x1.25"}, {24, 50, 35, 55, 25}},
    {8, 1, 2, {"21 kts", "140 t", "35 m", "13 m", "x1.35"}, {24, 60, 45, 60, 35}},
    {9, 1, 3, {"25 kts", "190 t", "44 m", "15 m", "x1.45"}, {45, 80, 65, 75, 45}},
    {10, 1, 4, {"32 kts", "240 t", "47 m", "19 m", "x1.50"}, {80, 98, 75, 90, 55}},
    {11, 2, 0, {"19 kts", "150 p", "30 m", "12 m", "x1.10"}, {22, 25, 30, 55, 10}},
    {12, 2, 1, {"25 kts", "220 p", "38 m", "14 m", "x1.25"}, {45, 40, 45, 70, 25}},
    {13, 2, 2, {"25 kts", "320 p", "44 m", "17 m", "x1.35"}, {45, 60, 60, 95, 35}},
    {14, 2, 3, {"28 kts", "430 p", "52 m", "16 m", "x1.50"}, {64, 85, 85, 85, 50}},
};

TEST(StatBars, EachBoatShowsItsFiguresAndEachBarStopsAtItsMark) {
    // One world serves all rows, so each row after the first also tests a switch. From boat 5 to
    // boat 6 the capacity mark falls from 98 to 30, and a bar that kept its old amount would break
    // the upper bound below.
    Bars t;
    t.world.frame(kFrame);
    for (const Row& r : kRows) {
        SCOPED_TRACE("boat " + std::to_string(r.boat));
        t.show(r.section, r.slot);
        t.world.run(1.2);  // the longest fill (98 %) takes 0.98 s
        for (size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(t.values[k]->text, r.texts[k]);
            const float amount = t.bars[k]->currentAmount;
            // A bar grows in whole steps and stops at the first one that reaches its mark. At 60
            // frames a second a step is about 1.67, so a mark of 35 takes 21 steps; if the rounded
            // sum ends just under 35, one more step brings it near 36.67, which the bound still
            // accepts.
            EXPECT_GE(amount, r.targets[k]);
            EXPECT_LT(amount, r.targets[k] + kStep + 1e-3f);  // passes the mark by at most one frame
            // Amounts are per cents, fills are fractions: 35 becomes 0.35.
            EXPECT_FLOAT_EQ(t.fills[k]->fillAmount, amount / 100);
            EXPECT_EQ(t.flag(int(k) + 1), 0);  // each bar consumed its own restart flag
        }
    }
}

TEST(StatBars, OnlyTheBarWhoseFlagIsSetRestarts) {
    Bars t;
    t.show(0, 4);
    t.world.run(1.2);
    // Bar 2 is the one restarted below, so it is left out and before[2] belongs to bars[3].
    const float before[] = {t.bars[0]->currentAmount, t.bars[1]->currentAmount, t.bars[3]->currentAmount};
    keys::set(t.world.store, keys::schimbat(3), 1);
    t.world.frame(kFrame);
    // One frame does both the emptying and the first growth, so the amount is one step rather than
    // 0 or the old amount plus a step.
    EXPECT_FLOAT_EQ(t.bars[2]->currentAmount, kStep);
    EXPECT_FLOAT_EQ(t.fills[2]->fillAmount, kStep / 100);
    EXPECT_EQ(t.flag(3), 0);
    EXPECT_FLOAT_EQ(t.bars[0]->currentAmount, before[0]);
    EXPECT_FLOAT_EQ(t.bars[1]->currentAmount, before[1]);
    EXPECT_FLOAT_EQ(t.bars[3]->currentAmount, before[2]);
}

TEST(StatBars, SwitchingToBoatOneEmptiesEveryBarAndEarningsStopsAtOnePerCent) {
    Bars t;
    t.show(0, 4);
    t.world.run(1.2);
    t.show(0, 0);
    t.world.frame(kFrame);
    for (size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(t.bars[k]->currentAmount, kStep) << k;  // from empty
    // Speed still has to climb to 35 in this second, while earnings, with its mark at 1, must
    // stand still.
    t.world.run(1.0);
    EXPECT_FLOAT_EQ(t.bars[4]->currentAmount, kStep);  // one step already passes 1 %
    EXPECT_EQ(t.values[4]->text, "x1.10");
    EXPECT_GE(t.bars[0]->currentAmount, 35);
}

TEST(StatBars, TheTextIsWrittenOnlyWhileTheBarGrows) {
    Bars t;
    t.show(1, 2);
    t.world.run(1.2);
    // The highest mark of this boat is 60, reached after about 0.6 s, so the bars are at rest by
    // now and a text written again would replace this marker.
    for (auto* v : t.values) v->text = "untouched";
    t.world.run(0.5);
    for (auto* v : t.values) EXPECT_EQ(v->text, "untouched");
}

TEST(StatBars, AtTimeScaleZeroTheFillsStayEmptyButTheTextsChange) {
    Bars t;
    t.show(0, 4);
    t.world.run(1.2);
    // With frozen time a growth step adds nothing, but a raised flag still empties the bar. It
    // then stays at 0, and the new boat's text has to appear all the same.
    t.world.time.timeScale = 0;
    t.show(2, 3);
    t.world.run(0.5);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(t.fills[k]->fillAmount, 0) << k;
        EXPECT_EQ(t.values[k]->text, kRows[13].texts[k]) << k;
    }
}

TEST(StatBars, ASelectionOutsideTheTableLeavesTextAndFill) {
    // One slot past the end of section 2, a section past the last, and a negative slot.
    for (auto pair : {std::array<int32_t, 2>{2, 4}, {3, 0}, {0, -1}}) {
        SCOPED_TRACE(std::to_string(pair[0]) + "," + std::to_string(pair[1]));
        Bars t;
        t.show(1, 1);
        // Two frames bring capacity to about 3.3, far below boat 7's mark of 50, so a halt
        // afterwards comes from the changed selection and not from reaching the mark.
        t.world.frame(kFrame);
        t.world.frame(kFrame);
        const float amount = t.bars[1]->currentAmount;
        ASSERT_GT(amount, 0);
        keys::set(t.world.store, keys::menusection, pair[0]);
        keys::set(t.world.store, keys::boatid, pair[1]);
        t.world.run(0.5);
        EXPECT_FLOAT_EQ(t.bars[1]->currentAmount, amount);
        EXPECT_FLOAT_EQ(t.fills[1]->fillAmount, amount / 100);
        EXPECT_EQ(t.values[1]->text, "120 t");
        // A restart still empties the bar; nothing grows it again.
        for (int k = 1; k <= 5; ++k) keys::set(t.world.store, keys::schimbat(k), 1);
        t.world.run(0.5);
        EXPECT_FLOAT_EQ(t.fills[1]->fillAmount, 0);
        EXPECT_EQ(t.values[1]->text, "120 t");
    }
}

TEST(StatBars, BarsOfAHiddenPanelLeaveTheirFlagsForLater) {
    Bars t;
    // With nothing stored the selection reads as section 0, slot 0, so this frame writes boat 1's
    // texts.
    t.world.frame(kFrame);
    t.panel.setActive(false);
    t.show(0, 2);
    t.world.run(0.5);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.flag(k), 1) << k;
    EXPECT_EQ(t.values[0]->text, "25 kts");  // still boat 1's, shown before the panel closed
    t.panel.setActive(true);
    t.world.frame(kFrame);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.flag(k), 0) << k;
    EXPECT_EQ(t.values[0]->text, "23 kts");
}

TEST(StatBars, CaptionsFollowThePlayersLanguage) {
    struct Case {
        int32_t language;
        std::array<const char*, 5> captions;  // nullptr: the scene's caption stays
    };
    const std::array<const char*, 5> scene{nullptr, nullptr, nullptr, nullptr, nullptr};
    const Case cases[] = {
        {0, scene},
        {1, scene},
        {2, {"velocidad", "capacidad", "longitud", "peso", "ganancias"}},
        {3, {"speed", "kapazität", "länge", "gewicht", "verdienste"}},
        {4, {"viteza", "capacitate", "lungime", "greutate", "incasari"}},
        {5, {"скорость", "емкость", "длина", "вес", "заработок"}},
        {6, {"速度", "容量", "长度", "重量", "收益"}},
        {7, {"velocità", "capacità", "lunghezza", "peso", "guadagni"}},
        {8, {"vitesse", "capacité", "longueur", "poids", "gains"}},
        {9, scene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A new world for each language, so that a caption left alone is still the scene's and not
        // the previous language's.
        Bars t;
        keys::set(t.world.store, keys::language, c.language);
        auto& progress = t.world.createObject("progressboat").add<ProgressBoat>();
        std::array<Text*, 5> labels{};
        for (size_t k = 0; k < 5; ++k) {
            labels[k] = &t.world.createObject("cat" + std::to_string(k + 1)).add<Text>();
            labels[k]->text = "scene caption";
        }
        progress.cat1 = labels[0];
        progress.cat2 = labels[1];
        progress.cat3 = labels[2];
        progress.cat4 = labels[3];
        progress.cat5 = labels[4];
        t.world.frame(kFrame);
        for (size_t k = 0; k < 5; ++k) {
            const std::string expected = c.captions[k] ? c.captions[k] : "scene caption";
            EXPECT_EQ(t.captions[k]->text, expected) << k;
            EXPECT_EQ(labels[k]->text, expected) << k;
        }
    }
}

}  // namespace
