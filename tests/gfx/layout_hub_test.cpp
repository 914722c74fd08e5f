// The hub's screens as a returning player opens them through the console: every shown control laid
// out by the builder, on the screen and clickable where it is drawn, no two placed texts on top of
// one another, and the boat on show left clear by the hub and the boat panels. Russian and Chinese
// keep the same layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/layout.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"
#include "support/layoutCheck.h"

namespace {

using platform::gfx::Box;

constexpr int kEnglish = 1, kRussian = 5, kChinese = 6;

// Used in a fixed order: the constructor fills the store, a test may overwrite keys, open() loads
// the scene from them, console commands go through the inherited call operator, and boxes()
// measures what is then shown.
struct Hub : testrig::SceneRig {
    explicit Hub(int language) {
        returningPlayer(language);
        // A row's own keys are written later and win, so "cash=1000" replaces this amount. The
        // purchase by clicks also relies on it: 450000 less the 300000 paid for the first business
        // leaves the 150000 that test expects.
        world.store.setInt("cash", 450000);
        world.store.setInt("coins", 400);
        world.store.setInt("level", 3);
        world.store.setInt("boat1", 1);
        world.store.setInt("gamemode", 1);
    }
    // Call it once the store holds all the keys the screen needs. It runs two single frames and
    // then a second of play, so nothing is measured in the state the scene has straight after
    // loading.
    void open() {
        world.scenes.loadScene("MainMenu2");
        world.frame(1.0 / app::Console::kFps);
        world.frame(1.0 / app::Console::kFps);
        (*this)("wait 1");
    }
    std::vector<Box> boxes() const {
        // Laying out at the reference size keeps the coordinates independent of the window's
        // resolution. Fixed rectangles such as the boat's can then be compared directly, while a
        // click in a smaller window has to be scaled.
        return platform::gfx::layoutInterface(world, int(platform::RectTransform::kReferenceWidth),
                                              int(platform::RectTransform::kReferenceHeight));
    }
};

bool overlap(const Box& a, const Box& b) {
    // Boxes have to share more than one unit on both axes. A box ending at x 100 and another
    // starting at 99 do not overlap, since 99 + 1 is not below 100; one starting at 98 does.
    return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
}

bool contains(const Box& outer, const Box& inner) {
    // Half a unit of slack on each side absorbs fractions in the layout: an inner box at x 100
    // still counts as inside an outer one that starts at 100.5.
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.x + outer.w >= inner.x + inner.w - 0.5f &&
           outer.y + outer.h >= inner.y + inner.h - 0.5f;
}
bool isAncestor(const platform::Object* a, const platform::Object& o) {
    // The walk starts at the parent, so an object is not its own ancestor, and it ends at the
    // root, whose parent is null.
    for (const platform::Object* p = o.parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Whether box i lies wholly under an opaque picture drawn after it (a panel over the menus).
bool hidden(const std::vector<Box>& boxes, size_t i) {
    // The list is in drawing order, so only boxes after i can lie over it. A picture counts as
    // cover from an alpha of 0.9 up; under a half-transparent dim a text still counts as seen. A
    // picture that belongs to an ancestor of the box is not taken as its cover.
    for (size_t k = i + 1; k < boxes.size(); ++k) {
        auto* im = boxes[k].object->get<platform::Image>();
        if (im && im->color.a >= 0.9f && contains(boxes[k], boxes[i]) && !isAncestor(boxes[k].object, *boxes[i].object))
            return true;
    }
    return false;
}

// Texts with rects of their own that cover one another where both can be seen.
std::vector<std::string> overlappingTexts(const std::vector<Box>& boxes) {
    std::vector<std::string> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Once the lower text is hidden, no pair with it matters, so the rest of the inner
            // loop is dropped. Since j starts after i, a pair is reported once.
            if (hidden(boxes, i)) break;
            const Box &a = boxes[i], &b = boxes[j];
            auto placedText = [](const Box& x) {
                return x.object->get<platform::Text>() && x.object->get<platform::RectTransform>();
            };
            if (placedText(a) && placedText(b) && overlap(a, b))
                out.push_back(a.object->path() + " / " + b.object->path());
        }
    return out;
}

// Where the hub shows the boat: only the carousel's arrows may reach into it.
std::vector<std::string> overTheBoat(const std::vector<Box>& boxes) {
    // In reference units this spans x 400 to 880 and y 200 to 420. The null object does no harm
    // because overlap reads only position and size, and the path reported is that of the other
    // box. Anything reaching in by more than one unit is listed.
    const Box boat{nullptr, 400, 200, 480, 220};
    std::vector<std::string> out;
    for (const Box& b : boxes)
        if (overlap(b, boat)) out.push_back(b.object->path());
    return out;
}

// One row of the table below. The test applies it from top to bottom: keys into the store, the hub
// opened, commands run, then the paths and the layout checked.
struct Screen {
    const char* name;
    int language;
    std::vector<std::string> keys;      // "key=value" stored before the hub opens
    std::vector<std::string> commands;  // what the player presses on the way
    std::vector<std::string> mustShow;  // paths that prove the screen was reached
    // Beginnings of paths, handed to layoutFaults, for controls that an open panel is expected to
    // lie over in this state.
    std::vector<std::string> coveredOk;
    // Set only for the states in which the boat has to stay visible. Rows that leave it false,
    // such as the hull paint and the flag, skip the overTheBoat check.
    bool boatOnShow = false;
};

// The two menu groups that a hub panel opens over. The money error row spells them out again
// because its dialog covers the business info panel as well.
const std::vector<std::string> kMenus = {"Canvas/buttons/", "Canvas/menuright/"};

// Rows do not depend on one another's order. Neighbouring rows often differ in stored keys alone:
// the captains need biz1=1, with level 10 the cruise row is open, with the default level 3 the
// tanker row shows its level notice, and without biz1 the error panel appears instead.
const Screen kScreens[] = {
    {"hub",
     kEnglish,
     {},
     {},
     {"Canvas/buttons/menuleft/playbtn", "Canvas/menuright/mapview", "Canvas/giftmenu/giftbox"},
     {},
     true},
    {"business tutorial", kEnglish, {"biztut=2"}, {}, {"Canvas/header/bizt/biztut"}, {}},
    {"rate prompt", kEnglish, {"biztut=3", "ratelater=2"}, {}, {"Canvas/ratepanel/rate"}, {}},
    {"mode menu",
     kEnglish,
     {},
     {"press StartGame.StartMenu", "wait 1"},
     {"Canvas/startmenu/paneltext2/play2", "Canvas/startmenu/QBar"},
     {}},
    {"quest entry",
     kEnglish,
     {"consecutive=10"},
     {"press StartGame.StartMenu", "wait 1"},
     {"Canvas/startmenu/playq"},
     {}},
    {"boat select, a boat for sale",
     kEnglish,
     {},
     {"press StartGame.StartMenu", "wait 1", "press StartGame.PlayCargo", "wait 1", "press BSelectFunctions.Next",
      "wait 1"},
     {"Canvas/selectboat/buycash/buy", "Canvas/selectboat/statsplay/speed/i"},
     {},
     true},
    {"boat select, an owned boat",
     kEnglish,
     {},
     {"press StartGame.StartMenu", "wait 1", "press StartGame.PlayCargo", "wait 1"},
     {"Canvas/selectboat/playbutton", "Canvas/selectboat/customize"},
     {},
     true},
    {"boat list, buying",
     kEnglish,
     {},
     {"press InitAnims.ChangeBoat", "wait 2", "press BSelectFunctions.Next", "wait 1"},
     {"Canvas/boatlistmenu/buycash2/buy", "Canvas/boatlistmenu/cargotab/cargoactive"},
     {},
     true},
    {"customise",
     kEnglish,
     {},
     {"press InitAnims.ChangeBoat", "wait 2", "press CustomizeMenu.ShowCustomizeFromList", "wait 2"},
     {"Canvas/customizemenu/culoare", "Canvas/customizemenu/back"},
     {},
     true},
    {"hull paint",
     kEnglish,
     {},
     {"press InitAnims.ChangeBoat", "wait 2", "press CustomizeMenu.ShowCustomizeFromList", "wait 2",
      "press ChangeColor.ChangeColorr", "wait 2", "color ChangeColor.OnColorChanged 0.2 0.4 0.9 1"},
     {"Canvas/pickerpanel/picker", "Canvas/pickerpanel/butonculoare"},
     {}},
    {"flag",
     kEnglish,
     {},
     {"press InitAnims.ChangeBoat", "wait 2", "press CustomizeMenu.ShowCustomizeFromList", "wait 2",
      "press ChangeFlag.ShowFlag", "wait 2", "press ChangeFlag.Flag3", "wait 0.5"},
     {"Canvas/flagpanel/flag26", "Canvas/flagpanel/flagprice/buy"},
     {}},
    {"name and its colour",
     kEnglish,
     {},
     {"press InitAnims.ChangeBoat", "wait 2", "press CustomizeMenu.ShowCustomizeFromList", "wait 2",
      "press ChangeTextCustomize.ShowFlag", "wait 2", "type ChangeTextCustomize.OnEdit SEA WOLF",
      "color ChangeTextCustomize.OnColorChanged 1 0.8 0.1 1"},
     {"Canvas/textpanel/playertext", "Canvas/textpanel/clear", "Canvas/textpanel/butonculoare"},
     {}},
    {"business panel and info",
     kEnglish,
     {},
     {"press BuyBusinesses.ShowPanel", "wait 1.1", "press BuyBiz.Buybiz2", "wait 1"},
     {"Canvas/bizpanel/b15", "Canvas/bizpanel/infopanel/buybuton"},
     kMenus},
    {"business money error",
     kEnglish,
     {"cash=1000"},
     {"press BuyBusinesses.ShowPanel", "wait 1.1", "press BuyBiz.Buybiz2", "wait 1", "press BuyBiz.BuyButton"},
     {"Canvas/bizpanel/moneyerror/ok"},
     {"Canvas/buttons/", "Canvas/menuright/", "Canvas/bizpanel/infopanel/"}},
    {"a business bought",
     kEnglish,
     {},
     {"press BuyBusinesses.ShowPanel", "wait 1.1", "press BuyBiz.Buybiz1", "wait 1", "press BuyBiz.BuyButton",
      "wait 1.1"},
     {"Canvas/bizpanel/dolaranim/buynewbiz", "Canvas/bizpanel/b1/ot1"},
     kMenus},
    {"captains",
     kEnglish,
     {"biz1=1", "level=10"},
     {"press HireCaptains.ShowHire", "wait 1"},
     {"Canvas/hirepanel/cruiserow/cruisepanel/en3", "Canvas/hirepanel/close"},
     kMenus},
    {"captains waiting for a level",
     kEnglish,
     {"biz1=1"},
     {"press HireCaptains.ShowHire", "wait 1"},
     {"Canvas/hirepanel/tankerrow/tankererror/level", "Canvas/hirepanel/cargorow/cargopanel/en1"},
     kMenus},
    {"captains without the Home Dock",
     kEnglish,
     {},
     {"press HireCaptains.ShowHire", "wait 1"},
     {"Canvas/errorpanel/ok"},
     kMenus},
    {"statistics",
     kEnglish,
     {},
     {"press StatisticsMenu.ShowPanel", "wait 1"},
     {"Canvas/statspanel/quests", "Canvas/statspanel/achievs"},
     kMenus},
    {"gifts", kEnglish, {}, {"press giftmenu.ShowMenu", "wait 1"}, {"Canvas/giftmenu/giftmenus/rated"}, {}},
    {"hub in Russian", kRussian, {}, {}, {"Canvas/menuright/textcaptain"}, {}, true},
    {"statistics in Russian",
     kRussian,
     {},
     {"press StatisticsMenu.ShowPanel", "wait 1"},
     {"Canvas/statspanel/earningsfrom"},
     kMenus},
    {"mode menu in Chinese", kChinese, {}, {"press StartGame.StartMenu", "wait 1"}, {"Canvas/startmenu/modetext"}, {}},
    {"captains in Chinese",
     kChinese,
     {"biz1=1"},
     {"press HireCaptains.ShowHire", "wait 1"},
     {"Canvas/hirepanel/cargorow/th1"},
     kMenus},
};

TEST(HubLayout, EveryScreenIsLaidOutOnScreenClickableAndClearOfTheBoat) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // A new world for each row, so purchases, open panels and stored keys do not leak into the
        // next one.
        Hub hub(s.language);
        // The text splits at the first equals sign: "biztut=2" stores 2 under "biztut". The value
        // must be a whole number, as std::stoi throws on anything it cannot parse.
        for (const std::string& kv : s.keys)
            hub.world.store.setInt(kv.substr(0, kv.find('=')), std::stoi(kv.substr(kv.find('=') + 1)));
        hub.open();
        // The console's replies are dropped here. A command that had no effect is noticed through
        // mustShow, which lists paths that appear only if the way was really taken.
        for (const std::string& c : s.commands) hub(c);
        const std::vector<Box> boxes = hub.boxes();
        for (const std::string& path : s.mustShow) {
            bool shown = false;
            // Paths are compared whole, not by their beginning, so a shown child does not stand in
            // for its parent.
            for (const Box& b : boxes) shown = shown || b.object->path() == path;
            EXPECT_TRUE(shown) << path << " is not on this screen";
        }
        const testrig::LayoutFaults f = testrig::layoutFaults(hub.world, s.coveredOk);
        EXPECT_TRUE(f.empty()) << testrig::describe(f);
        // Comparing with an empty list rather than testing for emptiness makes a failure print the
        // pairs of paths concerned.
        EXPECT_EQ(overlappingTexts(boxes), std::vector<std::string>{});
        if (s.boatOnShow) {
            EXPECT_EQ(overTheBoat(boxes), std::vector<std::string>{});
        }
    }
}

