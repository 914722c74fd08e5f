/*
 * Exercises the hiring of three kinds of captain and the collecting of their pay, from the plain
 * rules up to the hub panel. Each component test builds a CaptainsRig, which stores the keys,
 * binds the scene objects and runs one frame so that the component has started. The test then
 * writes further keys, calls the panel's methods, moves simulated time on, and reads back keys,
 * rows, labels and logged sounds. Level, dock and language have to go through the constructor,
 * because setting them afterwards comes too late for the start.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "business/economy/HireCaptains.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::count;

// The captains panel's objects bound to a HireCaptains, as the scene leaves them: hire blocks
// shown, notices and collect blocks hidden, the panels closed.
struct CaptainsRig : testrig::Rig {
    // These initialisers already use world, which works because it belongs to the base Rig and is
    // built before them.
    Object& holder = world.createObject("captains");
    AudioSource& source = holder.add<AudioSource>();
    HireCaptains* c = nullptr;
    Object& hirepanel = testrig::hidden(world, "hirepanel");
    Object& errorpanel = testrig::hidden(world, "errorpanel");
    Text& errortext = world.createObject("errortext").add<Text>();
    // The arrays are indexed by kind - 1, so kind 3 is at [2]. notice[0] stays null, because kind
    // 1 has no level notice.
    Object* hire[3]{};
    Object* notice[3]{};
    Object* collect[3]{};
    Object* dolar[3]{};
    Text* col[3]{};
    Text* thamount[3]{};
    Text* teamount[3]{};
    Text* npamount[3]{};

    // Level, "biz1" and language are read as the component starts.
    explicit CaptainsRig(int level = 10, int language = 1, bool homeDock = true) {
        set(keys::level, level);
        set(keys::language, language);
        set(keys::biz(1), homeDock ? 1 : 0);
        // A marker text: the language test can tell from it whether the start replaced the scene's
        // wording.
        errortext.text = "scene error";
        auto& h = holder.add<HireCaptains>();
        c = &h;
        h.click = testrig::shortClip("click");
        h.error = testrig::shortClip("error");
        h.buy = testrig::shortClip("buy");
        h.hirepanel = &hirepanel;
        h.errorpanel = &errorpanel;
        h.errortext = &errortext;
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            hire[k] = &world.createObject("hire" + n);
            notice[k] = k == 0 ? nullptr : &testrig::hidden(world, "notice" + n);
            collect[k] = &testrig::hidden(world, "collect" + n);
            dolar[k] = &testrig::animated(world, "dolar" + n, false);
            col[k] = &world.createObject("col" + n).add<Text>();
            thamount[k] = &world.createObject("thamount" + n).add<Text>();
            teamount[k] = &world.createObject("teamount" + n).add<Text>();
            npamount[k] = &world.createObject("npamount" + n).add<Text>();
        }
        h.cargopanel = hire[0];
        h.tankerpanel = hire[1];
        h.cruisepanel = hire[2];
        h.tankererror = notice[1];
        h.cruiseerror = notice[2];
        h.collect1 = collect[0];
        h.collect2 = collect[1];
        h.collect3 = collect[2];
        h.dolar1 = dolar[0];
        h.dolar2 = dolar[1];
        h.dolar3 = dolar[2];
        h.col1 = col[0];
        h.col2 = col[1];
        h.col3 = col[2];
        h.thamount1 = thamount[0];
        h.thamount2 = thamount[1];
        h.thamount3 = thamount[2];
        h.teamount1 = teamount[0];
        h.teamount2 = teamount[1];
        h.teamount3 = teamount[2];
        h.npamount1 = npamount[0];
        h.npamount2 = npamount[1];
        h.npamount3 = npamount[2];
        h.hiretext = &world.createObject("hiretext").add<Text>();
        h.en1 = &world.createObject("en1").add<Text>();
        h.colectez3 = &world.createObject("colectez3").add<Text>();
        h.np2 = &world.createObject("np2").add<Text>();
        // The fields are bound after add but before this frame, so the component's start finds
        // them all set. Moving the frame up would start it with null pointers.
        world.frame(testrig::kFrame);
    }
    void run(double s) { world.run(s); }
    void hireKind(int kind) {
        if (kind == 1) c->HireCargo();
        if (kind == 2) c->HireTanker();
        if (kind == 3) c->HireCruise();
    }
    void collectKind(int kind) {
        if (kind == 1) c->Collect1();
        if (kind == 2) c->Collect2();
        if (kind == 3) c->Collect3();
    }
    // A row as the player sees it: H hire block, L level notice, C collect block, or "-".
    std::string rowShows(int kind) const {
        // Reads each block's own active flag, so the string shows what the component last set even
        // when the panel around the rows is closed. The null check on notice keeps kind 1 from
        // crashing and leaves its middle place at "-".
        const int k = kind - 1;
        std::string s;
        s += hire[k]->activeSelf() ? 'H' : '-';
        s += notice[k] && notice[k]->activeSelf() ? 'L' : '-';
        s += collect[k]->activeSelf() ? 'C' : '-';
        return s;
    }
};

TEST(CaptainRules, KindsPayAndTheCountdownText) {
    struct Kind {
        int kind, cost, level, period, pay;
    };
    // The columns are kind, coins to hire, level needed, seconds per period and cash per captain
    // and period.
    for (const Kind& k : {Kind{1, 500, 1, 900, 40'000}, Kind{2, 600, 5, 1'200, 75'000}, Kind{3, 750, 10, 2'100, 180'000}}) {
        const auto got = captainKind(k.kind);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->hireCost, k.cost);
        EXPECT_EQ(requiredLevel(k.kind), k.level);  // the panel's gate
        EXPECT_EQ(got->period, k.period);
        EXPECT_EQ(got->pay, k.pay);
    }
    // Kinds run from 1 to 3; the values on either side give an empty result, so callers have to
    // test it before reading.
    EXPECT_FALSE(captainKind(0));
    EXPECT_FALSE(captainKind(4));
    // Pay is the number of captains times the kind's pay: 3 * 180,000 = 540,000.
    EXPECT_EQ(captainsPay(3, 3), 540'000);
    // The product is 85,899,345,880,000, far beyond 32 bits, so the multiplication itself has to
    // be done in 64 bits, here as well as in captainsPay.
    EXPECT_EQ(captainsPay(1, INT_MAX), int64_t{INT_MAX} * 40'000);  // no overflow on the way
    // An unknown kind pays 0 however many captains are passed.
    EXPECT_EQ(captainsPay(9, 3), 0);

    struct Text {
        int n;
        const char* text;
    };
    // Parts are not padded with zeros, and hours do not roll over into days: 3,725 = 3,600 + 2 *
    // 60 + 5 and 90,061 = 25 * 3,600 + 60 + 1.
    for (const Text& t : {Text{900, "0h:15m:0s"}, Text{1, "0h:0m:1s"}, Text{2'100, "0h:35m:0s"}, Text{3'725, "1h:2m:5s"},
                          Text{0, "0h:0m:0s"}, Text{90'061, "25h:1m:1s"}})
        EXPECT_EQ(countdownText(t.n), t.text) << t.n;
}

// Coins equal to the cost hire; one coin less plays the error and changes nothing.
TEST(HireCaptains, TheHireTableOverTheThreeKinds) {
    for (int kind = 1; kind <= 3; ++kind) {
        // Costs and periods come from captainKind here; the rules test above pins the actual
        // numbers.
        const CaptainKind k = *captainKind(kind);
        SCOPED_TRACE(kind);
        {
            // Each half gets a rig of its own, so no wait left by an earlier hire can hide the
            // result. The default level 10 opens all three kinds.
            CaptainsRig r;
            r.set(keys::coins, k.hireCost - 1);
            // 7 is a marker. No time passes in this block, so a different value afterwards could
            // only come from the refused hire.
            r.set(keys::nextpay(kind), 7);
            r.hireKind(kind);
            EXPECT_EQ(count(r.source, "oneshot error"), 1u);
            EXPECT_EQ(r.get(keys::coins), k.hireCost - 1);
            EXPECT_EQ(r.get(keys::totalhired(kind)), 0);
            EXPECT_EQ(r.get(keys::totalhired), 0);
            EXPECT_EQ(r.get(keys::nextpay(kind)), 7);
        }
        {
            CaptainsRig r;
            r.set(keys::coins, k.hireCost);
            // The overall count starts at 4 while the counts by kind are 0. Ending at 5 shows that
            // the hire adds one to the stored total; a sum over the kinds would give 1.
            r.set(keys::totalhired, 4);
            r.hireKind(kind);
            EXPECT_EQ(count(r.source, "oneshot buy"), 1u);
            EXPECT_EQ(r.get(keys::coins), 0);
            EXPECT_EQ(r.get(keys::totalhired(kind)), 1);
            EXPECT_EQ(r.get(keys::totalhired), 5);
            EXPECT_EQ(r.get(keys::nextpay(kind)), k.period);
            for (int other = 1; other <= 3; ++other)
                if (other != kind) { EXPECT_EQ(r.get(keys::totalhired(other)), 0); }
        }
    }
}

TEST(HireCaptains, ASecondHireWaitsHalfASecondAndTooFewCoinsStillSoundTheError) {
    CaptainsRig r;
    // Enough for two cargo captains at 500 each. The second call at once is dropped and costs
    // nothing, so 500 remain, which is short of the 750 for a cruise captain.
    r.set(keys::coins, 1'000);
    r.c->HireCargo();
    r.c->HireCargo();
    EXPECT_EQ(r.get(keys::totalhired(1)), 1);
    EXPECT_EQ(count(r.source, "oneshot buy"), 1u);
    r.c->HireCruise();  // 500 coins left: too few, debounce or not
    EXPECT_EQ(count(r.source, "oneshot error"), 1u);
    // Just past the half second, so the same call now goes through and spends the last 500.
    r.run(0.55);
    r.c->HireCargo();
    EXPECT_EQ(r.get(keys::totalhired(1)), 2);
    EXPECT_EQ(r.get(keys::coins), 0);
}

TEST(HireCaptains, TheCountdownRunsToOneAndTheReadyPaymentIsCollectedOnce) {
    CaptainsRig r;
    r.set(keys::totalhired(3), 3);
    r.set(keys::nextpay(1), 0);  // never hired: it neither counts nor becomes ready
    r.set(keys::nextpay(3), 3);
    r.set(keys::cash, 1'000);
    r.set(keys::earningship, 60'000);
    r.c->ShowHire();
    EXPECT_EQ(r.rowShows(3), "H--");
    r.c->Collect3();  // early: nothing, not even the sound
    EXPECT_EQ(r.get(keys::cash), 1'000);
    EXPECT_EQ(count(r.source, "oneshot buy"), 0u);
    // This is the component's own field, which holds back hires and collects, and not the stored
    // key of the same name used between hub panels. An early collect must not start that wait.
    EXPECT_EQ(r.c->apasat, 0);

    // Two one-second ticks take 3 to 1; the extra 0.05 s keeps the check clear of the tick itself.
    r.run(2.05);
    EXPECT_EQ(r.get(keys::nextpay(3)), 1);
    // The row changes on a refresh and not on the tick, so it is given another half second.
    r.run(0.5);
    EXPECT_EQ(r.rowShows(3), "--C");
    EXPECT_EQ(r.col[2]->text, "540,000");
    EXPECT_EQ(r.npamount[2]->text, "0h:0m:1s");
    // Hours later it is still one period's pay, waiting at 1.
    r.run(3 * 3600);
    // 1 is the floor of a running countdown and means ready, while 0 means it was never started.
    // Going below 1 would lose the waiting payment.
    EXPECT_EQ(r.get(keys::nextpay(3)), 1);
    EXPECT_EQ(r.get(keys::nextpay(1)), 0);
    r.c->Collect3();
    // 1,000 + 540,000 in cash, and 60,000 + 540,000 in the earnings total. The countdown restarts
    // at the full period within the same call.
    EXPECT_EQ(r.get(keys::cash), 541'000);
    EXPECT_EQ(r.get(keys::earningship), 600'000);
    EXPECT_EQ(r.get(keys::nextpay(3)), 2'100);
    EXPECT_TRUE(platform::isOpen(r.dolar[2]));
    r.c->Collect3();
    EXPECT_EQ(r.get(keys::cash), 541'000);
    r.run(0.55);
    EXPECT_EQ(r.rowShows(3), "H--");  // the refresh already offers the hire again

    // For 4 s after the collect every hire and collect waits; a hire short of coins still sounds
    // its error.
    r.set(keys::coins, 10);
    r.set(keys::totalhired(1), 1);
    r.set(keys::nextpay(1), 1);
    r.c->Collect1();
    EXPECT_EQ(r.get(keys::cash), 541'000);
    r.c->HireCargo();
    EXPECT_EQ(count(r.source, "oneshot error"), 1u);
    // Now the coins suffice, so only the wait can stop this hire. The one "buy" sound counted
    // below is that of the cruise collect, which uses the same clip.
    r.set(keys::coins, 10'000);
    r.c->HireCargo();
    EXPECT_EQ(r.get(keys::totalhired(1)), 1);
    EXPECT_EQ(count(r.source, "oneshot buy"), 1u);
    // With the 0.55 s above this makes 3.9 s, still inside the wait; the next 0.1 s completes the
    // 4 s.
    r.run(3.35);
    EXPECT_EQ(r.c->apasat, 1);
    r.run(0.1);
    EXPECT_EQ(r.c->apasat, 0);
    EXPECT_FALSE(platform::isOpen(r.dolar[2]));  // closed with its collect block
    r.c->Collect1();
    // The cargo payment refused earlier was kept at 1 and is paid now: 541,000 + 40,000.
    EXPECT_EQ(r.get(keys::cash), 581'000);
}

TEST(HireCaptains, AHireWhileAPaymentWaitsKeepsItAndTheNextCollectPaysEveryCaptain) {
    CaptainsRig r;
    r.set(keys::coins, 600);
    r.set(keys::totalhired(2), 2);
    r.set(keys::nextpay(2), 1);
    r.c->HireTanker();
    // Two captains were already at work, so the hire must not restart the period, or the payment
    // they had earned would be lost.
    EXPECT_EQ(r.get(keys::nextpay(2)), 1);
    EXPECT_EQ(r.get(keys::totalhired(2)), 3);
    r.run(0.55);
    r.c->Collect2();
    // 3 * 75,000: the count is read at the collect, so the captain hired a moment ago is paid too.
    EXPECT_EQ(r.get(keys::cash), 225'000);
    EXPECT_EQ(r.get(keys::nextpay(2)), 1'200);

    // A first captain of a kind whose countdown idles at 1 starts a full period.
    r.set(keys::coins, 750);
    r.set(keys::nextpay(3), 1);
    // Lets the 4 s wait after the collect run out; meanwhile the cruise countdown stays at 1.
    r.run(4.05);
    r.c->HireCruise();
    // Here the count was 0 before the hire, so the 1 is no earned payment and gets replaced.
    // Keeping it would pay a new captain at once.
    EXPECT_EQ(r.get(keys::nextpay(3)), 2'100);
}

TEST(HireCaptains, TheOpenPanelShowsEachRowAsItsCountdownAndCaptainsStand) {
    CaptainsRig r;
    r.set(keys::totalhired(2), 2);
    r.set(keys::nextpay(2), 3);
    r.set(keys::nextpay(1), 1);  // no cargo captains: never the collect block, even at 1
    r.c->ShowHire();
    EXPECT_EQ(r.rowShows(1), "H--");
    EXPECT_EQ(r.rowShows(2), "H--");
    EXPECT_EQ(r.teamount[1]->text, "150,000");
    EXPECT_EQ(r.npamount[1]->text, "0h:0m:3s");
    EXPECT_EQ(r.thamount[1]->text, "2");
    EXPECT_EQ(r.teamount[0]->text, "0");
    // Without captains the row shows a dash, although its stored countdown is 1.
    EXPECT_EQ(r.npamount[0]->text, "-");
    EXPECT_EQ(r.thamount[0]->text, "0");
    r.run(2.6);
    EXPECT_EQ(r.rowShows(2), "--C");
    EXPECT_EQ(r.col[1]->text, "150,000");
    EXPECT_EQ(r.rowShows(1), "H--");
    // A countdown at 1 is not enough to be paid; with no captains the collect leaves the cash at
    // 0.
    r.c->Collect1();
    EXPECT_EQ(r.get(keys::cash), 0);

    r.c->HidePanel();
    EXPECT_FALSE(r.hirepanel.activeSelf());
    EXPECT_EQ(r.get(keys::apasat), 0);
    // The countdowns go on without the panel; its rows wait for the next opening.
    r.set(keys::nextpay(2), 5);
    r.run(2.05);
    EXPECT_EQ(r.get(keys::nextpay(2)), 3);
    // The row is out of date here: it still offers the collect from before the closing, while the
    // countdown is back at 3.
    EXPECT_EQ(r.rowShows(2), "--C");
}

TEST(HireCaptains, TheLevelGatesAtTheStartAtTheOpeningAndInEveryRefresh) {
    struct Case {
        int level;
        const char *tanker, *cruise;
    };
    // The levels sit on both sides of each gate: 4 and 5 for the tanker, 9 and 10 for the cruise.
    for (const Case& c : {Case{4, "-L-", "-L-"}, Case{5, "H--", "-L-"}, Case{9, "H--", "-L-"}, Case{10, "H--", "H--"}}) {
        SCOPED_TRACE(c.level);
        CaptainsRig r(c.level);
        r.set(keys::nextpay(2), 100);
        r.set(keys::nextpay(3), 100);
        if (c.level <= 9) { EXPECT_EQ(r.rowShows(3), "-L-"); }  // as the hub starts
        r.c->ShowHire();
        EXPECT_EQ(r.rowShows(2), c.tanker);
        EXPECT_EQ(r.rowShows(3), c.cruise);
        // Long enough for the periodic refresh, which must apply the same gate and not bring a
        // locked hire block back.
        r.run(1.1);
        EXPECT_EQ(r.rowShows(2), c.tanker);
        EXPECT_EQ(r.rowShows(3), c.cruise);
    }
}

TEST(HireCaptains, WithoutTheHomeDockTheErrorPanelHoldsTheHubUntilClosed) {
    CaptainsRig r(10, 1, false);
    r.c->ShowHire();
    EXPECT_TRUE(r.errorpanel.activeSelf());
    EXPECT_FALSE(r.hirepanel.activeSelf());
    EXPECT_EQ(count(r.source, "oneshot error"), 1u);
    EXPECT_EQ(r.get(keys::apasat), 1);
    // The key is already 1, so a second press does nothing and the error sounds only once.
    // HideError sets it back to 0, which frees the hub.
    r.c->ShowHire();
    EXPECT_EQ(count(r.source, "oneshot error"), 1u);
    r.c->HideError();
    EXPECT_FALSE(r.errorpanel.activeSelf());
    EXPECT_EQ(r.get(keys::apasat), 0);

    // Another hub panel holding the key keeps this one shut, Home Dock or not.
    CaptainsRig owner;
    owner.set(keys::apasat, 1);
    owner.c->ShowHire();
    EXPECT_FALSE(owner.hirepanel.activeSelf());
    EXPECT_EQ(count(owner.source, "oneshot click"), 0u);
}

TEST(HireCaptains, TheCountdownStopsUnderAMenuFreeze) {
    CaptainsRig r;
    r.set(keys::nextpay(1), 900);
    r.world.time.timeScale = 0;
    // Frames still run for these 10 s, but scaled time stands still, so a countdown driven by real
    // time would fail here.
    r.run(10);
    EXPECT_EQ(r.get(keys::nextpay(1)), 900);
    r.world.time.timeScale = 1;
    r.run(3.05);
    // Three ticks from 900. The kind has no captains, so the countdown depends on its stored value
    // alone.
    EXPECT_EQ(r.get(keys::nextpay(1)), 897);
}

TEST(HireCaptains, APaymentNearTheTopOfThePurseStopsAtItsLimit) {
    CaptainsRig r;
    r.set(keys::cash, INT_MAX - 10);
    r.set(keys::earningship, INT_MAX - 10);
    // The payment alone exceeds a 32-bit purse. Cash and earnings each have room for only 10 more
    // and must stop at INT_MAX, not wrap to a negative number.
    r.set(keys::totalhired(1), 1'000'000);  // 40,000,000,000 a period
    r.set(keys::nextpay(1), 1);
    r.c->Collect1();
    EXPECT_EQ(r.get(keys::cash), INT_MAX);
    EXPECT_EQ(r.get(keys::earningship), INT_MAX);
}

TEST(HireCaptains, LanguagesTwoToEightLetterThePanelAndTheRestKeepTheScenes) {
    CaptainsRig es(10, 2);
    EXPECT_EQ(es.c->hiretext->text, "contratar capitanes");
    EXPECT_EQ(es.c->en1->text, "EMPLEO AHORA");
    EXPECT_EQ(es.c->colectez3->text, "RECOGER");
    EXPECT_EQ(es.c->np2->text, "SIGUIENTE PAGO:");
    EXPECT_NE(es.errortext.text.find("'HOME DOCK'"), std::string::npos);
    // 1 is the rig's default, and 0 and 9 lie just outside the translated range. All three must
    // leave the labels as the scene made them.
    for (int language : {1, 0, 9}) {
        CaptainsRig r(10, language);
        EXPECT_EQ(r.errortext.text, "scene error") << language;
        EXPECT_EQ(r.c->hiretext->text, "") << language;
    }
}

}  // namespace
