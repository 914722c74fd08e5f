// What the HUD shows of the boat: speed and rpm, smoke and foam, the lights and the boost button.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/EngineSmoke.h"
#include "sailing/boat/GUIHandler.h"
#include "sailing/boat/LightsManager.h"
#include "sailing/boat/bootspeed.h"
#include "sailing/boatRig.h"

namespace {

using testrig::BoatRig;
namespace keys = game::keys;

// Units other than 0, 1 and 2 give an empty text, negative ones included. The strings pin the
// factors as well as the single decimal: a factor of 3.6 would turn the second row into 36.0kmh.
TEST(Readout, SpeedInEachUnit) {
    struct Case {
        float v;
        int units;
        const char* text;
    };
    const Case cases[] = {
        {10, 0, "19.5kts"}, {10, 1, "36.1kmh"}, {10, 2, "22.4mph"}, {0, 0, "0.0kts"}, {10, 3, ""}, {10, -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::speedReadout(c.v, c.units), c.text) << c.units;
    EXPECT_EQ(game::rpmReadout(800), "800.0 rpm");
}

TEST(Readout, TheHudShowsTheBoatEveryHalfSecond) {
    BoatRig r;
    auto& hud = r.world.createObject("hud").add<game::GUIHandler>();
    hud.speedText = &r.world.createObject("speed").add<platform::Text>();
    hud.rudderText = &r.world.createObject("rpm").add<platform::Text>();
    // A marker that no readout produces, so finding it later proves that nothing has been written
    // yet.
    hud.speedText->text = "-";
    r.set(keys::unitstype, 0);
    r.world.run(0.45);
    EXPECT_EQ(hud.speedText->text, "-") << "the first readout comes after 0.5 s";
    r.world.run(5);
    EXPECT_EQ(hud.speedText->text, "0.0kts");
    EXPECT_EQ(hud.rudderText->text, "800.0 rpm");
    r.body->setVelocity({0, 0, 10});
    r.set(keys::unitstype, 1);
    r.world.run(0.5);
    // Only the unit is compared, because the boat's speed need not stay at 10 during the half
    // second.
    EXPECT_EQ(hud.speedText->text.substr(hud.speedText->text.size() - 3), "kmh");
    // speedReadout() gives an empty text for such a unit, but the HUD must keep its last text and
    // not go blank.
    r.set(keys::unitstype, 5);
    const std::string before = hud.speedText->text;
    r.world.run(0.5);
    EXPECT_EQ(hud.speedText->text, before) << "an unknown unit leaves the text";
}

TEST(Readout, SmokeAndFoamFollowTheRpm) {
    BoatRig r;
    auto& exhaust = r.world.createObject("exhaust");
    auto& smokeFx = exhaust.add<platform::ParticleSystem>();
    auto& smoke = exhaust.add<game::EngineSmoke>();
    smoke.exhaustRate = 10;
    auto& foamObject = r.world.createObject("spuma");
    auto& foamFx = foamObject.add<platform::ParticleSystem>();
    foamObject.add<game::Spuma>().foamRate = 4;
    // Model 12 divides the rpm by 250: 800 / 250 is 3.2, and times the exhaust rate of 10 that
    // makes 32. At the same rpm the foam runs at its plain foamRate.
    r.set(keys::vapor, 12);
    r.world.run(5);
    EXPECT_FLOAT_EQ(smokeFx.emissionRate, 800.0f / 250 * 10);
    EXPECT_FLOAT_EQ(foamFx.emissionRate, 4.0f);
    r.set(keys::vapor, 99);
    // 7 differs from the 32 worked out before, so it survives only if the rate is not written at
    // all.
    smokeFx.emissionRate = 7;
    r.world.run(0.5);
    EXPECT_EQ(smokeFx.emissionRate, 7.0f) << "an unknown model leaves the rate";
    EXPECT_EQ(*game::exhaustDivisor(14), 3000.0f);
    // Model 0 has no divisor, so a caller must test the result before reading through it.
    EXPECT_FALSE(game::exhaustDivisor(0));
}

// The component gets no pointer to the lamps, which are known by their tag. The button is dimmed
// to 95/255 while they are lit and goes back to 1.0 when they are off.
TEST(Lights, StartOffAndSwitchWithTheButton) {
    testrig::Rig r;
    auto& lights = r.world.createObject("lights");
    lights.setTag("luminibarca");
    auto& b = r.world.createObject("button");
    b.add<platform::Image>();
    auto& source = b.add<platform::AudioSource>();
    auto& m = b.add<game::LightsManager>();
    m.button = &b;
    m.click = testrig::clip("click");
    // A frame of zero length lets the start-up code run, and so switch the lamps off, without game
    // time passing.
    r.world.frame(0.0);
    EXPECT_FALSE(lights.activeSelf());
    m.LightOn();
    EXPECT_TRUE(lights.activeSelf());
    EXPECT_FLOAT_EQ(b.get<platform::Image>()->color.r, 95.0f / 255);
    m.LightOn();
    EXPECT_FALSE(lights.activeSelf());
    EXPECT_FLOAT_EQ(b.get<platform::Image>()->color.r, 1.0f);
    EXPECT_EQ(testrig::count(source, "oneshot click"), 2u);
    // A boat without lights: the button still answers.
    testrig::Rig bare;
    // There is no tagged lamp here, and neither button nor click is assigned; LightOn() must get
    // through that and still flip its state.
    auto& m2 = bare.world.createObject("button").add<game::LightsManager>();
    bare.world.frame(0.0);
    m2.LightOn();
    EXPECT_EQ(m2.activated, 1);
}

TEST(Boost, WorksOnceTheTutorialOffersItAndTogglesTheKey) {
    struct Case {
        int tutorial, tutorialtry;
        bool works;
    };
    // Either key at 1 is enough for the press to work. The starting colour follows tutorial alone,
    // so the third case begins dim although its button works.
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        testrig::Rig r;
        r.set(keys::tutorial, c.tutorial);
        r.set(keys::tutorialtry, c.tutorialtry);
        // Stands for a boost left on earlier, which the first frame has to clear.
        r.set(keys::boostactive, 1);
        auto& o = r.world.createObject("speedbutton");
        auto& image = o.add<platform::Image>();
        auto& source = o.add<platform::AudioSource>();
        auto& b = o.add<game::bootspeed>();
        b.button = &o;
        b.sound = testrig::clip("boost");
        b.click = testrig::clip("click");
        r.world.frame(0.0);
        EXPECT_EQ(r.get(keys::boostactive), 0) << "off as the sea starts";
        EXPECT_FLOAT_EQ(image.color.r, c.tutorial ? 1.0f : 95.0f / 255);
        b.DoubleSpeed();
        EXPECT_EQ(r.get(keys::boostactive), c.works ? 1 : 0);
        EXPECT_EQ(testrig::played(source, "oneshot boost"), c.works);
        if (!c.works) continue;
        // Once pressed, dim stands for boost on and full brightness for boost off.
        EXPECT_FLOAT_EQ(image.color.r, 95.0f / 255);
        b.DoubleSpeed();
        EXPECT_EQ(r.get(keys::boostactive), 0);
        EXPECT_FLOAT_EQ(image.color.r, 1.0f);
        r.set(keys::boostactive, 2);  // any other value switches off
        b.DoubleSpeed();
        EXPECT_EQ(r.get(keys::boostactive), 0);
    }
}

}  // namespace