// A panel over the hub's menus takes their clicks: a click where the business button is drawn
// lands on the statistics panel, not on the button under it.
TEST(HubLayout, AnOpenPanelKeepsTheMenusUnderItOutOfReach) {
    Hub hub(kEnglish);
    hub.open();
    auto* biz = hub.world.findAny("textbiz")->get<platform::Button>();
    // Gives the middle of the button's box, or -1, -1 when the button is not laid out; the
    // assertion on x below catches that case.
    auto centre = [&] {
        for (const Box& b : hub.boxes())
            if (b.object == &biz->object()) return std::pair{b.x + b.w / 2, b.y + b.h / 2};
        return std::pair{-1.0f, -1.0f};
    };
    // Taken once, before the panel opens, so that both hit tests probe the very same point. The
    // first of them shows that the point does reach the button when nothing lies over it.
    const auto [x, y] = centre();
    ASSERT_GE(x, 0);
    EXPECT_EQ(platform::gfx::buttonAt(hub.world, 1280, 720, x, y), biz);
    hub("press StatisticsMenu.ShowPanel");
    hub("wait 1");
    // The expected result is no button at all, which is stricter than merely a different one.
    EXPECT_EQ(platform::gfx::buttonAt(hub.world, 1280, 720, x, y), nullptr);
}

