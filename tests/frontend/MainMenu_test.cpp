/*
 * Runs the title menu, the loading panel's texts and the developer shortcut inside a simulated
 * world, and checks what they leave behind. TitleRig and PanelRig build the scene objects and wire
 * them to the component under test; a test then writes saved keys, runs a frame so the component
 * starts, presses buttons and advances time. Results are read back from object visibility,
 * sprites, texts, the audio history, the scene list and the store. Saved keys have to be in place
 * before the first frame, because that frame is where the components act on them.
 */
#include "frontend/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "common/keys.h"
#include "frontend/Hack.h"
#include "frontend/LoadingPanel.h"
#include "frontend/languageSprites.h"
#include "frontend/loadingScreen.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::animated;
using testrig::count;
using testrig::hidden;

// The title's objects as the scene has them, bound to a MainMenu; "MainMenu2" is a marker scene
// unless the hub is left out (a load that never finishes).
struct TitleRig {
    // The world has to stay the first member: members are initialised in declaration order, and
    // the references below are bound to objects this world creates.
    World world;
    Object& canvas = world.createObject("Canvas");
    AudioSource& source = canvas.add<AudioSource>();
    MainMenu& menu = canvas.add<MainMenu>();
    Object& sursaveche = world.createObject("sursaveche");
    Object& psettings = animated(world, "psettings");
    Object& languagepanel = hidden(world, "languagepanel");
    Object& playbtn = world.createObject("playbtn");
    Object& continuebutton = world.createObject("continuebutton");
    Object& newgame = world.createObject("newgame");
    Object& newgame1 = hidden(world, "newgame1");
    Object& textinfo = hidden(world, "textinfo");
    Object& ngmenu = animated(world, "ngmenu");
    Object& ngmenuconfirm = hidden(world, "ngmenuconfirm");
    Object& loadingpanel = animated(world, "loadingpanel");
    Object& rudder = hidden(world, "rudder");
    // The position in this array is the panel number the tests compare, so index 3 stands for
    // "panel4".
    std::array<Object*, 5> panels{&hidden(world, "panel"), &hidden(world, "panel2"), &hidden(world, "panel3"),
                                  &hidden(world, "panel4"), &hidden(world, "panel5")};

    explicit TitleRig(bool withHub = true) {
        if (withHub) world.scenes.add(2, "MainMenu2", [](World& w) { w.createObject("hub"); });
        testrig::addTitleSprites(world.resources);
        sursaveche.add<AudioSource>();
        // Each button begins with a sprite named after itself under "scene/". A test can then tell
        // a button left alone ("scene/playbtn") from one whose sprite was replaced for a language
        // ("Images/Buttons/play/playru").
        for (Object* o : {&playbtn, &continuebutton, &newgame, &newgame1})
            o->add<Image>().sprite = world.resources.addSprite("scene/" + o->name());
        menu.psettings = &psettings;
        menu.languagepanel = &languagepanel;
        menu.playbtn = &playbtn;
        menu.continuebutton = &continuebutton;
        menu.newgame = &newgame;
        menu.newgame1 = &newgame1;
        menu.textinfo = &textinfo;
        menu.ngmenu = &ngmenu;
        menu.ngmenuconfirm = &ngmenuconfirm;
        menu.sursaveche = &sursaveche;
        menu.panel = panels[0];
        menu.panel2 = panels[1];
        menu.panel3 = panels[2];
        menu.panel4 = panels[3];
        menu.panel5 = panels[4];
        menu.loadingpanel = &loadingpanel;
        menu.rudder = &rudder;
        menu.click = testrig::shortClip("click");
    }
    // A single frame is enough for the menu to start, so keys it reads at the start must be set
    // before this call.
    void start() { world.frame(1.0 / 60); }
    std::string sprite(const Object& o) const { return testrig::spritePath(o, "-"); }
    int shownPanel() const { return testrig::shownIndex(panels); }
};

