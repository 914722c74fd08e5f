#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/keys.h"
#include "fleet/CustomizeMenu.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::animated;

// The hub with the play view up; `fromList` puts the boat list up instead.
struct CustomizeRig {
    World world;
    Object& canvas = world.createObject("customizemenu-control");
    AudioSource& source = canvas.add<AudioSource>();
    CustomizeMenu& menu = canvas.add<CustomizeMenu>();
    Object& customizemenu;
    Object& playmenu;
    Object& boatlistmenu;

    explicit CustomizeRig(bool fromList = false)
        : customizemenu(animated(world, "customizemenu", false)),
          playmenu(animated(world, "playmenu", !fromList)),
          boatlistmenu(animated(world, "boatlistmenu", fromList)) {
        menu.customizemenu = &customizemenu;
        menu.playmenu = &playmenu;
        menu.boatlistmenu = &boatlistmenu;
        menu.click = testrig::shortClip("click");
        world.frame(1.0 / 60);
    }
    int key() const { return keys::get(world.store, keys::apasat); }
    size_t clicks() const { return testrig::count(source, "oneshot click"); }
    // "open" of customise panel, play view, boat list: e.g. "C--".
    std::string open() const {
        std::string s;
        s += isOpen(&customizemenu) ? 'C' : '-';
        s += isOpen(&playmenu) ? 'P' : '-';
        s += isOpen(&boatlistmenu) ? 'L' : '-';
        return s;
    }
};

TEST(CustomizePanel, OpensFromAViewAndReturnsToThatView) {
    struct Case {
        bool fromList;
        const char* before;  // views up before opening
        const char* view;    // the view alone
    };
    const Case cases[] = {{false, "-P-", "-P-"}, {true, "--L", "--L"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromList ? "from the boat list" : "from the play view");
        CustomizeRig t(c.fromList);
        ASSERT_EQ(t.open(), c.before);
        if (c.fromList)
            t.menu.ShowCustomizeFromList();
        else
            t.menu.ShowCustomizeFromPlay();
        EXPECT_EQ(t.open(), "C--");  // the view leaves as the panel arrives
        EXPECT_EQ(t.menu.apasat, 1);
        EXPECT_EQ(t.menu.afisat, c.fromList ? 2 : 1);
        EXPECT_EQ(t.key(), 1);
        EXPECT_EQ(t.clicks(), 1u);

        t.world.run(1.0);
        t.menu.HideCustomize();  // the hub's key still held
        EXPECT_EQ(t.open(), "C--");
        t.world.run(0.75);  // 1.75 s: the key is clear
        EXPECT_EQ(t.key(), 0);
        t.menu.HideCustomize();
        EXPECT_EQ(t.open(), "---");  // the panel leaves at once
        EXPECT_EQ(t.menu.apasat, 2);
        EXPECT_EQ(t.clicks(), 2u);

        // Closing: no reopening until the view is back.
        t.menu.ShowCustomizeFromPlay();
        t.menu.ShowCustomizeFromList();
        t.menu.HideCustomize();
        EXPECT_EQ(t.menu.apasat, 2);
        EXPECT_EQ(t.clicks(), 2u);
        t.world.run(1.7);
        EXPECT_EQ(t.open(), "---");
        t.world.run(0.15);  // 1.8 s after closing
        EXPECT_EQ(t.open(), c.view);
        EXPECT_EQ(t.menu.apasat, 0);
    }
}

TEST(CustomizePanel, ThePlayViewsButtonWhileOpenOnlyHoldsTheHubsKey) {
    CustomizeRig t;
    t.menu.ShowCustomizeFromPlay();
    t.world.run(1.75);
    ASSERT_EQ(t.key(), 0);
    t.menu.ShowCustomizeFromPlay();
    EXPECT_EQ(t.key(), 1);
    EXPECT_EQ(t.open(), "C--");
    EXPECT_EQ(t.menu.apasat, 1);
    EXPECT_EQ(t.clicks(), 1u);
    t.world.run(1.75);
    EXPECT_EQ(t.key(), 0);
    // The list's button refuses outright: the key stays clear.
    t.menu.ShowCustomizeFromList();
    EXPECT_EQ(t.key(), 0);
    EXPECT_EQ(t.menu.afisat, 1);
}

TEST(CustomizePanel, AnotherPanelHoldingTheKeyBlocksEveryButton) {
    CustomizeRig t;
    keys::set(t.world.store, keys::apasat, 1);
    t.menu.ShowCustomizeFromPlay();
    t.menu.ShowCustomizeFromList();
    t.world.run(2.0);
    EXPECT_EQ(t.key(), 1);  // nobody here clears it
    EXPECT_EQ(t.open(), "-P-");
    EXPECT_EQ(t.menu.apasat, 0);
    EXPECT_EQ(t.clicks(), 0u);
}

TEST(CustomizePanel, ClosingWithoutAViewToReturnToLeavesThePanelOpen) {
    CustomizeRig t;
    t.customizemenu.get<Animator>()->setBool("open", true);
    t.menu.apasat = 1;  // open, but no view recorded
    t.menu.HideCustomize();
    t.world.run(2.0);
    EXPECT_EQ(t.menu.apasat, 1);
    EXPECT_EQ(t.open(), "CP-");
    EXPECT_EQ(t.clicks(), 0u);
    // Once a view is known the panel still closes.
    t.menu.afisat = 1;
    t.menu.HideCustomize();
    EXPECT_EQ(t.menu.apasat, 2);
    EXPECT_EQ(isOpen(&t.customizemenu), false);
}

TEST(CustomizePanel, AViewWithoutAnAnimatorReadsClosed) {
    CustomizeRig t;
    Object& bare = t.world.createObject("playmenu-static");
    t.menu.playmenu = &bare;
    t.menu.ShowCustomizeFromPlay();
    EXPECT_TRUE(isOpen(&t.customizemenu));
    EXPECT_EQ(t.menu.apasat, 1);
}

}  // namespace
