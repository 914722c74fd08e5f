/*
 * Runs the hub header component in a simulated world and checks the texts, level bar and tutorial
 * hint it derives from stored numbers. The fixture builds the header's objects, and start()
 * attaches the component, binds it and runs one frame, so numbers meant for the first display must
 * be stored before that call. The table tests build a fresh World for each row, because the
 * component's start is what they examine. The remaining tests change the store or the time scale
 * while the header runs and step time across its two-second wait.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "common/keys.h"
#include "frontend/LevelSlider.h"
#include "frontend/UpdateValues.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;

// The base classes are constructed before the members, so world is ready when root is created, and
// root stands before the children built from it. Reordering these members would use references
// that are not bound yet.
struct HubHeaderTest : ::testing::Test, testrig::Rig {
    Object& root = world.createObject("header");
    Text& cash = root.addChild("cashtext").add<Text>();
    Text& coins = root.addChild("coinstext").add<Text>();
    Text& level = root.addChild("leveltext").add<Text>();
    Text& xp = root.addChild("xptext").add<Text>();
    Object& barObj = root.addChild("levelBar");
    Slider& slider = barObj.add<Slider>();
    LevelSlider& bar = barObj.add<LevelSlider>();
    Object& bizt = root.addChild("bizt");
    Text& hint = bizt.add<Text>();

    // The bar needs its slider before the first frame, since the header's start already passes the
    // level's numbers through it.
    void SetUp() override {
        bar.slider = &slider;
        bizt.setActive(false);
        hint.text = "scene hint";
    }

    // Binds a header and runs its start (the first frame).
    UpdateValues& start() {
        auto& h = root.add<UpdateValues>();
        // The pointers are set between add() and the frame, because the start that this frame runs
        // writes through them.
        h.cashtext = &cash;
        h.coinstext = &coins;
        h.leveltext = &level;
        h.xptext = &xp;
        h.levelBar = &bar;
        h.bizt = &bizt;
        h.biztut = &hint;
        world.frame(kFrame);
        return h;
    }
};

TEST_F(HubHeaderTest, AmountsArePlainBelowAThousandAndGroupedFromIt) {
    struct Case {
        int32_t value;
        const char* shown;
    };
    // Grouping begins at 1000, so the test is on the value and not on its digit count: -1500 stays
    // "-1500" while 1500 would get a comma. The largest int32_t covers several groups.
    const Case cases[] = {{0, "0"},        {5, "5"},         {999, "999"},
                          {1000, "1,000"}, {5000, "5,000"},  {1234567, "1,234,567"},
                          {-5, "-5"},      {-1500, "-1500"}, {std::numeric_limits<int32_t>::max(), "2,147,483,647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        World w;
        Object& o = w.createObject("h");
        Text& cashText = o.addChild("c").add<Text>();
        Text& coinsText = o.addChild("k").add<Text>();
        keys::set(w.store, keys::cash, c.value);
        keys::set(w.store, keys::coins, c.value);
        // Just the two amount labels are bound here; the header has to work with its other
        // references left unset.
        auto& h = o.add<UpdateValues>();
        h.cashtext = &cashText;
        h.coinstext = &coinsText;
        w.frame(kFrame);
        EXPECT_EQ(cashText.text, c.shown);
        EXPECT_EQ(coinsText.text, c.shown);
        // The free function is held to the same row, so the component and the formatter cannot
        // drift apart.
        EXPECT_EQ(hubAmount(c.value), c.shown);
    }
}

TEST_F(HubHeaderTest, ExperienceTextAndBarAgainstTheNeedOfTheLevel) {
    struct Case {
        int32_t level, xp;
        const char* text;
        float barMax, barValue;
    };
    // The need is 300 per level: level 4 gives 4 * 300 = 1200, shown as "1,200". The text keeps
    // experience above the need, as in "450/300", while the bar's value is capped at its maximum
    // of 300.
    const Case cases[] = {
        {0, 0, "0/00", 0, 0},     // no level stored: the need shows with two digits
        {1, 0, "0/300", 300, 0},  // a new game: empty bar
        {1, 250, "250/300", 300, 250},
        {1, 300, "300/300", 300, 300},  // enough for the level, not raised yet: full bar
        {1, 450, "450/300", 300, 300},
        {4, 1000, "1,000/1,200", 1200, 1000},
        {5, 1200, "1,200/1,500", 1500, 1200},
        {5, 1250, "1,250/1,500", 1500, 1250},
        {12, 0, "0/3,600", 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        World w;
        Object& o = w.createObject("h");
        Text& levelText = o.addChild("l").add<Text>();
        Text& xpText = o.addChild("x").add<Text>();
        Slider& s = o.addChild("bar").add<Slider>();
        auto& b = s.object().add<LevelSlider>();
        b.slider = &s;
        keys::set(w.store, keys::level, c.level);
        keys::set(w.store, keys::xp, c.xp);
        auto& h = o.add<UpdateValues>();
        h.leveltext = &levelText;
        h.xptext = &xpText;
        h.levelBar = &b;
        w.frame(kFrame);
        EXPECT_EQ(xpText.text, c.text);
        EXPECT_EQ(experienceText(c.xp, c.level), c.text);
        EXPECT_EQ(levelText.text, std::to_string(c.level));
        EXPECT_FLOAT_EQ(s.maxValue(), c.barMax);
        EXPECT_FLOAT_EQ(s.value(), c.barValue);
        const std::string text = c.text;
        // minimumxp holds the need as formatted text, without the slash: "1,000/1,200" leaves
        // "1,200", and level 0 leaves "00".
        EXPECT_EQ(h.minimumxp, text.substr(text.find('/') + 1));
    }
}

TEST_F(HubHeaderTest, AnAbsurdLevelDoesNotOverflowTheNeed) {
    set(keys::level, std::numeric_limits<int32_t>::max());
    // 2147483647 * 300 is 644245094100, which does not fit in 32 bits, so the text proves that the
    // product is formed in a wider type.
    start();
    EXPECT_EQ(xp.text, "0/644,245,094,100");
    // The bar's maximum is limited to the largest int instead of following the text; both sides
    // are compared as float, where that number rounds to 2147483648.
    EXPECT_FLOAT_EQ(slider.maxValue(), float(std::numeric_limits<int>::max()));
}

TEST_F(HubHeaderTest, TheHintShowsOnlyAtItsTutorialStepInEachLanguage) {
    const std::array<const char*, 8> hints{
        "tutorial\n buy your first business to increase your revenues!",
        "tutorial \n ¡compre su primer negocio para aumentar sus ingresos!",
        "tutorial\n kaufen sie Ihr erstes unternehmen, um Ihr einkommen zu steigern!",
        "tutorial\n cumpara prima ta afacere pentru a-ti creste veniturile!",
        "руководство \n купите свой первый бизнес, чтобы увеличить свой доход!",
        "教程\n购买您的第一家企业以增加收入！",
        "tutorial \n acquista la tua prima attività per aumentare i tuoi guadagni!",
        "tutoriel \n achetez votre première entreprise pour augmenter vos revenus!",
    };
    // The loop goes one past each end of the known languages 1 to 8, and the steps surround 2, the
    // one that shows the hint.
    for (int32_t language = 0; language <= 9; ++language) {
        for (int32_t step : {0, 1, 2, 3}) {
            SCOPED_TRACE("language " + std::to_string(language) + " biztut " + std::to_string(step));
            World w;
            Object& o = w.createObject("h");
            Object& hintObj = o.addChild("bizt");
            // Starting inactive means that an active hint at step 2 must have been switched on by
            // the header.
            hintObj.setActive(false);
            Text& hintText = hintObj.add<Text>();
            hintText.text = "scene hint";
            keys::set(w.store, keys::language, language);
            keys::set(w.store, keys::biztut, step);
            auto& h = o.add<UpdateValues>();
            h.bizt = &hintObj;
            h.biztut = &hintText;
            w.frame(kFrame);
            EXPECT_EQ(hintObj.activeSelf(), step == 2);
            const bool known = language >= 1 && language <= 8;
            // The text depends on the language alone: language 3 at step 0 is translated though
            // hidden, and language 0 at step 2 is shown with the scene's text.
            EXPECT_EQ(hintText.text, known ? hints[size_t(language - 1)] : "scene hint");
        }
    }
}

TEST_F(HubHeaderTest, RefreshesEveryTwoSecondsOfGameTimeAndRunsTheRewardClock) {
    set(keys::cash, 500);
    set(keys::rewardtime, 180);
    start();
    EXPECT_EQ(cash.text, "500");

    // Another hub component pays out; the header shows it at its next refresh.
    set(keys::cash, 2500);
    set(keys::xp, 120);
    set(keys::level, 1);
    // This stops just short of the first refresh at 2 s; the next 0.2 s crosses it.
    world.run(1.9);
    EXPECT_EQ(cash.text, "500");
    EXPECT_EQ(get(keys::rewardtime), 180);
    world.run(0.2);
    EXPECT_EQ(cash.text, "2,500");
    EXPECT_EQ(xp.text, "120/300");
    EXPECT_FLOAT_EQ(slider.value(), 120);
    EXPECT_EQ(get(keys::rewardtime), 182);

    // The clock goes from 2.1 s to 12.1 s, crossing the refreshes at 4, 6, 8, 10 and 12 s: 182 + 5
    // * 2 = 192. A second chain would add more.
    world.run(10);  // one chain: +2 per 2 s, not more
    EXPECT_EQ(get(keys::rewardtime), 192);
}

TEST_F(HubHeaderTest, AFrozenGameStopsTheRefreshAndTheClockUntilItResumes) {
    set(keys::rewardtime, 0);
    start();
    world.run(1);
    world.time.timeScale = 0;
    set(keys::coins, 7000);
    world.run(30);
    EXPECT_EQ(get(keys::rewardtime), 0);
    EXPECT_EQ(coins.text, "0");
    world.time.timeScale = 1;
    // One second passed before the freeze, so 1.1 s more brings the scaled wait to 2.1 s and lets
    // one refresh through.
    world.run(1.1);  // the wait resumes where it stalled
    EXPECT_EQ(get(keys::rewardtime), 2);
    EXPECT_EQ(coins.text, "7,000");
}

TEST_F(HubHeaderTest, LeavingTheHubMidWaitAddsNothingForThatPart) {
    set(keys::rewardtime, 100);
    start();
    world.run(3);  // one wait done, the next one half way
    EXPECT_EQ(get(keys::rewardtime), 102);
    // Destroying the header at 3 s drops the wait that began at 2 s, and its elapsed second is not
    // credited.
    world.destroy(root);
    world.run(10);
    EXPECT_EQ(get(keys::rewardtime), 102);
}

TEST_F(HubHeaderTest, TheRewardClockStopsAtTheLargestStoredNumber) {
    set(keys::rewardtime, std::numeric_limits<int32_t>::max() - 1);
    start();
    // Two refreshes fall in this span. The first would take max - 1 past the largest int32_t and
    // must stop at it; the second must leave it there.
    world.run(4.1);
    EXPECT_EQ(get(keys::rewardtime), std::numeric_limits<int32_t>::max());
}

}  // namespace
