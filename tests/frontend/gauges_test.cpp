/*
 * Runs the gradient gauges through one shared set of range and colour checks, then tests a plain
 * fuel bar and the quest bar separately. Each GaugeCase hides a gauge's own method names behind
 * callbacks, so one loop can drive every gauge type. A fresh Bar supplies the world, slider and
 * image, and the case attaches its gauge to them. Results are read from the slider and image, not
 * from the gauge. The gauge has to be attached before a setter runs, because the setters look it
 * up on the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/keys.h"
#include "frontend/DamageSlide.h"
#include "frontend/FuelSlide.h"
#include "frontend/FuelSlider.h"
#include "frontend/LevelSlider.h"
#include "frontend/PirateSlider.h"
#include "frontend/QuestSlider.h"
#include "platform/core/world.h"

using namespace platform;
using namespace game;

namespace {

// Red, green and alpha differ between the two ends, so a half-way blend cannot be mistaken for
// either of them.
const Color kEmpty{1, 0, 0, 0.25f};  // the gradient at 0
const Color kFull{0, 1, 0, 1};       // the gradient at 1

// One gradient gauge with its set-value and set-maximum-and-value operations.
struct GaugeCase {
    std::string name;
    std::function<void(Object&, Slider*, Image*)> make;
    std::function<void(Object&, int)> setValue;
    std::function<void(Object&, int)> setMaxAndValue;
};

// The setter lambdas copy the member pointers, so a case stays usable after this call returns.
// They use the result of get<G>() without a check, so make must have run on the same object first.
template <class G>
GaugeCase gaugeCase(std::string name, void (G::*value)(int), void (G::*maxAndValue)(int)) {
    return {name,
            [](Object& o, Slider* s, Image* f) {
                auto& g = o.add<G>();
                g.slider = s;
                g.fill = f;
                g.gradient = Gradient{{0, kEmpty}, {1, kFull}};
            },
            [value](Object& o, int v) { (o.get<G>()->*value)(v); },
            [maxAndValue](Object& o, int v) { (o.get<G>()->*maxAndValue)(v); }};
}

std::vector<GaugeCase> allGauges() {
    return {gaugeCase<FuelSlide>("FuelSlide", &FuelSlide::SetFuel, &FuelSlide::SetMaxFuel),
            gaugeCase<DamageSlide>("DamageSlide", &DamageSlide::SetDamage, &DamageSlide::SetMaxDamage),
            gaugeCase<LevelSlider>("LevelSlider", &LevelSlider::SetLevel, &LevelSlider::SetMaxLevel),
            gaugeCase<PirateSlider>("PirateSlider", &PirateSlider::SetLevel, &PirateSlider::SetMaxLevel),
            gaugeCase<QuestSlider>("QuestSlider", &QuestSlider::SetLevel, &QuestSlider::SetMaxLevel)};
}

// Members initialise in declaration order: the world has to exist before the object, and the
// object before its components.
struct Bar {
    World world;
    Object& obj = world.createObject("bar");
    Slider& slider = obj.add<Slider>();
    Image& fill = obj.add<Image>();
    explicit Bar(const GaugeCase& g, float max = 100) {
        // The maximum is set directly on the slider before the gauge is attached, so no gauge
        // method has painted the fill yet.
        slider.setMaxValue(max);
        g.make(obj, &slider, &fill);
    }
};

TEST(GaugeTest, ValuesOutsideTheRangeShowAFullOrEmptyBarInTheEndColours) {
    for (auto& g : allGauges()) {
        SCOPED_TRACE(g.name);
        Bar bar(g);
        g.setValue(bar.obj, 150);
        EXPECT_FLOAT_EQ(bar.slider.value(), 100);
        EXPECT_EQ(bar.fill.color, kFull);
        g.setValue(bar.obj, -20);  // a hull below 0
        EXPECT_FLOAT_EQ(bar.slider.value(), 0);
        EXPECT_EQ(bar.fill.color, kEmpty);
        // Half of 0..100 blends half-way: red 1 + (0 - 1) * 0.5 = 0.5, alpha 0.25 + 0.75 * 0.5 =
        // 0.625.
        g.setValue(bar.obj, 50);
        EXPECT_FLOAT_EQ(bar.fill.color.r, 0.5f);
        EXPECT_FLOAT_EQ(bar.fill.color.a, 0.625f);
    }
}

TEST(GaugeTest, SetMaximumAndValuePaintsTheEndColourWhateverTheValue) {
    for (auto& g : allGauges()) {
        // With 0 or -5 the maximum is not above the minimum, so the full colour cannot come from
        // the slider's position; the setter has to take the gradient's end directly.
        for (int v : {0, -5, 40}) {
            SCOPED_TRACE(g.name + " " + std::to_string(v));
            Bar bar(g);
            // Blue is neither end colour, so a setter that leaves the fill unpainted fails the
            // check.
            bar.fill.color = {0, 0, 1, 1};
            g.setMaxAndValue(bar.obj, v);
            EXPECT_FLOAT_EQ(bar.slider.maxValue(), float(v));
            EXPECT_EQ(bar.fill.color, kFull);
        }
    }
}

TEST(GaugeTest, NoRangeMeansTheStartColour) {
    for (auto& g : allGauges()) {
        SCOPED_TRACE(g.name);
        Bar bar(g, 0);  // minimum 0, maximum 0
        g.setValue(bar.obj, 10);
        EXPECT_EQ(bar.fill.color, kEmpty);
    }
}

TEST(GaugeTest, LoweringTheMaximumAloneFillsTheBarButKeepsTheColour) {
    Bar bar(gaugeCase<LevelSlider>("LevelSlider", &LevelSlider::SetLevel, &LevelSlider::SetMaxLevel), 300);
    auto* level = bar.obj.get<LevelSlider>();
    level->SetLevel(150);
    Color before = bar.fill.color;
    // The value 150 is clamped to the new maximum of 100, but the fill keeps the half-way colour
    // of 150 out of 300. It is repainted by the next SetLevel.
    level->SetMaxValue(100);
    EXPECT_FLOAT_EQ(bar.slider.value(), 100);
    EXPECT_FLOAT_EQ(bar.slider.normalizedValue(), 1);
    EXPECT_EQ(bar.fill.color, before);
    level->SetLevel(100);
    EXPECT_EQ(bar.fill.color, kFull);
}

TEST(GaugeTest, PlainFuelBarSetsValuesAndNoColour) {
    World world;
    auto& o = world.createObject("bar");
    auto& slider = o.add<Slider>();
    auto& bar = o.add<FuelSlider>();
    bar.slider = &slider;
    // One call sets both the maximum and the current value.
    bar.SetMaxFuel(80);
    EXPECT_FLOAT_EQ(slider.maxValue(), 80);
    EXPECT_FLOAT_EQ(slider.value(), 80);
    bar.SetFuel(30);
    EXPECT_FLOAT_EQ(slider.value(), 30);
    FuelSlider unbound;  // no slider bound: nothing to do, nothing breaks
    unbound.SetFuel(3);
    unbound.SetMaxFuel(3);
}

TEST(GaugeTest, QuestBarShowsThePlayControlFromTenDeliveries) {
    struct Case {
        int consecutive;
        bool cons, que, playq;
    };
    // 9 and 10 sit on either side of the switch, and 12 shows that a count beyond the slider's
    // maximum stays at 10.
    for (Case c : {Case{0, true, true, false}, Case{9, true, true, false}, Case{10, false, false, true},
                   Case{12, false, false, true}}) {
        SCOPED_TRACE(c.consecutive);
        World world;
        keys::set(world.store, keys::consecutive, c.consecutive);
        auto& o = world.createObject("questbar");
        auto& slider = o.add<Slider>();
        slider.setMaxValue(10);
        auto& q = o.add<QuestSlider>();
        q.slider = &slider;
        q.cons = &world.createObject("cons");
        q.que = &world.createObject("que");
        q.playq = &world.createObject("playq");
        // No setter is called here: the frame alone makes the gauge take the stored count and
        // switch the three objects.
        world.frame(1.0 / 60);
        EXPECT_FLOAT_EQ(slider.value(), float(std::min(c.consecutive, 10)));
        EXPECT_EQ(q.cons->activeSelf(), c.cons);
        EXPECT_EQ(q.que->activeSelf(), c.que);
        EXPECT_EQ(q.playq->activeSelf(), c.playq);
    }
}

}  // namespace
