/*
 * Drives the hub's mode menu inside a small simulated world and checks what each press does to the
 * stored keys, panels, texts and sounds. The Hub fixture creates the scene objects first; its
 * start() then stores the player's level, language and job streak, attaches StartGame, binds the
 * objects to it and runs one frame so the component can start. Tests call the menu's handlers
 * directly and advance time with world.run to see delayed effects. The handlers share the stored
 * "apasat" key as a debounce, so a test must let about half a second pass between two presses that
 * should both count. Table tests build a new Hub for each row, while the TEST_F tests get one
 * through ModeMenuTest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/keys.h"
#include "fleet/BSelectFunctions.h"
#include "fleet/StartGame.h"
#include "frontend/QuestSlider.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::clip;
using testrig::kFrame;

// The hub's mode menu with everything it binds.
struct Hub : testrig::Rig {
    // Members initialise in declaration order after the Rig base, so world already exists here.
    // Keep hub above source, and qbarObj above the two components added to it, because each
    // reference is made from the one before.
    Object& hub = world.createObject("modemenu");
    AudioSource& source = hub.add<AudioSource>();
    std::shared_ptr<AudioClip> click = clip("click");
    std::shared_ptr<AudioClip> wrong = clip("wrong");

    Object& startmenu = animated("startmenu", false);
    Object& menuleft = animated("menuleft", true);
    Object& menuright = animated("menuright", true);
    Object& selectboat = animated("selectboat", false);
    // The containers hold five, five and four boats, so index 3 is the highest slot that exists in
    // all three. The pick test relies on that when it calls child(3) on each of them.
    Object& cargo = container("cargo", 5);
    Object& tanker = container("tanker", 5);
    Object& passenger = container("passenger", 4);
    Object& statsplay = world.createObject("statsplay");
    Object& statsboatlist = world.createObject("statsboatlist");
    Object& play2 = labelled("play2", "play");
    Object& play3 = labelled("play3", "play");
    Object& play4 = labelled("play4", "play");
    Object& levelinfo = labelled("levelinfo", "scene hint");
    // Icons are stored in pairs, one pair per mode: index 2*m is the locked icon and 2*m+1 the
    // open one. For the tanker, m is 1, so its icons are 2 (oili) and 3 (oila).
    std::array<Object*, 6> icons{&world.createObject("cargoi"), &world.createObject("cargoa"),
                                 &world.createObject("oili"),   &world.createObject("oila"),
                                 &world.createObject("cruisei"), &world.createObject("cruisea")};
    std::array<Object*, 3> tiles{&world.createObject("paneltext2"), &world.createObject("paneltext3"),
                                 &world.createObject("paneltext4")};
    Text& cargotext = label("cargotext", "cargo");
    Text& oiltext = label("oiltext", "tanker");
    Text& cruisetext = label("cruisetext", "passengers");
    Text& modetext = label("modetext", "scene heading");
    Text& pleaselect = label("pleaselect", "scene select");
    Text& qinfo = label("qinfo", "scene quest");
    Text& qprog = label("qprog", "");
    Object& qbarObj = world.createObject("QBar");
    Slider& qslider = qbarObj.add<Slider>();
    QuestSlider& qbar = qbarObj.add<QuestSlider>();
    // Null until start() attaches the component, so a test must call start() before it uses menu.
    StartGame* menu = nullptr;

    // A panel's state is the Animator's "open" flag, not whether the object is active. Tests
    // therefore check panels with open() and plain objects with activeSelf().
    Object& animated(const char* name, bool open) {
        Object& o = world.createObject(name);
        o.add<Animator>().setBool("open", open);
        return o;
    }
    Object& container(const char* name, int boats) {
        Object& o = world.createObject(name);
        for (int k = 0; k < boats; ++k) o.addChild(std::string(name) + std::to_string(k));
        return o;
    }
    // The text sits on a child, not on the object itself, so it has to be read through
    // getInChildren, as hint() and text() do.
    Object& labelled(const char* name, const char* text) {
        Object& o = world.createObject(name);
        o.addChild("label").add<Text>().text = text;
        return o;
    }
    Text& label(const char* name, const char* text) {
        Text& t = world.createObject(name).add<Text>();
        t.text = text;
        return t;
    }

    // The scene as it is before the menu's start: play buttons hidden, locked icons shown.
    Hub() {
        for (auto* o : {&play2, &play3, &play4}) o->setActive(false);
        // Even indexes are the locked icons, so 0, 2 and 4 start active and 1, 3 and 5 start
        // hidden. Start has to swap the pair of each mode that the level opens.
        for (size_t k = 0; k < icons.size(); ++k) icons[k]->setActive(k % 2 == 0);
        for (auto* t : tiles) t->add<Image>();
        qbar.slider = &qslider;
        // This is a static member, so its value outlives one Hub and carries over to the next
        // test. Setting it to a nonzero value here makes a pick's reset to 0 observable.
        BSelectFunctions::i = 3;  // left over from an earlier browse
    }

    // The keys are written before the component is attached and the bindings are filled in before
    // the frame at the end, because the component's start runs in that frame and needs both. A
    // test that wants other bindings at start has to change them here; replacing them afterwards
    // affects only later handler calls.
    void start(int32_t level, int32_t language = 1, int32_t consecutive = 0) {
        set(keys::level, level);
        set(keys::language, language);
        set(keys::consecutive, consecutive);
        set(keys::apasat, 1);  // a debounce left over from the previous scene
        auto& m = hub.add<StartGame>();
        m.startmenu = &startmenu;
        m.menuleft = &menuleft;
        m.menuright = &menuright;
        m.selectboat = &selectboat;
        m.cargo = &cargo;
        m.tanker = &tanker;
        m.passenger = &passenger;
        m.statsplay = &statsplay;
        m.statsboatlist = &statsboatlist;
        m.play2 = &play2;
        m.play3 = &play3;
        m.play4 = &play4;
        m.cargoi = icons[0];
        m.cargoa = icons[1];
        m.oili = icons[2];
        m.oila = icons[3];
        m.cruisei = icons[4];
        m.cruisea = icons[5];
        m.paneltext2 = tiles[0];
        m.paneltext3 = tiles[1];
        m.paneltext4 = tiles[2];
        m.levelinfo = &levelinfo;
        m.cargotext = &cargotext;
        m.oiltext = &oiltext;
        m.cruisetext = &cruisetext;
        m.modetext = &modetext;
        m.pleaselect = &pleaselect;
        m.qinfo = &qinfo;
        m.qprog = &qprog;
        m.QBar = &qbar;
        m.click = click;
        m.wrong = wrong;
        menu = &m;
        world.frame(kFrame);
    }

    bool open(Object& o) { return isOpen(&o); }
    std::string hint() { return levelinfo.getInChildren<Text>()->text; }
    // Counts the one-shot entries for the named clip in the hub's audio source. The total runs
    // from the creation of the Hub, so a test with several presses expects the sum or compares
    // with an earlier count.
    int played(const char* clip) {
        return int(testrig::count(source, std::string("oneshot ") + clip));
    }
    static std::string text(Object& o) { return o.getInChildren<Text>()->text; }
    // The slots shown in a container, in order.
    static std::string shownSlots(Object& c) { return testrig::shownChildren(c); }
    // Tile 0 is paneltext2, the cargo mode, and tiles 1 and 2 follow with tanker and cruise. The
    // colour is written as bytes over 255, so the green part is 80/255, about 0.314.
    bool tinted(int tile) {
        const Color c = tiles[size_t(tile)]->get<Image>()->color;
        return c == Color{2 / 255.0f, 80 / 255.0f, 10 / 255.0f, 1};
    }
};

// Inheriting from Hub lets TEST_F bodies use its members without a prefix. GoogleTest builds a new
// fixture for each test, so keys, sounds and objects start afresh, but statics such as
// BSelectFunctions::i do not unless Hub() sets them.
struct ModeMenuTest : ::testing::Test, Hub {};

// Open and refused are separate rules, not opposites: at level 0 cargo is not open, yet it is not
// refused either. The rows with levels 4 and 5, and 9 and 10, sit on both sides of the tanker and
// cruise thresholds, so a limit moved by one fails.
TEST(ModeRules, LevelGatesOpenAndRefuseAtTheirOwnThresholds) {
    struct Case {
        int32_t level;
        bool cargoOpen, tankerOpen, cruiseOpen;
        bool tankerRefused, cruiseRefused;
    };
    const Case cases[] = {
        {0, false, false, false, true, true},  {1, true, false, false, true, true}, {4, true, false, false, true, true},
        {5, true, true, false, false, true},   {9, true, true, false, false, true}, {10, true, true, true, false, false},
        {42, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(modeOpen(1, c.level), c.cargoOpen);
        EXPECT_EQ(modeOpen(2, c.level), c.tankerOpen);
        EXPECT_EQ(modeOpen(3, c.level), c.cruiseOpen);
        EXPECT_FALSE(modeRefused(1, c.level));  // cargo never, not even at level 0
        EXPECT_EQ(modeRefused(2, c.level), c.tankerRefused);
        EXPECT_EQ(modeRefused(3, c.level), c.cruiseRefused);
    }
}

TEST(ModeMenuCases, StartShowsTheModesTheLevelOpens) {
    struct Case {
        int32_t level;
        bool cargo, tanker, cruise;
    };
    const Case cases[] = {{1, true, false, false}, {4, true, false, false}, {5, true, true, false},
                          {9, true, true, false},  {10, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Hub t;
        t.start(c.level);
        const bool open[] = {c.cargo, c.tanker, c.cruise};
        Object* plays[] = {&t.play2, &t.play3, &t.play4};
        for (int m = 0; m < 3; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(plays[m]->activeSelf(), open[m]);
            EXPECT_EQ(t.icons[size_t(2 * m)]->activeSelf(), !open[m]);  // locked icon
            EXPECT_EQ(t.icons[size_t(2 * m + 1)]->activeSelf(), open[m]);
            EXPECT_EQ(t.tinted(m), open[m]);
        }
        // The level hint is hidden only once the last mode is open: it is still shown at level 9,
        // where cruise is locked, and gone at level 10.
        EXPECT_EQ(t.levelinfo.activeSelf(), !c.cruise);
        EXPECT_EQ(t.get(keys::apasat), 0);
    }
}

TEST(ModeMenuCases, QuestProgressIsShownUnclamped) {
    // The values lie at zero, below, at and past the ten-job goal. With 12 stored, the text reads
    // 12/10 while the slider's value is 10.
    for (int32_t consecutive : {0, 3, 10, 12}) {
        SCOPED_TRACE(consecutive);
        Hub t;
        t.start(1, 1, consecutive);
        EXPECT_EQ(t.qprog.text, "QUEST: " + std::to_string(consecutive) + "/10");
        EXPECT_FLOAT_EQ(t.qslider.maxValue(), 10);
        EXPECT_FLOAT_EQ(t.qslider.value(), float(std::min(consecutive, 10)));  // the bar itself stops at full
    }
    EXPECT_EQ(questProgressText(12), "QUEST: 12/10");
    // The word follows the player's language; a number outside the eight keeps the English.
    EXPECT_EQ(questProgressText(3, 5), "ЗАДАНИЕ: 3/10");
    EXPECT_EQ(questProgressText(3, 6), "任务: 3/10");
    EXPECT_EQ(questProgressText(3, 0), "QUEST: 3/10");
    EXPECT_EQ(questProgressText(3, 9), "QUEST: 3/10");
}

TEST(ModeMenuCases, EachPickWritesTheModeAndShowsTheCategorysFirstBoat) {
    struct Case {
        void (StartGame::*pick)();
        int32_t gamemode;
        int section;
    };
    // The stored game mode counts from 1 but the menu section counts from 0, so PlayOil writes
    // mode 2 and section 1. The section also serves as the index into the containers array below.
    const Case cases[] = {{&StartGame::PlayCargo, 1, 0}, {&StartGame::PlayOil, 2, 1}, {&StartGame::PlayCruise, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamemode);
        Hub t;
        // Level 10 opens all three modes, so the same steps can run for each row without a
        // refusal.
        t.start(10);
        // Hub creates this panel closed, so it must be opened first or the later check that the
        // pick closes it would prove nothing. For the same reason the keys below are seeded with
        // leftovers such as mode 7 and boat 3, which no pick should leave behind.
        t.startmenu.get<Animator>()->setBool("open", true);  // the menu is up
        t.statsplay.setActive(false);
        t.set(keys::gamemode, 7);
        t.set(keys::menusection, 1);
        t.set(keys::boatid, 3);
        t.set(keys::boatmenu, 0);
        Object* containers[] = {&t.cargo, &t.tanker, &t.passenger};
        for (auto* o : containers) o->child(3)->setActive(true);  // some boat on show from before

        (t.menu->*c.pick)();
        EXPECT_EQ(t.get(keys::gamemode), c.gamemode);
        EXPECT_EQ(t.get(keys::menusection), c.section);
        EXPECT_EQ(t.get(keys::boatid), 0);
        EXPECT_EQ(t.get(keys::boatmenu), 1);
        EXPECT_EQ(t.get(keys::apasat), 1);
        EXPECT_EQ(BSelectFunctions::i, 0);
        EXPECT_TRUE(t.statsplay.activeSelf());
        EXPECT_FALSE(t.statsboatlist.activeSelf());
        for (int k = 0; k < 3; ++k) EXPECT_EQ(containers[k]->activeSelf(), k == c.section) << k;
        // The container must end up showing slot 0 alone. It is not enough for the pick to show
        // the first boat; it also has to hide the others, including slot 3, which was switched on
        // above.
        EXPECT_EQ(t.shownSlots(*containers[c.section]), "0");
        EXPECT_FALSE(t.open(t.startmenu));  // leaves at once
        EXPECT_FALSE(t.open(t.selectboat));
        EXPECT_EQ(t.played("click"), 1);
        EXPECT_EQ(t.played("wrong"), 0);

        // The bars restart a moment later, the boat-select panel arrives after 0.6 s.
        EXPECT_EQ(t.get(keys::schimbat(1)), 0);
        t.world.frame(kFrame);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.get(keys::schimbat(k)), 1) << k;
        // One frame plus 0.5 s has now passed since the pick: the debounce is released, but the
        // panel is still on its way. The extra 0.15 s below brings the total to about 0.65 s, past
        // the 0.6 s delay.
        t.world.run(0.5);
        EXPECT_FALSE(t.open(t.selectboat));
        EXPECT_EQ(t.get(keys::apasat), 0);  // the debounce is over at 0.5 s
        t.world.run(0.15);
        EXPECT_TRUE(t.open(t.selectboat));
    }
}

TEST(ModeMenuCases, ARefusedPickChangesNothingButTheHintAndTheDebounce) {
    struct Case {
        void (StartGame::*pick)();
        int32_t level;
        const char* message;
    };
    const Case cases[] = {
        {&StartGame::PlayOil, 1, "You must have minimum level 5 to choose this mode!"},
        {&StartGame::PlayOil, 4, "You must have minimum level 5 to choose this mode!"},
        {&StartGame::PlayCruise, 4, "You must have minimum level 10 to choose this mode!"},
        {&StartGame::PlayCruise, 9, "You must have minimum level 10 to choose this mode!"},
    };
    for (const Case& c : cases) {
        // Two rows share each message, so the level is appended to tell them apart in a failure
        // report.
        SCOPED_TRACE(c.message + std::to_string(c.level));
        Hub t;
        t.start(c.level);
        t.startmenu.get<Animator>()->setBool("open", true);
        t.set(keys::gamemode, 1);
        t.set(keys::menusection, 0);
        t.set(keys::boatid, 2);
        t.set(keys::boatmenu, 0);
        // Leaves only slot 2 on show, matching the stored boat 2 and the browse index 2, so a
        // refused pick that reset the selection would show up in the keys, the index or the
        // container.
        for (size_t k = 0; k < t.cargo.childCount(); ++k) t.cargo.child(k)->setActive(k == 2);
        // Remembers what start left instead of assuming a value, because the test only requires
        // that the refusal does not change it.
        const bool tankerShown = t.tanker.activeSelf();
        BSelectFunctions::i = 2;

        (t.menu->*c.pick)();
        t.world.run(1.0);  // past every routine a pick would start
        EXPECT_EQ(t.played("wrong"), 1);
        EXPECT_EQ(t.played("click"), 0);
        EXPECT_EQ(t.hint(), c.message);
        EXPECT_EQ(t.get(keys::gamemode), 1);
        EXPECT_EQ(t.get(keys::menusection), 0);
        EXPECT_EQ(t.get(keys::boatid), 2);
        EXPECT_EQ(t.get(keys::boatmenu), 0);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.get(keys::schimbat(k)), 0) << k;
        EXPECT_EQ(BSelectFunctions::i, 2);
        EXPECT_TRUE(t.open(t.startmenu));
        EXPECT_FALSE(t.open(t.selectboat));
        EXPECT_EQ(t.shownSlots(t.cargo), "2");
        EXPECT_EQ(t.tanker.activeSelf(), tankerShown);
        EXPECT_TRUE(t.statsboatlist.activeSelf());
    }
}

// At level 4 cargo is allowed, so the first PlayCargo has no effect purely because the refused
// PlayOil still holds the key. The key is still 1 after 0.45 s and 0 after 0.55 s, and then the
// same call succeeds.
TEST_F(ModeMenuTest, ARefusedPickHoldsTheSharedDebounceForHalfASecond) {
    start(4);
    menu->PlayOil();
    EXPECT_EQ(get(keys::apasat), 1);
    menu->PlayCargo();  // blocked by the shared key
    EXPECT_EQ(get(keys::gamemode), 0);
    world.run(0.45);
    EXPECT_EQ(get(keys::apasat), 1);
    world.run(0.1);
    EXPECT_EQ(get(keys::apasat), 0);
    menu->PlayCargo();
    EXPECT_EQ(get(keys::gamemode), 1);
}

// The side menus close in the call itself, while the start menu opens between 0.45 and 0.55 s
// later. The second press must add no click sound, which is how the test tells an ignored press
// from a repeated one.
TEST_F(ModeMenuTest, OpeningTheMenuSlidesTheSideMenusOutThenTheMenuIn) {
    start(1);
    menu->StartMenu();
    EXPECT_FALSE(open(menuleft));
    EXPECT_FALSE(open(menuright));
    EXPECT_FALSE(open(startmenu));
    EXPECT_EQ(hint(), "You can choose a game mode depending on your level!");
    EXPECT_EQ(played("click"), 1);

    menu->StartMenu();  // a second press inside the debounce
    EXPECT_FALSE(open(menuleft));
    EXPECT_EQ(played("click"), 1);
    world.run(0.45);
    EXPECT_FALSE(open(startmenu));
    world.run(0.1);
    EXPECT_TRUE(open(startmenu));
    EXPECT_EQ(get(keys::apasat), 0);
    // The component has its own apasat field besides the stored key of the same name, and both
    // must be back at 0 before the next press.
    EXPECT_EQ(menu->apasat, 0);
}

TEST_F(ModeMenuTest, ClosingTheMenuRequestsTheBoatPanelClosedAndBringsTheSideMenusBack) {
    start(1);
    menu->StartMenu();
    // Waits for the opening to finish. Without it BackToMenu would meet the held debounce key and
    // do nothing.
    world.run(0.6);
    set(keys::boatmenu, 1);
    menu->BackToMenu();
    // Closing writes 2 to boatmenu, a request distinct from the 1 that a pick stores. The side
    // menus follow between 0.7 and 0.8 s later, longer than the half second used when opening.
    EXPECT_EQ(get(keys::boatmenu), 2);
    EXPECT_EQ(get(keys::apasat), 1);
    EXPECT_FALSE(open(startmenu));
    EXPECT_FALSE(open(menuleft));
    world.run(0.7);
    EXPECT_FALSE(open(menuleft));
    world.run(0.1);
    EXPECT_TRUE(open(menuleft));
    EXPECT_TRUE(open(menuright));
    EXPECT_EQ(played("click"), 2);
}

TEST_F(ModeMenuTest, BackToModeClosesTheBoatSelectAndReturnsTheMenuSilently) {
    start(10);
    menu->StartMenu();
    world.run(0.6);
    menu->PlayCargo();
    // Long enough for both effects of the pick: the key is released at 0.5 s, so BackToMode is
    // accepted, and the boat-select panel opens at 0.6 s, so there is something to close.
    world.run(0.7);
    ASSERT_TRUE(open(selectboat));
    const int clicks = played("click");
    // StartMenu writes the same sentence that is expected below, so the hint is overwritten first;
    // otherwise the check would pass even if BackToMode did not touch it.
    levelinfo.getInChildren<Text>()->text = "something else";

    menu->BackToMode();
    EXPECT_EQ(get(keys::boatmenu), 2);
    EXPECT_FALSE(open(selectboat));
    EXPECT_EQ(hint(), "You can choose a game mode depending on your level!");
    EXPECT_EQ(played("click"), clicks);
    world.run(0.45);
    EXPECT_FALSE(open(startmenu));
    world.run(0.1);
    EXPECT_TRUE(open(startmenu));
    EXPECT_EQ(get(keys::gamemode), 1);  // only a pick changes the mode
}

// The key is set again on each pass so that each of the six handlers meets it held, whatever the
// one before did. An empty sound history shows that an ignored press plays neither the click nor
// the refusal sound.
TEST_F(ModeMenuTest, APickIsIgnoredWhileAnotherHubPanelHoldsTheSharedKey) {
    start(10);
    for (auto pick : {&StartGame::PlayCargo, &StartGame::PlayOil, &StartGame::PlayCruise, &StartGame::StartMenu,
                      &StartGame::BackToMenu, &StartGame::BackToMode}) {
        set(keys::apasat, 1);
        (menu->*pick)();
    }
    world.frame(kFrame);
    EXPECT_EQ(get(keys::gamemode), 0);
    EXPECT_EQ(get(keys::boatmenu), 0);
    EXPECT_EQ(source.history().size(), 0u);
    EXPECT_TRUE(open(menuleft));
    EXPECT_FALSE(open(startmenu));
}

// Covers three gaps: an object without an Animator, null panel bindings and a container without
// children. They are put in after start(), so only the handlers meet them. PlayCruise must still
// write mode 3 and section 2 and switch containers.
TEST_F(ModeMenuTest, MissingAnimatorsAndEmptyContainersAreSkipped) {
    start(10);
    Object& bare = world.createObject("bare");
    Object& empty = world.createObject("empty");
    menu->startmenu = &bare;
    menu->selectboat = nullptr;
    menu->menuleft = nullptr;
    menu->passenger = &empty;
    menu->StartMenu();
    world.run(0.6);
    menu->PlayCruise();
    world.run(1.0);
    EXPECT_EQ(get(keys::gamemode), 3);
    EXPECT_EQ(get(keys::menusection), 2);
    EXPECT_TRUE(empty.activeSelf());
    EXPECT_FALSE(cargo.activeSelf());
}

TEST(ModeMenuCases, TextsFollowThePlayersLanguage) {
    struct Case {
        int32_t language;
        const char* qinfo;       // "" = the scene's caption stays
        const char* pleaselect;
        const char* cargoName;
        const char* playWord;
        const char* hint;
        const char* tankerRefused;
        const char* cruiseRefused;
    };
    const Case cases[] = {
        {1, "", "", "", "", "You can choose a game mode depending on your level!",
         "You must have minimum level 5 to choose this mode!", "You must have minimum level 10 to choose this mode!"},
        {2, "trabajos consecutivos", "Elige el barco con el que quieres jugar:", "bienes", "jugar",
         "Puedes elegir un modo de juego dependiendo del nivel que tengas!",
         "¡debes tener un nivel mínimo 5 para elegir este modo!",
         "¡debes tener un nivel mínimo 10 para elegir este modo!"},
        {3, "aufeinanderfolgende Jobs", "Wähle mit welchem \u200B\u200BSchiff du spielen möchtest:", "waren",
         "abspielen", "Sie können je nach level einen spielmodus auswählen!",
         "Sie müssen mindestens stufe 5 haben, um diesen modus zu wählen!",
         "Sie müssen mindestens stufe 10 haben, um diesen modus zu wählen!"},
        {4, "curse consecutive", "Alege cu ce vapor doresti sa joci:", "marfa", "joaca",
         "Poti alege un mod de joc in functie de nivelul pe care il detii!",
         "Trebuie sa ai minimum level 5 pentru a alege acest mod de joc!",
         "Trebuie sa ai minimum level 10 pentru a alege acest mod de joc!"},
        {5, "последовательные работы", "выберите, с каким кораблем вы хотите играть:", "товары", "играть в",
         "Вы можете выбрать режим игры в зависимости от вашего уровня",
         "Вы должны иметь минимальный уровень 5, чтобы выбрать этот режим!",
         "Вы должны иметь минимальный уровень 10, чтобы выбрать этот режим!"},
        {6, "连续工作", "选择您要玩的船：", "产品", "玩", "您可以根据自己的水平选择游戏模式!",
         "您必须至少具有5级才能选择此模式！", "您必须至少具有10级才能选择此模式！"},
        {7, "lavori consecutivi", "Scegli con quale nave vuoi giocare:", "merce", "giocare",
         "Puoi scegliere una modalità di gioco in base al livello che hai",
         "Devi avere un livello minimo 5 per scegliere questa modalità!",
         "Devi avere un livello minimo 10 per scegliere questa modalità!"},
        {8, "emplois consécutifs", "Choisissez le vaisseau avec lequel vous voulez jouer:", "des biens", "jouer",
         "Vous pouvez choisir un mode de jeu en fonction du niveau que vous avez",
         "Vous devez avoir un niveau minimum 5 pour choisir ce mode!",
         "Vous devez avoir un niveau minimum 10 pour choisir ce mode!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Hub t;
        // Level 1 keeps both tanker and cruise locked, so the two refusal messages can be read in
        // turn. The 0.6 s waits between the presses below let the shared debounce expire; without
        // them the next handler would be ignored and the old hint would remain.
        t.start(1, c.language);
        const bool localised = *c.qinfo != '\0';
        EXPECT_EQ(t.qinfo.text, localised ? c.qinfo : "scene quest");
        EXPECT_EQ(t.pleaselect.text, localised ? c.pleaselect : "scene select");
        EXPECT_EQ(t.cargotext.text, localised ? c.cargoName : "cargo");
        EXPECT_EQ(t.text(t.play2), localised ? c.playWord : "play");
        EXPECT_EQ(t.text(t.play4), localised ? c.playWord : "play");
        EXPECT_EQ(t.hint(), localised ? c.hint : "scene hint");
        if (localised) {
            // The table holds no expected heading, so this checks only that the scene's text was
            // replaced.
            EXPECT_NE(t.modetext.text, "scene heading");
        }

        t.menu->PlayOil();
        EXPECT_EQ(t.hint(), c.tankerRefused);
        t.world.run(0.6);
        t.menu->PlayCruise();
        EXPECT_EQ(t.hint(), c.cruiseRefused);
        t.world.run(0.6);
        t.menu->StartMenu();
        EXPECT_EQ(t.hint(), c.hint);
    }
}

// With an unknown language the menu keeps whatever text is there, unlike questProgressText, which
// falls back to English. The refusal itself does not depend on finding a message: the wrong sound
// still plays.
TEST_F(ModeMenuTest, ALanguageOutsideTheTableLeavesEveryText) {
    start(1, 9);
    EXPECT_EQ(qinfo.text, "scene quest");
    menu->PlayOil();
    EXPECT_EQ(hint(), "scene hint");
    EXPECT_EQ(played("wrong"), 1);
    world.run(0.6);
    menu->StartMenu();
    EXPECT_EQ(hint(), "scene hint");
}

}  // namespace
