/*
 * Opens the statistics panel in small worlds of its own and compares the label texts with what the
 * store holds. The rig sets the language, adds the component with its labels and runs one frame,
 * in which the start clears the shared key and writes the captions. Values are a separate step: a
 * test puts them in the store after that frame, and ShowPanel reads them as it opens. That same
 * key keeps two panels from being open at once, so opening sets it and hiding clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "business/economy/StatisticsMenu.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::count;

// The rig is a base class, so its world exists before the members below are made from it. Their
// order matters as well: source is added to holder, which has to come first.
struct StatsRig : testrig::Rig {
    Object& holder = world.createObject("statistics");
    AudioSource& source = holder.add<AudioSource>();
    StatisticsMenu* c = nullptr;
    Object& statspanel = testrig::hidden(world, "statspanel");

    // The language has to be in the store before the frame at the end, because the captions are
    // chosen at the start and not when the panel opens.
    explicit StatsRig(int language = 1) {
        set(keys::language, language);
        set(keys::apasat, 1);  // left by an earlier visit
        auto& s = holder.add<StatisticsMenu>();
        c = &s;
        s.statspanel = &statspanel;
        s.click = testrig::shortClip("click");
        Text* StatisticsMenu::*const texts[] = {
            &StatisticsMenu::stats,        &StatisticsMenu::play,          &StatisticsMenu::traveled,
            &StatisticsMenu::jobsdone,     &StatisticsMenu::ownedships,    &StatisticsMenu::hcaptains,
            &StatisticsMenu::earningsfrom, &StatisticsMenu::totalearnings, &StatisticsMenu::ownedbiz,
            &StatisticsMenu::piratesattack, &StatisticsMenu::quests,       &StatisticsMenu::viewscore,
            &StatisticsMenu::submit,       &StatisticsMenu::achievs,       &StatisticsMenu::distance,
            &StatisticsMenu::cash,         &StatisticsMenu::coins,         &StatisticsMenu::xp,
            &StatisticsMenu::ptime,        &StatisticsMenu::jobsd,         &StatisticsMenu::owneds,
            &StatisticsMenu::hiredc,       &StatisticsMenu::earningship,   &StatisticsMenu::totale,
            &StatisticsMenu::ownedb,       &StatisticsMenu::piratesa,      &StatisticsMenu::questsc};
        // Gives every label field a Text of its own with the placeholder "scene". A caption that
        // the component leaves alone can then be told from one that it wrote.
        for (auto field : texts) {
            auto& t = world.createObject("label").add<Text>();
            t.text = "scene";
            s.*field = &t;
        }
        // Runs the component's start. Keys set after this line stand for changes made during the
        // visit.
        world.frame(testrig::kFrame);
    }
};

// Fractions of a second are dropped, never rounded up. 3725.9 is one hour with 125.9 s left, then
// two minutes with 5.9 s left, shown as 5s. Hours have no upper unit, so 360,061 s reads
// 100h:1m:1s.
TEST(StatisticsRules, PlayTimeInWholeHoursMinutesAndSeconds) {
    struct Case {
        double t;
        const char* text;
    };
    for (const Case& c : {Case{3725.9, "1h:2m:5s"}, Case{59.99, "0h:0m:59s"}, Case{0, "0h:0m:0s"}, Case{0.5, "0h:0m:0s"},
                          Case{3600, "1h:0m:0s"}, Case{360'000 + 61, "100h:1m:1s"}})
        EXPECT_EQ(playTimeText(c.t), c.text) << c.t;
    // Not a number counts as no time at all, since converting it to an integer would be undefined.
    EXPECT_EQ(playTimeText(std::numeric_limits<double>::quiet_NaN()), "0h:0m:0s");
    // Infinity is capped before the conversion, at 10^15 hours. The check covers the hours and
    // leaves the rest of the text open.
    EXPECT_EQ(playTimeText(std::numeric_limits<double>::infinity()).rfind("1000000000000000h:", 0), 0u);
}

// Each value as the store holds it, read when the panel opens.
TEST(StatisticsMenu, EveryValueInItsFormat) {
    struct Case {
        // The key as plain text and not through the keys constants, so a renamed key, which would
        // lose the players' saved values, makes the test fail.
        const char* key;
        int32_t value;
        Text* StatisticsMenu::*field;
        const char* shown;
    };
    // Three kinds of format meet here. Money and distance are grouped from 1,000 up and plain
    // below. Hired captains, pirate attacks and quests are never grouped, so 1500 has no comma.
    // Ships and businesses are shown against their totals, 14 and 15.
    const Case cases[] = {
        {"cash", 999, &StatisticsMenu::cash, "999"},
        {"cash", 1'000, &StatisticsMenu::cash, "1,000"},
        {"cash", 1'234'567, &StatisticsMenu::cash, "1,234,567"},
        {"coins", 12'000, &StatisticsMenu::coins, "12,000"},
        {"xp", 250, &StatisticsMenu::xp, "250"},
        {"distancetraveled", 12'345, &StatisticsMenu::distance, "12,345 NM"},
        {"distancetraveled", 800, &StatisticsMenu::distance, "800 NM"},
        {"totalcurse", 1'500, &StatisticsMenu::jobsd, "1,500"},
        {"totalboats", 3, &StatisticsMenu::owneds, "3/14"},
        {"totalhired", 1'500, &StatisticsMenu::hiredc, "1500"},
        {"earningship", 600, &StatisticsMenu::earningship, "600"},
        {"biznr", 15, &StatisticsMenu::ownedb, "15/15"},
        {"pattack", 1'500, &StatisticsMenu::piratesa, "1500"},
        {"questcompleted", 1'500, &StatisticsMenu::questsc, "1500"},
    };
    for (const Case& k : cases) {
        // A rig for each row, because a panel that is already open does not read its values again.
        StatsRig r;
        r.world.store.setInt(k.key, k.value);
        r.c->ShowPanel();
        EXPECT_EQ((r.c->*k.field)->text, k.shown) << k.key << " " << k.value;
    }

    // Absent keys show nothing earned; the total sums the two incomes before the threshold, in
    // 64 bits.
    StatsRig none;
    none.c->ShowPanel();
    EXPECT_EQ(none.c->distance->text, "0 NM");
    EXPECT_EQ(none.c->owneds->text, "0/14");
    EXPECT_EQ(none.c->ownedb->text, "0/15");
    EXPECT_EQ(none.c->ptime->text, "0h:0m:0s");
    EXPECT_EQ(none.c->questsc->text, "0");
    // Both incomes are below 1,000 but their sum is not: 600 alone shows without a comma, 600 +
    // 500 shows as 1,100.
    StatsRig sum;
    sum.set(keys::earningship, 600);
    sum.set(keys::totalincasari, 500);
    sum.c->ShowPanel();
    EXPECT_EQ(sum.c->earningship->text, "600");
    EXPECT_EQ(sum.c->totale->text, "1,100");
    // The sum of 4,000,000,000 is above the 32-bit limit of 2,147,483,647, so adding in 32 bits
    // would overflow.
    StatsRig top;
    top.set(keys::earningship, 2'000'000'000);
    top.set(keys::totalincasari, 2'000'000'000);
    top.c->ShowPanel();
    EXPECT_EQ(top.c->totale->text, "4,000,000,000");
}

// The stored 3,600.5 s plus 125 s of this visit make about 3,725.5 s, or 1h:2m:5s. The half second
// keeps the sum away from a whole second, so the rig's first frame cannot change the text.
TEST(StatisticsMenu, PlayTimeCountsTheVisitUnderWay) {
    StatsRig r;
    keys::set(r.world.store, keys::playtime, 3'600.5f);
    r.world.run(125);
    r.c->ShowPanel();
    EXPECT_EQ(r.c->ptime->text, "1h:2m:5s");
    // Opening the panel must not save the running total, or the same visit would be counted twice
    // by a later save.
    EXPECT_EQ(keys::get(r.world.store, keys::playtime), 3'600.5f);  // only read
}

TEST(StatisticsMenu, TheSharedKeyClearsAtTheStartAndHoldsTheHubWhileTheValuesStay) {
    StatsRig r;
    // The rig left this key at 1, so the 0 comes from the component's start. A key left over from
    // an earlier visit would otherwise block the panel for good.
    EXPECT_EQ(r.get(keys::apasat), 0);
    r.set(keys::cash, 10);
    r.c->ShowPanel();
    EXPECT_TRUE(r.statspanel.activeSelf());
    EXPECT_EQ(r.get(keys::apasat), 1);
    EXPECT_EQ(count(r.source, "oneshot click"), 1u);
    // A second press while open changes nothing: the values are the first opening's.
    r.set(keys::cash, 20);
    r.c->ShowPanel();
    EXPECT_EQ(r.c->cash->text, "10");
    EXPECT_EQ(count(r.source, "oneshot click"), 1u);
    r.c->HidePanel();
    EXPECT_FALSE(r.statspanel.activeSelf());
    EXPECT_EQ(r.get(keys::apasat), 0);
    // Hiding a closed panel is silent: the two clicks are the opening and the first hide.
    r.c->HidePanel();
    EXPECT_EQ(count(r.source, "oneshot click"), 2u);
    // A new opening reads the store again and picks up the 20 that the press on the open panel
    // ignored.
    r.c->ShowPanel();
    EXPECT_EQ(r.c->cash->text, "20");

    // Another panel holding the key: no opening, no sound.
    StatsRig other;
    // Set after the start, which would have cleared it, so the key really is held when the panel
    // is asked to open. The refusal leaves afisat at 0, and the panel does not take itself for
    // open.
    other.set(keys::apasat, 1);
    other.c->ShowPanel();
    EXPECT_FALSE(other.statspanel.activeSelf());
    EXPECT_EQ(other.c->afisat, 0);
    EXPECT_EQ(count(other.source, "oneshot click"), 0u);
}

// Outside the known languages, here 0 and 9, the labels keep the text of the scene instead of
// being emptied or falling back to English.
TEST(StatisticsMenu, CaptionsInEveryLanguageAndNoneOutside) {
    struct Case {
        int language;
        const char *stats, *ownedships, *submit;
    };
    for (const Case& c : {Case{1, "STATISTICS", "OWNED SHIPS:", "SUBMIT SCORE"},
                          Case{3, "STATISTIKEN", "DAMPF BESTIMMT:", "spielstand eingeben"},
                          Case{6, "统计", "蒸汽详细信息：", "提交成绩"},
                          Case{8, "STATISTIQUES", "VAPEUR RETENUE:", "soumettre sScore"}, Case{0, "scene", "scene", "scene"},
                          Case{9, "scene", "scene", "scene"}}) {
        StatsRig r(c.language);
        EXPECT_EQ(r.c->stats->text, c.stats) << c.language;
        EXPECT_EQ(r.c->ownedships->text, c.ownedships) << c.language;
        EXPECT_EQ(r.c->submit->text, c.submit) << c.language;
    }
}

}  // namespace
