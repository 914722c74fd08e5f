/*
 * Plays through the hub's boat list: tabs pick a category, the carousel steps through its boats,
 * and a panel slides in and out around them. ChangeBoatMenu and BSelectFunctions act on the same
 * containers and write the keys menusection and boatid, from which boatOnShow works out the boat
 * number. BSelectFunctions::i and BSelector::x are static and carry over from one rig to the next,
 * so tests must not count on their starting value. Components get their fields and keys first, and
 * a frame then starts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/keys.h"
#include "fleet/BSelectFunctions.h"
#include "fleet/BSelector.h"
#include "fleet/ChangeBoatMenu.h"
#include "fleet/InitAnims.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;

using testrig::clip;

// Counts by text, so the clip handed to the components has to keep the name "click" for its plays
// to be found.
int played(const AudioSource& s) { return int(testrig::count(s, "oneshot click")); }

// The boat list of the hub: three containers with their boats, the tabs and the carousel.
struct BoatList : testrig::Rig {
    std::shared_ptr<AudioClip> click = clip("click");
    std::array<Object*, 3> containers;
    std::array<Object*, 3> highlights{&world.createObject("cargoactive"), &world.createObject("tankeractive"),
                                      &world.createObject("passengeractive")};
    // The world belongs to the base Rig and is built before these members, which is why they can
    // create objects in their initialisers. Declaration order matters as well: tabSource needs
    // tabsObj, and carouselSource needs sursa.
    Object& tabsObj = world.createObject("changeboatmenu");
    AudioSource& tabSource = tabsObj.add<AudioSource>();
    Text& categoryname = world.createObject("categoryname").add<Text>();
    Object& sursa = world.createObject("sursa");
    AudioSource& carouselSource = sursa.add<AudioSource>();
    // Both pointers stay null until start() has run.
    ChangeBoatMenu* tabs = nullptr;
    BSelectFunctions* carousel = nullptr;

    // The default 5, 5 and 4 add up to the fourteen boats. A zero builds a container with no
    // children, for the empty case.
    explicit BoatList(std::array<int, 3> boats = {5, 5, 4}) {
        const char* names[] = {"cargo", "tanker", "passenger"};
        for (int c = 0; c < 3; ++c) {
            Object& o = world.createObject(names[c]);
            for (int k = 0; k < boats[size_t(c)]; ++k) o.addChild(std::string(names[c]) + std::to_string(k));
            o.add<BSelector>();
            containers[size_t(c)] = &o;
        }
        categoryname.text = "scene caption";
        BSelectFunctions::i = 2;  // whatever an earlier hub visit left
    }

    // The hub starts with the stored selection and language.
    void start(int32_t section, int32_t language = 1) {
        set(keys::menusection, section);
        set(keys::language, language);
        set(keys::boatid, 3);
        // The keys above are stored before the components exist, because the tabs read menusection
        // when they start. The boatid of 3 is a marker: it turns to 0 if a tab ran at start and
        // stays 3 if none did.
        auto& t = tabsObj.add<ChangeBoatMenu>();
        t.cargo = containers[0];
        t.tanker = containers[1];
        t.passenger = containers[2];
        t.cargoactive = highlights[0];
        t.tankeractive = highlights[1];
        t.passengeractive = highlights[2];
        t.categoryname = &categoryname;
        t.click = click;
        tabs = &t;
        auto& s = world.createObject("carousel").add<BSelectFunctions>();
        s.cargo = containers[0];
        s.tanker = containers[1];
        s.passenger = containers[2];
        // The carousel clicks through the source on sursa and the tabs through their own object's
        // source, so the tests can count the two separately.
        s.sursa = &sursa;
        s.click = click;
        carousel = &s;
        world.frame(kFrame);
    }

    void clearRestartKeys() {
        // Carousel steps and tabs set these five keys to 1. Clearing them first means that a later
        // 1 comes from the call under test and not from the setup.
        for (int k = 1; k <= 5; ++k) set(keys::schimbat(k), 0);
    }
    bool barsRestarted() {
        for (int k = 1; k <= 5; ++k)
            if (get(keys::schimbat(k)) != 1) return false;
        return true;
    }
    // Which containers are shown ("CTP" letters) and which slots of a container.
    std::string shownContainers() const {
        // One position per container, with a dash for a hidden one, so "-T-" means that only the
        // tanker container is shown. The highlights use the same form and can be compared with the
        // same string.
        std::string s;
        for (int c = 0; c < 3; ++c) s += containers[size_t(c)]->activeSelf() ? "CTP"[c] : '-';
        return s;
    }
    std::string shownSlots(int section) const { return testrig::shownChildren(*containers[size_t(section)]); }
    std::string shownHighlights() const {
        std::string s;
        for (int c = 0; c < 3; ++c) s += highlights[size_t(c)]->activeSelf() ? "CTP"[c] : '-';
        return s;
    }
};

TEST(BoatNumber, OnlyTheFourteenValidPairsNameABoat) {
    struct Pair {
        int32_t section, slot, boat;
    };
    const Pair valid[] = {{0, 0, 1},  {0, 1, 2},  {0, 2, 3},  {0, 3, 4},  {0, 4, 5},  {1, 0, 6},  {1, 1, 7},
                          {1, 2, 8},  {1, 3, 9},  {1, 4, 10}, {2, 0, 11}, {2, 1, 12}, {2, 2, 13}, {2, 3, 14}};
    World world;
    int named = 0;
    // Covers 5 sections by 7 slots, 35 pairs, going one past the valid range on each side. The
    // store is shared, but both keys are rewritten for each pair.
    for (int32_t section = -1; section <= 3; ++section)
        for (int32_t slot = -1; slot <= 5; ++slot) {
            SCOPED_TRACE(std::to_string(section) + "," + std::to_string(slot));
            keys::set(world.store, keys::menusection, section);
            keys::set(world.store, keys::boatid, slot);
            std::optional<int32_t> expected;
            for (const Pair& p : valid)
                if (p.section == section && p.slot == slot) expected = p.boat;
            EXPECT_EQ(boatOnShow(world.store), expected);
            // Counts expected boats, not returned ones, so the final check guards the table above:
            // a pair that is missing or lies outside the grid would change the 14.
            named += expected.has_value();
        }
    EXPECT_EQ(named, 14);  // (2,4) is not a fifteenth boat
}

TEST(BoatCarousel, SlotsWrapWithinTheCount) {
    struct Case {
        int i, count, next, back;
    };
    // With one boat both directions stay on slot 0. A slot outside the count goes to an end
    // instead of wrapping by arithmetic: from -1 of 4, back gives 3, where (-1 - 1 + 4) % 4 would
    // give 2.
    const Case cases[] = {{0, 5, 1, 4}, {3, 5, 4, 2}, {4, 5, 0, 3}, {0, 4, 1, 3}, {3, 4, 0, 2},
                          {0, 1, 0, 0}, {4, 4, 0, 3}, {-1, 4, 0, 3}};  // the last two: left over from another container
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + " of " + std::to_string(c.count));
        EXPECT_EQ(nextSlot(c.i, c.count), c.next);
        EXPECT_EQ(backSlot(c.i, c.count), c.back);
    }
}

TEST(BoatCarousel, NextAndBackStepThroughTheShownCategoryAndWrap) {
    struct Case {
        int32_t section;
        int from;
        bool forward;
        int to;
        int32_t boat;
    };
    const Case cases[] = {
        {0, 4, true, 0, 1},  {0, 0, false, 4, 5},  {0, 2, true, 3, 4},   {1, 2, true, 3, 9},
        {1, 0, false, 4, 10}, {2, 0, false, 3, 14}, {2, 3, true, 0, 11}, {2, 1, false, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + ":" + std::to_string(c.from) + (c.forward ? " next" : " back"));
        BoatList t;
        t.start(c.section);
        // start() leaves the carousel on slot 0, so stepping forward c.from times lands on that
        // slot without wrapping.
        for (int k = 0; k < c.from; ++k) t.carousel->Next();
        t.world.frame(kFrame);
        ASSERT_EQ(t.shownSlots(c.section), std::to_string(c.from));
        // The steps above have already set the restart keys and played clicks, so the keys are
        // cleared and the click count is taken as a baseline.
        t.clearRestartKeys();
        const int clicks = played(t.carouselSource);

        c.forward ? t.carousel->Next() : t.carousel->Back();
        // No frame runs between the step and these checks, so the change has to happen inside the
        // call. The slot lives in three places, the visible child, the static i and the boatid
        // key, and they must agree.
        EXPECT_EQ(t.shownSlots(c.section), std::to_string(c.to));
        EXPECT_EQ(BSelectFunctions::i, c.to);
        EXPECT_EQ(t.get(keys::boatid), c.to);
        EXPECT_EQ(boatOnShow(t.world.store), c.boat);
        EXPECT_TRUE(t.barsRestarted());
        EXPECT_EQ(played(t.carouselSource), clicks + 1);
    }
}

TEST(BoatCarousel, StepsByTheSteppedContainersOwnCountEvenBeforeTheSharedCountCatchesUp) {
    BoatList t;
    t.start(0);
    t.world.frame(kFrame);
    EXPECT_EQ(BSelector::x, 5);
    // The tab resets the slot to 0, and BSelector::x is refreshed only in a later frame. Back must
    // then wrap to 3, the last of the container's four boats. Using the old count of 5 would give
    // slot 4, and (2, 4) names no boat.
    t.tabs->SetPassengers();
    t.carousel->Back();  // same frame: the shared count still says 5
    EXPECT_EQ(t.shownSlots(2), "3");
    EXPECT_EQ(t.get(keys::boatid), 3);
    EXPECT_EQ(boatOnShow(t.world.store), 14);
    t.world.frame(kFrame);
    EXPECT_EQ(BSelector::x, 4);
}

TEST(BoatCarousel, AnEmptyContainerOrAnUnknownSectionOnlyClicksAndRestartsTheBars) {
    // Section 2 has a container but no boats in this rig, and section 5 has no container at all.
    // Both must leave the shown boat alone.
    for (int32_t section : {2, 5}) {
        SCOPED_TRACE(section);
        BoatList t({5, 5, 0});
        t.start(0);
        t.carousel->Next();
        // Writing the key directly bypasses the tab, which would have reset the slot to 0. The
        // slot therefore stays at 1 from the step before, and the checks below can see that it did
        // not move.
        t.set(keys::menusection, section);
        if (section == 2) t.containers[2]->setActive(true);
        t.clearRestartKeys();
        const std::string containersBefore = t.shownContainers();

        t.carousel->Next();
        t.carousel->Back();
        // One click from the step during setup and one from each of the two calls that had nothing
        // to step through.
        EXPECT_EQ(played(t.carouselSource), 3);
        EXPECT_EQ(BSelectFunctions::i, 1);
        EXPECT_EQ(t.get(keys::boatid), 1);  // rewritten with the unchanged slot
        EXPECT_TRUE(t.barsRestarted());
        EXPECT_EQ(t.shownContainers(), containersBefore);
        EXPECT_EQ(t.shownSlots(0), "1");
    }
}

TEST(BoatTabs, ATabShowsItsCategoryFromTheFirstBoat) {
    struct Case {
        void (ChangeBoatMenu::*tab)();
        int32_t section;
        const char* containers;
    };
    const Case cases[] = {{&ChangeBoatMenu::SetCargo, 0, "C--"},
                          {&ChangeBoatMenu::SetTanker, 1, "-T-"},
                          {&ChangeBoatMenu::SetPassengers, 2, "--P"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        BoatList t;
        t.start(0);
        // Two steps leave slot 2 showing, so the return to slot 0 is visible even for the cargo
        // row, where the tab is already the current one.
        t.carousel->Next();
        t.carousel->Next();
        t.clearRestartKeys();
        const int clicks = played(t.tabSource);

        (t.tabs->*c.tab)();  // also when it is the tab already shown
        EXPECT_EQ(t.shownContainers(), c.containers);
        EXPECT_EQ(t.shownHighlights(), c.containers);
        EXPECT_EQ(t.shownSlots(c.section), "0");
        EXPECT_EQ(t.get(keys::menusection), c.section);
        EXPECT_EQ(t.get(keys::boatid), 0);
        EXPECT_EQ(BSelectFunctions::i, 0);
        EXPECT_TRUE(t.barsRestarted());
        EXPECT_EQ(played(t.tabSource), clicks + 1);
        // The caption says "passengers" while the container object is named "passenger", so the
        // one cannot be built from the other.
        const char* const english[] = {"cargo", "tanker", "passengers"};
        EXPECT_EQ(t.categoryname.text, english[c.section]);
    }
}

TEST(BoatTabs, TheHubReopensOnTheLastCategoryAtItsFirstBoat) {
    for (int32_t section : {0, 1, 2}) {
        SCOPED_TRACE(section);
        BoatList t;
        t.start(section);
        const char* const shown[] = {"C--", "-T-", "--P"};
        EXPECT_EQ(t.shownContainers(), shown[section]);
        EXPECT_EQ(t.shownSlots(section), "0");
        EXPECT_EQ(t.get(keys::boatid), 0);
        // The constructor left 2 in this static, so a 0 here shows that the start of the hub
        // resets it and does not rely on a fresh value.
        EXPECT_EQ(BSelectFunctions::i, 0);
        EXPECT_EQ(played(t.tabSource), 1);  // the tab's click plays once at hub start
    }
    // A stored section that matches no tab leaves the hub with nothing shown: the containers are
    // hidden, the boatid marker is still 3 and no click is played.
    for (int32_t section : {-1, 3, 7}) {
        SCOPED_TRACE(section);
        BoatList t;
        t.start(section);
        EXPECT_EQ(t.shownContainers(), "---");
        EXPECT_EQ(t.shownHighlights(), "---");
        EXPECT_EQ(t.get(keys::boatid), 3);
        EXPECT_EQ(played(t.tabSource), 0);
    }
}

TEST(BoatTabs, TheCategoryCaptionFollowsThePlayersLanguage) {
    struct Case {
        int32_t language;
        std::array<const char*, 3> captions;  // nullptr: the scene's caption stays
    };
    // Columns follow the tab order cargo, tanker, passengers. Languages 0 and 9 lie just outside
    // the range 1 to 8 and must leave the caption untouched.
    const Case cases[] = {
        {0, {nullptr, nullptr, nullptr}},
        {1, {"cargo", "tanker", "passengers"}},
        {2, {"bienes", "inflamable", "crucero"}},
        {3, {"waren", "brennbar", "kreuzfahrt"}},
        {4, {"marfa", "inflamabile", "croaziera"}},
        {5, {"товары", "масло", "круиз"}},
        {6, {"产品", "易燃的", "巡航"}},
        {7, {"merce", "infiammabile", "crociera"}},
        {8, {"des biens", "inflammable", "croisière"}},
        {9, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        BoatList t;
        t.start(-1, c.language);  // no tab runs at start
        void (ChangeBoatMenu::*tabs[])() = {&ChangeBoatMenu::SetCargo, &ChangeBoatMenu::SetTanker,
                                            &ChangeBoatMenu::SetPassengers};
        for (int s = 0; s < 3; ++s) {
            // Put back before each tab, so that an unchanged caption is recognised as such and
            // text written by the previous tab cannot pass for it.
            t.categoryname.text = "scene caption";
            (t.tabs->*tabs[s])();
            EXPECT_EQ(t.categoryname.text, c.captions[size_t(s)] ? c.captions[size_t(s)] : "scene caption") << s;
        }
    }
}

// Uses a container on its own, without tabs or carousel, to show that BSelector itself hides all
// but the first child and publishes the child count in x.
TEST(BSelectorCount, AContainerShowsOnlyItsFirstBoatWhenItStarts) {
    World world;
    Object& c = world.createObject("tanker");
    for (int k = 0; k < 5; ++k) c.addChild("tanker" + std::to_string(k));
    c.add<BSelector>();
    world.frame(kFrame);
    EXPECT_EQ(BSelector::x, 5);
    EXPECT_TRUE(c.child(0)->activeSelf());
    for (size_t k = 1; k < 5; ++k) EXPECT_FALSE(c.child(k)->activeSelf()) << k;
}

// The boat list panel and the slides around it.
struct BoatPanelTest : ::testing::Test, testrig::Rig {
    // These initialisers call a member function while the fixture is still being built. That works
    // because animated() uses only the world, which the base Rig has already set up.
    Object& buttons = animated("buttons");
    Object& menuright = animated("menuright");
    Object& changeboat = animated("changeboat");
    Object& statsplay = world.createObject("statsplay");
    Object& statsboatlist = world.createObject("statsboatlist");
    Object& host = world.createObject("initanims");
    AudioSource& source = host.add<AudioSource>();
    InitAnims* anims = nullptr;

    Object& animated(const char* name) {
        Object& o = world.createObject(name);
        o.add<Animator>();
        return o;
    }
    void SetUp() override {
        statsboatlist.setActive(false);
        // A held apasat key makes the panel ignore presses, so it has to start at 0 or the first
        // call in a test would do nothing.
        keys::set(world.store, keys::apasat, 0);
        auto& a = host.add<InitAnims>();
        a.buttons = &buttons;
        a.menuright = &menuright;
        a.changeboat = &changeboat;
        a.statsplay = &statsplay;
        a.statsboatlist = &statsboatlist;
        a.click = clip("click");
        anims = &a;
        world.frame(kFrame);
    }
};

TEST_F(BoatPanelTest, TheHubSlidesItsMenusInAtStart) {
    EXPECT_TRUE(isOpen(&buttons));
    EXPECT_TRUE(isOpen(&menuright));
    EXPECT_FALSE(isOpen(&changeboat));
    EXPECT_EQ(played(source), 0);
}

TEST_F(BoatPanelTest, OpeningAndClosingTheListFollowTheListState) {
    anims->BackMenu();  // closed: nothing to close
    EXPECT_EQ(get(keys::boatmenu), 0);
    EXPECT_EQ(played(source), 0);

    // boatmenu is 0 before the list was ever opened, 1 while it is open and 2 after closing.
    // Opening is refused at 1, and BackMenu does nothing at 0 or 2.
    anims->ChangeBoat();
    EXPECT_EQ(get(keys::boatmenu), 1);
    EXPECT_FALSE(statsplay.activeSelf());
    EXPECT_TRUE(statsboatlist.activeSelf());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(keys::get(world.store, keys::schimbat(k)), 1) << k;
    EXPECT_EQ(get(keys::apasat), 1);
    EXPECT_FALSE(isOpen(&buttons));  // the menus leave at once
    EXPECT_FALSE(isOpen(&menuright));
    EXPECT_FALSE(isOpen(&changeboat));
    // The two runs straddle the delay: 0.4 s is still too early for the list, and 0.5 s in total
    // is past 0.45 s.
    world.run(0.4);
    EXPECT_FALSE(isOpen(&changeboat));
    world.run(0.1);
    EXPECT_TRUE(isOpen(&changeboat));  // the list arrives after 0.45 s

    // The hold is released by hand so that only the open state can refuse the second call. The
    // click count of 1 and the key still at 0 show that the call stopped before doing anything.
    keys::set(world.store, keys::apasat, 0);
    anims->ChangeBoat();  // already open
    EXPECT_EQ(played(source), 1);
    EXPECT_EQ(get(keys::apasat), 0);
}

TEST_F(BoatPanelTest, TheSharedKeyHoldsForTwoSecondsAfterOpeningAndClosingClearsItAtOnce) {
    anims->ChangeBoat();
    // At 1.9 s the key is still held and closing is refused. The further 0.2 s brings the total to
    // 2.1 s, past the two-second hold, and the key is back at 0.
    world.run(1.9);
    anims->BackMenu();  // still held
    EXPECT_EQ(get(keys::boatmenu), 1);
    EXPECT_EQ(get(keys::apasat), 1);
    world.run(0.2);
    EXPECT_EQ(get(keys::apasat), 0);

    anims->BackMenu();
    EXPECT_EQ(get(keys::boatmenu), 2);
    EXPECT_FALSE(statsboatlist.activeSelf());
    EXPECT_EQ(get(keys::apasat), 0);
    // The component has an apasat field next to the stored key of the same name, and closing must
    // leave both at 0.
    EXPECT_EQ(anims->apasat, 0);
    // Closing mirrors opening: the list leaves at once, and the two menus are still out after 0.4
    // s and back by 0.5 s.
    EXPECT_FALSE(isOpen(&changeboat));
    EXPECT_FALSE(isOpen(&buttons));
    world.run(0.4);
    EXPECT_FALSE(isOpen(&buttons));
    world.run(0.1);
    EXPECT_TRUE(isOpen(&buttons));
    EXPECT_TRUE(isOpen(&menuright));
    // One click for opening and one for closing. The BackMenu call refused during the hold made no
    // sound, and neither does the one below.
    EXPECT_EQ(played(source), 2);

    anims->BackMenu();  // closed again
    EXPECT_EQ(played(source), 2);
}

}  // namespace
