// The rewarded video ads of the hub, the sea and the quest scene.

#include "business/services/Monetize.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "business/services/MonetizeGame.h"
#include "business/services/MonetizeQuest.h"
#include "common/keys.h"
#include "frontend/DamageSlide.h"
#include "frontend/FuelSlide.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;
using testrig::count;
using testrig::kFrame;

namespace {

constexpr const char* kWarning = "The ad did not finish due to an error.";

// Counts whole lines equal to the text; a line that merely contains it does not count.
size_t logCount(const World& w, const std::string& text) {
    size_t n = 0;
    for (auto& l : w.log.lines()) n += l.text == text;
    return n;
}

// A hub that can be left and entered again within one test. Each load runs the scene's builder,
// which makes a new component and points the fixture's members at the new objects, so they may be
// used only while that hub is loaded. The store and the ads belong to the world and carry over
// between scenes.
struct HubAds : ::testing::Test {
    World world;
    Monetize* c = nullptr;
    AudioSource* source = nullptr;
    Button *cash = nullptr, *coins = nullptr;
    Object* watchad = nullptr;

    void SetUp() override {
        world.scenes.add(2, "MainMenu2", [this](World& w) {
            auto& o = w.createObject("Monetize");
            source = &o.add<AudioSource>();
            c = &o.add<Monetize>();
            c->adGameId = "1234567";
            c->win = testrig::shortClip("win");
            c->cash = cash = &w.createObject("cash").add<Button>();
            c->coins = coins = &w.createObject("coins").add<Button>();
            // Starts hidden, so a visible offer can only be the component's doing.
            c->watchad = watchad = &testrig::hidden(w, "watchad");
        });
        // An empty scene to go to, so that the hub and its component are torn down.
        world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("title"); });
        world.ads.videoSeconds = 1000;  // each test ends its videos itself
    }
    // Keys that the component reads at its start have to be set before this call; the two frames
    // let the load and the start take place.
    void enter() {
        world.scenes.loadScene("MainMenu2");
        world.runFrames(2);
    }
    int32_t get(const keys::IntKey& k) { return keys::get(world.store, k); }
    void set(const keys::IntKey& k, int32_t v) { keys::set(world.store, k, v); }
    // A full offer needs the panel and both buttons. The buttons alone can be on while the panel
    // is still hidden.
    bool offered() const { return watchad->activeSelf() && cash->interactable && coins->interactable; }
    void watchAndEnd(void (Monetize::*press)(), ShowResult r) {
        (c->*press)();
        world.frame(kFrame);
        // A fatal assertion leaves only this helper, not the calling test, which then goes on to
        // its own checks.
        ASSERT_TRUE(world.ads.end(r));
        world.frame(kFrame);
    }
};

}  // namespace

TEST_F(HubAds, TheOfferRuleIs180AtStartAndOnReadyAnd300InTheTenSecondTick) {
    set(keys::rewardtime, 170);
    // 170 is below 180, so the panel stays hidden even though a video is ready.
    enter();
    EXPECT_TRUE(cash->interactable) << "the buttons follow readiness alone at start";
    EXPECT_FALSE(watchad->activeSelf());
    EXPECT_EQ(world.ads.initialisations(), 1);
    EXPECT_EQ(world.ads.gameId(), "1234567");

    world.run(9.9);
    EXPECT_EQ(get(keys::rewardtime), 170);
    // Crosses the 10 s mark: one tick adds 10 to the stored time, 170 to 180.
    world.run(0.2);
    EXPECT_EQ(get(keys::rewardtime), 180);
    EXPECT_FALSE(watchad->activeSelf()) << "the tick offers from 300 only";
    // The same 180 that the tick has just turned down is enough for a ready report, so the two
    // paths have separate limits.
    world.ads.setReady("rewardedVideo", true);  // a ready report at 180
    world.frame(kFrame);
    EXPECT_TRUE(offered());

    watchAndEnd(&Monetize::WatchAd, ShowResult::Finished);
    EXPECT_EQ(get(keys::rewardtime), 0);
    // The time went back to 0 with the reward, so the next video being ready does not bring the
    // offer back.
    EXPECT_FALSE(watchad->activeSelf());
    set(keys::rewardtime, 280);
    // The first tick gives 290, still under 300; the second reaches 300 exactly, which counts.
    world.run(10);
    EXPECT_FALSE(watchad->activeSelf());
    world.run(10);
    EXPECT_EQ(get(keys::rewardtime), 300);
    EXPECT_TRUE(offered());
}