TEST(TitleMenu, TheButtonsFollowTheSavedGameAndTheLanguage) {
    struct Case {
        int newgame, language;
        bool continueShown, newgame1Shown, newgameShown, languagePanel;
        const char *play, *ng, *cont;  // sprites after the start
    };
    // The saved-game flag picks which buttons show, and the language picks the sprites and the
    // language panel. With flag 0 and language 5, newgame1 shows instead of continuebutton and
    // newgame, and the sprites are the Russian ones. Language 9 has no sprites, so the scene's
    // stay, yet the language panel is hidden, because it appears just for language 0.
    const Case cases[] = {
        {0, 0, false, true, false, true, "scene/playbtn", "scene/newgame", "scene/continuebutton"},
        {0, 5, false, true, false, false, "Images/Buttons/play/playru", "Images/Buttons/NewGame/ngrusa",
         "Images/Buttons/Continue/continuerussian"},
        {1, 5, true, false, true, false, "Images/Buttons/play/playru", "Images/Buttons/NewGame/ngrusa",
         "Images/Buttons/Continue/continuerussian"},
        {1, 0, true, false, true, true, "scene/playbtn", "scene/newgame", "scene/continuebutton"},
        {1, 9, true, false, true, false, "scene/playbtn", "scene/newgame", "scene/continuebutton"},
        {1, 1, true, false, true, false, "Images/Buttons/play/play", "Images/Buttons/NewGame/newgame",
         "Images/Buttons/Continue/continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("newgame " + std::to_string(c.newgame) + " language " + std::to_string(c.language));
        TitleRig t;
        keys::set(t.world.store, keys::newgame, c.newgame);
        keys::set(t.world.store, keys::language, c.language);
        t.world.crossPromo.initialize();  // the boot's
        t.start();
        EXPECT_EQ(t.continuebutton.activeSelf(), c.continueShown);
        EXPECT_EQ(t.newgame1.activeSelf(), c.newgame1Shown);
        EXPECT_EQ(t.newgame.activeSelf(), c.newgameShown);
        EXPECT_EQ(t.languagepanel.activeSelf(), c.languagePanel);
        EXPECT_EQ(t.sprite(t.playbtn), c.play);
        EXPECT_EQ(t.sprite(t.continuebutton), c.cont);
        // The two new-game buttons share one sprite once a language is applied, but start with
        // different scene sprites. A "scene/" entry in the table therefore means that each button
        // keeps its own.
        if (std::string(c.ng).starts_with("scene/")) {
            EXPECT_EQ(t.sprite(t.newgame), "scene/newgame");
            EXPECT_EQ(t.sprite(t.newgame1), "scene/newgame1");
        } else {
            EXPECT_EQ(t.sprite(t.newgame), c.ng);
            EXPECT_EQ(t.sprite(t.newgame1), c.ng);
        }
        EXPECT_EQ(t.world.crossPromo.popupsShown(), 1);
        // The menu's second source comes from sursaveche, not from the canvas that carries the
        // menu itself.
        EXPECT_EQ(t.menu.source2, t.sursaveche.get<AudioSource>());
    }
}

TEST(TitleMenu, ContinueShowsTheLoadingScreenThenTheRudderAndLoadsTheHubAfterOneSecond) {
    TitleRig t;
    keys::set(t.world.store, keys::newgame, 1);
    t.start();
    // Scripted after the start and just before Continue, so that the 3 is there for the draw that
    // picks the tip panel.
    t.world.random.scriptInts({3});
    t.menu.Continue();
    EXPECT_EQ(t.shownPanel(), 3);  // panel4
    EXPECT_TRUE(t.textinfo.activeSelf());
    EXPECT_TRUE(isOpen(&t.loadingpanel));
    EXPECT_EQ(count(t.source, "oneshot click"), 1u);
    EXPECT_FALSE(t.rudder.activeSelf());

    // Stops just short of the one-second mark: neither the rudder nor the hub load may come early.
    t.world.run(0.95);
    EXPECT_FALSE(t.rudder.activeSelf());
    EXPECT_FALSE(t.world.scenes.loadPending());
    t.world.runFrames(4);  // past 1 s, before the background load replaces the title
    EXPECT_TRUE(t.rudder.activeSelf());
    // Either state proves that the load was started. Accepting both keeps the test independent of
    // how many of these few frames the background load takes.
    EXPECT_TRUE(t.world.scenes.loadPending() || t.world.scenes.activeName() == "MainMenu2");
    t.world.run(0.1);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
}

TEST(TitleMenu, TheTipPanelFollowsTheDrawTwoPanelsTwiceAsOften) {
    // Seven draws are spread over five panels: 0 to 4 map to themselves, 5 goes back to index 2
    // and 6 to index 1. Indexes 1 and 2 thus come up for two draws out of seven, the others for
    // one.
    const int expected[7] = {0, 1, 2, 3, 4, 2, 1};
    for (int r = 0; r <= 6; ++r) {
        SCOPED_TRACE("r " + std::to_string(r));
        EXPECT_EQ(tipPanelFor(r), expected[r]);
        // A fresh rig per draw is needed because a menu that has accepted Continue ignores further
        // presses.
        TitleRig t;
        t.start();
        t.world.random.scriptInts({r});
        t.menu.Continue();
        EXPECT_EQ(t.shownPanel(), expected[r]);
    }
    // Draws just outside 0 to 6 give -1, which is no index into the panels.
    EXPECT_EQ(tipPanelFor(-1), -1);
    EXPECT_EQ(tipPanelFor(7), -1);
}

// Once a Continue is accepted the title is leaving: with a hub load that never completes, later
// presses start no second load, never close the loading screen and do not quit.
TEST(TitleMenu, OnceLeavingTheTitlesButtonsDoNothing) {
    TitleRig t(/*withHub=*/false);
    keys::set(t.world.store, keys::newgame, 1);
    t.start();
    t.menu.Continue();
    t.menu.Continue();  // within the debounce
    t.menu.QuitGame();
    EXPECT_FALSE(t.world.app.quitRequested());
    EXPECT_EQ(count(t.source, "oneshot click"), 1u);
    EXPECT_TRUE(t.menu.leaving());

    t.world.run(2.0);  // past the debounce, the load still not done
    // The remaining checks only mean something while the title is still up, so the test stops here
    // if a scene has become active.
    ASSERT_EQ(t.world.scenes.activeName(), "");
    // Drops what has been logged so far, so that the loop at the end sees only lines caused by the
    // presses below.
    t.world.log.take();
    t.menu.Continue();
    t.menu.CloseSettings();
    t.menu.NewGame();
    t.menu.QuitGame();
    // Longer than the one second between an accepted Continue and its load, so a second load would
    // have had time to show itself.
    t.world.run(1.5);
    EXPECT_TRUE(isOpen(&t.loadingpanel));
    EXPECT_FALSE(isOpen(&t.psettings));
    EXPECT_FALSE(isOpen(&t.ngmenu));
    EXPECT_FALSE(t.world.app.quitRequested());
    EXPECT_EQ(count(t.source, "oneshot click"), 1u);
    // A second attempt to load the hub would be noticed by its scene name in the log, hence the
    // search in each line.
    for (auto& l : t.world.log.take()) EXPECT_EQ(l.text.find("MainMenu2"), std::string::npos) << l.text;
}

TEST(TitleMenu, CloseSettingsAndQuitShareOneDebounce) {
    TitleRig t;
    t.start();
    // Opened directly rather than through the menu, so that no click is played and the debounce
    // has not begun when CloseSettings is pressed.
    toggleOpen(&t.psettings);  // the settings panel is up
    t.menu.CloseSettings();
    EXPECT_FALSE(isOpen(&t.psettings));
    t.menu.QuitGame();  // absorbed by the debounce
    EXPECT_FALSE(t.world.app.quitRequested());
    // Opens the panel again behind the menu's back. The next CloseSettings falls within the
    // debounce, so the panel staying open shows that the press was ignored.
    toggleOpen(&t.psettings);
    t.menu.CloseSettings();
    EXPECT_TRUE(isOpen(&t.psettings));
    // Three presses but one click: a press absorbed by the debounce is silent as well.
    EXPECT_EQ(count(t.source, "oneshot click"), 1u);

    // By 1.55 s after the accepted press the debounce is over. The absorbed presses in between
    // happened at the same simulated moment, so this wait does not show whether they would extend
    // it.
    t.world.run(1.55);
    t.menu.QuitGame();
    EXPECT_TRUE(t.world.app.quitRequested());
    EXPECT_EQ(count(t.source, "oneshot click"), 2u);
}

// A LoadingPanel with the scene's own texts, started under a language with a scripted tip.
struct PanelRig {
    World world;
    Object& o = world.createObject("loadingpanel");
    LoadingPanel& panel = o.add<LoadingPanel>();
    Text& caption = world.createObject("loadingtext").add<Text>();
    Object& tipObject = world.createObject("loading");
    Text& tip = tipObject.add<Text>();
    // The order matters: the scene texts, the two links, the language and the scripted draw are
    // all set before the frame at the end, in which the panel chooses its texts. A rig is
    // therefore finished once constructed, and its texts can be compared at once.
    PanelRig(int language, int draw) {
        caption.text = "scene caption";
        tip.text = "scene tip";
        panel.loadingtext = &caption;
        panel.loading = &tipObject;
        keys::set(world.store, keys::language, language);
        world.random.scriptInts({draw});
        world.frame(1.0 / 60);
    }
};

TEST(LoadingPanelTexts, EachLanguageSetsItsCaptionAndTheDrawnTip) {
    struct Case {
        int language, draw;
        const char *caption, *tip;
    };
    // Draws run from 1 to 4 and select one of the language's tips. Language 1 with draw 3 gives
    // the tip about consecutive jobs, while languages 0 and 9 have no texts, so both the caption
    // and the tip keep what the scene had.
    const Case cases[] = {
        {1, 1, "loading...", "upgrade ships with ballroom, cinema to attract more people on board!"},
        {1, 3, "loading...", "make consecutive jobs & complete quests to win prizes!"},
        {2, 4, "cargando...", "¡Compra más barcos y contrata capitanes para ganar dinero!"},
        {3, 2, "spiel lädt...", "Kaufen Sie alle Unternehmen für weitere Vorteile!"},
        {4, 3, "se incarca...", "fa transporturi consecutive si activeaza quest-ul pentru a obtine bonusuri!"},
        {5, 2, "Загрузка игры...", "купите все предприятия, чтобы получить больше преимуществ!"},
        {6, 1, "游戏载入中...", "升级带有宴会厅，电影院的船只，以吸引更多人上船！"},
        {7, 4, "caricamento in corso...", "compra più barche e assumi capitani per fare soldi per te!"},
        {8, 2, "chargement...", "achetez toutes les entreprises pour plus d'avantages! "},
        {8, 4, "chargement...",
         "achetez plus de bateaux et embauchez des capitaines pour gagner de l'argent pour vous! "},
        {0, 1, "scene caption", "scene tip"},
        {9, 1, "scene caption", "scene tip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + " tip " + std::to_string(c.draw));
        PanelRig p(c.language, c.draw);
        EXPECT_EQ(p.caption.text, c.caption);
        EXPECT_EQ(p.tip.text, c.tip);
    }
}

TEST(LoadingPanelTexts, EveryLanguageHasACaptionAndFourTips) {
    for (int l = 1; l <= 8; ++l) {
        const LoadingTexts* t = loadingTexts(l);
        // A fatal check, because the pointer is dereferenced right below and a language without
        // texts yields null.
        ASSERT_NE(t, nullptr) << l;
        EXPECT_FALSE(t->caption.empty());
        for (auto tip : t->tips) EXPECT_FALSE(tip.empty()) << l;
    }
    // The valid languages are 1 to 8; the neighbours on both sides give null rather than a default
    // language.
    EXPECT_EQ(loadingTexts(0), nullptr);
    EXPECT_EQ(loadingTexts(9), nullptr);
}

TEST(DeveloperShortcut, TheFifthTouchAndEveryLaterOneWriteTheAdvancedState) {
    World world;
    Hack& hack = world.createObject("logo").add<Hack>();
    Store& s = world.store;
    keys::set(s, keys::level, 20);
    keys::set(s, keys::cash, 55);
    keys::set(s, keys::xp, 123);
    for (int touch = 1; touch <= 4; ++touch) {
        hack.Touch();
        EXPECT_EQ(keys::get(s, keys::level), 20) << "touch " << touch;
        EXPECT_EQ(keys::get(s, keys::cash), 55);
        // Looked up with find rather than get, so the test sees that the key does not exist at
        // all, not merely that it reads as a default.
        EXPECT_EQ(s.find("consecutive"), nullptr);
    }
    hack.Touch();
    EXPECT_EQ(keys::get(s, keys::consecutive), 10);
    EXPECT_EQ(keys::get(s, keys::level), 12);  // lowered from 20, as built
    EXPECT_EQ(keys::get(s, keys::cash), 100100100);
    EXPECT_EQ(keys::get(s, keys::coins), 100100100);
    // The experience points are not part of the advanced state and keep the value set above.
    EXPECT_EQ(keys::get(s, keys::xp), 123);

    // Spends the money again to show that the shortcut has no single use: the sixth touch writes
    // the same amount once more.
    keys::set(s, keys::cash, 5);
    hack.Touch();
    EXPECT_EQ(keys::get(s, keys::cash), 100100100);
}

}  // namespace