// While the sea loads, its loading screen covers the whole hub, the column built after it too.
TEST(HubLayout, TheLoadingScreenTakesEveryClick) {
    Hub hub(kEnglish);
    hub.open();
    // The last wait is only a tenth of a second, so the layout is taken while the loading screen
    // is still up.
    for (const char* c : {"press StartGame.StartMenu", "wait 1", "press StartGame.PlayCargo", "wait 1",
                          "press ButtonsSelection.BackToPlay", "wait 0.1"})
        hub(c);
    std::vector<Box> boxes = hub.boxes();
    ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [](const Box& b) { return b.object->path() == "Canvas/loadingpanel"; }));
    // Counts the buttons found outside the loading panel. Without the check that it is above zero,
    // a layout holding no such buttons would pass without testing anything.
    int covered = 0;
    for (const Box& b : boxes)
        if (auto* button = b.object->get<platform::Button>();
            button && b.object->path().rfind("Canvas/loadingpanel", 0) != 0) {
            ++covered;
            EXPECT_NE(platform::gfx::buttonAt(hub.world, 1280, 720, b.x + b.w / 2, b.y + b.h / 2), button)
                << b.object->path();
        }
    EXPECT_GT(covered, 0);
    // The loading screen's own turning rudder (switched on a second in) is drawn on it, not under its backdrop.
    hub.world.findAny("rudder")->setActive(true);
    // The earlier list is a snapshot taken before the rudder was switched on, so the screen has to
    // be laid out again. The iterator found next points into this new list.
    boxes = hub.boxes();
    const auto rudder =
        std::find_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.object->path() == "Canvas/rudder"; });
    ASSERT_NE(rudder, boxes.end()) << "the rudder turns while the sea loads";
    const Box* top = platform::gfx::elementAt(boxes, rudder->x + rudder->w / 2, rudder->y + rudder->h / 2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->object->path(), "Canvas/rudder");
}