TEST_F(HubAds, ANewGamesCountedTimeOffersAtOnceAndNothingIsOfferedWithoutAVideo) {
    set(keys::rewardtime, 180);
    world.ads.setReady("rewardedVideo", false);
    enter();
    EXPECT_FALSE(cash->interactable);
    EXPECT_FALSE(watchad->activeSelf());
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);
    // No hub is loaded to hear this report, so the offer after the next enter has to come from the
    // check made at the start. It also shows that 180 itself is enough.
    world.ads.setReady("rewardedVideo", true);
    enter();
    EXPECT_TRUE(offered());
}

TEST_F(HubAds, EachKindGrantsOnlyWhenFinishedAndSkippedOrFailedGrantNothing) {
    // Each case starts with 5,000 cash, 1 coin and a time of 250. Finished videos add 40,000 and
    // 30 coins, 60,000 cash, or 50 coins, and set the time to 0. A skipped or failed one changes
    // none of the three, and only the failed one logs a warning.
    struct Case {
        void (Monetize::*press)();
        ShowResult result;
        int32_t cash, coins, rewardtime;
        size_t wins, warnings;
    } cases[] = {
        {&Monetize::WatchAd, ShowResult::Finished, 45'000, 31, 0, 1, 0},
        {&Monetize::CashReward, ShowResult::Finished, 65'000, 1, 0, 1, 0},
        {&Monetize::CoinsReward, ShowResult::Finished, 5000, 51, 0, 1, 0},
        {&Monetize::CashReward, ShowResult::Skipped, 5000, 1, 250, 0, 0},
        {&Monetize::CoinsReward, ShowResult::Failed, 5000, 1, 250, 0, 1},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(resultName(k.result));
        set(keys::cash, 5000);
        set(keys::coins, 1);
        set(keys::rewardtime, 250);
        enter();
        // Drops the lines of earlier cases, so the warnings counted below belong to this one.
        world.log = Log();
        const size_t wins = count(*source, "oneshot win");
        watchAndEnd(k.press, k.result);
        EXPECT_EQ(get(keys::cash), k.cash);
        EXPECT_EQ(get(keys::coins), k.coins);
        EXPECT_EQ(get(keys::rewardtime), k.rewardtime);
        EXPECT_EQ(count(*source, "oneshot win") - wins, k.wins);
        EXPECT_EQ(logCount(world, kWarning), k.warnings);
        // The next video is at hand at once: an ungranted offer comes straight back.
        EXPECT_EQ(offered(), k.rewardtime >= 180);
        // Checked apart from offered(), which could also be false because of a button; this pins
        // the panel itself. At 250 the ready report reopens it, where the tick would not.
        EXPECT_EQ(watchad->activeSelf(), k.rewardtime >= 180);
        // Leaving the hub makes the next enter build a new component, which starts from the keys
        // of the next case.
        world.scenes.loadScene("MainMenu");
        world.runFrames(2);
    }
}

TEST_F(HubAds, DisplayRewardedAdGrantsTheKindRecordedLastAndMoneySaturates) {
    set(keys::cash, std::numeric_limits<int32_t>::max() - 10);
    enter();
    // Kind 0 is the WatchAd reward: its 40,000 stops at the 32-bit maximum, with room for only 10,
    // while its 30 coins are added in full.
    c->DisplayRewardedAd();  // nothing recorded: kind 0
    world.frame(kFrame);
    world.ads.end(ShowResult::Finished);
    world.frame(kFrame);
    EXPECT_EQ(get(keys::cash), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(get(keys::coins), 30);
    // The skipped video pays nothing but leaves the coins kind recorded, so the plain display
    // after it pays 50: 30 + 50 = 80.
    c->CoinsReward();
    world.frame(kFrame);
    world.ads.end(ShowResult::Skipped);
    world.frame(kFrame);
    c->DisplayRewardedAd();
    world.frame(kFrame);
    world.ads.end(ShowResult::Finished);
    world.frame(kFrame);
    EXPECT_EQ(get(keys::coins), 80);
}

TEST_F(HubAds, AnotherPlacementsResultOrOneAfterTheHubIsGoneGrantsNothing) {
    set(keys::rewardtime, 250);
    enter();
    // A finished result alone must not pay; the component also has to see that it concerns its own
    // placement.
    world.ads.show("video");  // shown by something else
    world.frame(kFrame);
    world.ads.end(ShowResult::Finished);
    world.frame(kFrame);
    EXPECT_EQ(get(keys::cash), 0);

    c->CashReward();
    world.frame(kFrame);
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);
    EXPECT_TRUE(world.ads.showing()) << "the video outlives the scene under it";
    // The component has to take its listener away when its scene goes. Otherwise the result below
    // would be delivered to a destroyed object.
    EXPECT_EQ(world.ads.listenerCount(), 0u);
    world.ads.end(ShowResult::Finished);
    world.runFrames(2);
    EXPECT_EQ(get(keys::cash), 0);
    EXPECT_EQ(get(keys::rewardtime), 250);
}

// ---- Sea ----

namespace {

// The sea scene with its four reward buttons and two bars. It also holds the quest scene's
// component, so both listen to the same ads and each result reaches the two of them.
struct SeaAds : ::testing::Test {
    World world;
    MonetizeGame* c = nullptr;
    AudioSource* source = nullptr;
    Button *finish = nullptr, *fuel = nullptr, *damage = nullptr, *speed = nullptr;
    Slider *fuelSlider = nullptr, *damageSlider = nullptr;

    void SetUp() override {
        world.scenes.add(3, "Ocean1", [this](World& w) {
            auto& o = w.createObject("MonetizeGame");
            source = &o.add<AudioSource>();
            c = &o.add<MonetizeGame>();
            c->win = testrig::shortClip("win");
            c->finish = finish = &w.createObject("finish").add<Button>();
            c->fuel = fuel = &w.createObject("fuel").add<Button>();
            c->damage = damage = &w.createObject("damage").add<Button>();
            c->speed = speed = &w.createObject("speed").add<Button>();
            auto& f = w.createObject("fuelBar");
            auto& fs = f.add<FuelSlide>();
            fs.slider = fuelSlider = &f.add<Slider>();
            fuelSlider->setMaxValue(100);
            c->fuelBar = &fs;
            auto& d = w.createObject("damageBar");
            auto& ds = d.add<DamageSlide>();
            ds.slider = damageSlider = &d.add<Slider>();
            damageSlider->setMaxValue(100);
            c->damageBar = &ds;
            // Added with nothing bound to it. Its presence shows in the count of failure warnings.
            w.createObject("quest").add<MonetizeQuest>();
        });
        world.ads.videoSeconds = 1000;
    }
    void enter() {
        world.scenes.loadScene("Ocean1");
        world.runFrames(2);
    }
    // Takes the stored name as text, so the tests also pin the names under which values are saved,
    // such as "fuel3" for boat 3.
    int32_t get(std::string_view k) { return world.store.getInt(k); }
    void watchAndEnd(void (MonetizeGame::*press)(), ShowResult r) {
        (c->*press)();
        world.frame(kFrame);
        ASSERT_TRUE(world.ads.end(r));
        world.frame(kFrame);
    }
};

}  // namespace

TEST_F(SeaAds, EachRewardGrantsByKindAndTheButtonsComeBackWithTheNextReadyVideo) {
    auto& s = world.store;
    keys::set(s, keys::cash, 100);
    keys::set(s, keys::lastcash, 900);
    keys::set(s, keys::lastcoins, 4);
    keys::set(s, keys::lastxp, 70);
    // Selects the boat whose fuel and damage the rewards fill, here the keys ending in 3.
    keys::set(s, keys::vaporr, 3);
    keys::set(s, keys::fuel(3), 12);
    keys::set(s, keys::damage(3), -20);
    keys::set(s, keys::boostactive, 1);
    enter();
    EXPECT_TRUE(finish->interactable && fuel->interactable && damage->interactable && speed->interactable);

    c->FinishReward();
    // The buttons go off within the press itself, before any frame, so a second reward cannot be
    // asked for while the video is starting.
    EXPECT_FALSE(finish->interactable || fuel->interactable || damage->interactable || speed->interactable);
    world.frame(kFrame);
    world.ads.end(ShowResult::Finished);
    world.frame(kFrame);
    // The last trip's 900 is paid once more on top of 100. Its three stored amounts are then
    // cleared, which is what makes a repeat worth nothing.
    EXPECT_EQ(get("cash"), 1000);
    EXPECT_EQ(get("coins"), 4);
    EXPECT_EQ(get("xp"), 70);
    EXPECT_EQ(get("lastcash") + get("lastcoins") + get("lastxp"), 0);
    EXPECT_TRUE(finish->interactable) << "the next video reported ready";
    watchAndEnd(&MonetizeGame::FinishReward, ShowResult::Finished);
    EXPECT_EQ(get("cash"), 1000) << "a second finish reward pays what the first cleared: nothing";

    watchAndEnd(&MonetizeGame::FuelReward, ShowResult::Finished);
    EXPECT_EQ(get("fuel3"), 100);
    EXPECT_FLOAT_EQ(fuelSlider->value(), 100);
    watchAndEnd(&MonetizeGame::DamageReward, ShowResult::Finished);
    // The reward sets the value and does not add to it: -20 plus 100 would give 80.
    EXPECT_EQ(get("damage3"), 100);
    EXPECT_FLOAT_EQ(damageSlider->value(), 100);
    watchAndEnd(&MonetizeGame::SpeedReward, ShowResult::Finished);
    // This was 1 before the reward and has to stay so; speedboost is the value that changes.
    EXPECT_EQ(get("boostactive"), 1);
    EXPECT_EQ(get("speedboost"), 1);
    // Two finish rewards, fuel, damage and speed. The second finish paid nothing but still sounds.
    EXPECT_EQ(count(*source, "oneshot win"), 5u);
}

TEST_F(SeaAds, SkippedFailedOrBoatlessRewardsGrantNothing) {
    auto& s = world.store;
    keys::set(s, keys::vaporr, 2);
    keys::set(s, keys::fuel(2), 10);
    enter();
    watchAndEnd(&MonetizeGame::FuelReward, ShowResult::Skipped);
    watchAndEnd(&MonetizeGame::FuelReward, ShowResult::Failed);
    EXPECT_EQ(get("fuel2"), 10);
    EXPECT_EQ(logCount(world, kWarning), 2u) << "the sea's and the quest component's warnings";
    // Numbers that stand for no boat. find returns null for a key that was never stored, so even a
    // finished video must not create entries such as "fuel0".
    for (int32_t boat : {0, 15, -1}) {
        keys::set(s, keys::vaporr, boat);
        watchAndEnd(&MonetizeGame::FuelReward, ShowResult::Finished);
        watchAndEnd(&MonetizeGame::DamageReward, ShowResult::Finished);
        EXPECT_EQ(s.find("fuel" + std::to_string(boat)), nullptr);
        EXPECT_EQ(s.find("damage" + std::to_string(boat)), nullptr);
    }
}

TEST_F(SeaAds, AHubVideoFinishedAfterTheSeaLoadedPaysNeitherTheSeaNorTheHub) {
    Monetize* hub = nullptr;
    // The builder keeps a reference to the local hub, so this scene must not be loaded after the
    // test body ends.
    world.scenes.add(2, "MainMenu2", [&hub](World& w) {
        w.createObject("Monetize").add<AudioSource>();
        hub = &w.find("Monetize")->add<Monetize>();
    });
    auto& s = world.store;
    keys::set(s, keys::lastcash, 900);
    keys::set(s, keys::rewardtime, 250);
    world.scenes.loadScene("MainMenu2");
    world.runFrames(2);
    hub->CashReward();
    world.frame(kFrame);
    // The hub's objects go with this load, so its pointer must not be used from here on.
    enter();  // the video outlives the hub; the sea's component listens now
    ASSERT_TRUE(world.ads.showing());
    world.ads.end(ShowResult::Finished);
    world.runFrames(2);
    EXPECT_EQ(get("cash"), 0) << "neither the hub's 60,000 nor the sea's repeated trip pay";
    // The trip pay is still waiting: a result for a video that the sea did not start must neither
    // pay it nor clear it.
    EXPECT_EQ(get("lastcash"), 900);
    EXPECT_EQ(count(*source, "oneshot win"), 0u);

    watchAndEnd(&MonetizeGame::FinishReward, ShowResult::Finished);  // its own video still pays
    EXPECT_EQ(get("cash"), 900);
}