// A mouse player's road through the hub by clicks alone, each at the centre of what is drawn: the
// business panel, a tile, its purchase, the panel closed, the statistics opened over the menus.
TEST(HubLayout, AMousePlayerBuysABusinessAndReadsTheStatisticsByClicks) {
    Hub hub(kEnglish);
    hub.world.screen.setResolution(960, 540, false);  // the window at three quarters of the reference
    hub.open();
    // Each click lays the screen out afresh, because panels open and close between clicks. A path
    // that is not shown records a failure and returns an empty reply, which then also fails the
    // caller's comparison and ends the test.
    auto click = [&](const std::string& path) {
        // Layout is in reference units but the click is in window pixels. With a reference width
        // of 1280 the factor is 0.75, so a centre at x 640 is clicked at 480.
        const float k = 960.0f / platform::RectTransform::kReferenceWidth;
        for (const Box& b : hub.boxes())
            if (b.object->path() == path)
                return hub("click " + std::to_string((b.x + b.w / 2) * k) + " " + std::to_string((b.y + b.h / 2) * k));
        ADD_FAILURE() << path << " is not shown";
        return std::string();
    };
    ASSERT_EQ(click("Canvas/menuright/textbiz"), "pressed Canvas/menuright/textbiz\n");
    hub("wait 1.1");
    ASSERT_EQ(click("Canvas/bizpanel/b1"), "pressed Canvas/bizpanel/b1\n");
    hub("wait 1");
    ASSERT_EQ(click("Canvas/bizpanel/infopanel/buybuton"), "pressed Canvas/bizpanel/infopanel/buybuton\n");
    EXPECT_EQ(hub("get biz1"), "biz1 = 1\n");
    // 450000 in the store at the start, less 300000 for this business.
    EXPECT_EQ(hub("get cash"), "cash = 150000\n");
    hub("wait 2");
    ASSERT_EQ(click("Canvas/bizpanel/close"), "pressed Canvas/bizpanel/close\n");
    hub("wait 2");
    EXPECT_FALSE(platform::isOpen(hub.world.findAny("bizpanel")));
    ASSERT_EQ(click("Canvas/menuright/mapview"), "pressed Canvas/menuright/mapview\n");
    hub("wait 1");
    // The one owned business is the purchase made above, so this also shows that the statistics
    // panel reads the new state.
    EXPECT_TRUE(testrig::ConsoleRig::shows(hub("texts"), "Canvas/statspanel/ownedb: 1/15"));
    ASSERT_EQ(click("Canvas/statspanel/close"), "pressed Canvas/statspanel/close\n");
    EXPECT_FALSE(hub.world.findAny("statspanel")->activeSelf());
}

}  // namespace
