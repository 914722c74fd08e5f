/*
 * Presses the buttons of the settings component on a simulated title scene and reads back the
 * stored keys, the lit indicators, the texts and sprites, and the recorded clicks, screen and
 * quality changes. Panel binds the component's fields without running a frame, so a test can store
 * values first and then call start. The control, graphics, resolution and units rows share one
 * table, which lets the same tests drive all four. A language change works in two steps: the arrow
 * stores the number and sets the title sprites at once, while the texts and flag follow at a later
 * half-second tick. Tests on texts must therefore run the world past a tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/keys.h"
#include "frontend/SettingsControl.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;

// The title scene's settings panel with every field bound.
struct Panel : testrig::Rig {
    // These references are initialised in declaration order from the inherited world, so root must
    // precede its components and its child.
    Object& root = world.createObject("settings");
    AudioSource& source = root.add<AudioSource>();
    SettingsControl& sc = root.add<SettingsControl>();
    Object& panelObj = root.addChild("psettings");
    std::vector<Text*> labels;  // t1..t7, o1..o6, soundstext, loadingtext, then the tip line

    // The new object starts active, so a test that wants to see an indicator lit by the component
    // has to check that the others went dark.
    Object* make(const char* name) { return &panelObj.addChild(name); }
    // Gives the label a text starting with "scene ", which marks it as not yet translated; the
    // refresh tests look for that prefix.
    Text* label(const char* name) {
        Text* t = &panelObj.addChild(name).add<Text>();
        t->text = std::string("scene ") + name;
        labels.push_back(t);
        return t;
    }

    // Leaves the world unstarted on purpose of order: keys set between construction and start()
    // are in the store when the component first runs.
    Panel() {
        sc.panel = &panelObj;
        // The open and closed states are tested with this animator present; one test below swaps
        // in a panel that lacks it.
        panelObj.add<Animator>();
        sc.soundon = make("soundon");
        sc.soundoff = make("soundoff");
        sc.classic = make("classic");
        sc.rudder = make("rudder");
        sc.tilt = make("tilt");
        sc.medium = make("medium");
        sc.high = make("high");
        sc.low = make("low");
        sc.mediumm = make("mediumm");
        sc.highh = make("highh");
        sc.loww = make("loww");
        sc.knots = make("knots");
        sc.kmh = make("kmh");
        sc.mph = make("mph");
        sc.engleza = make("engleza");
        sc.spaniola = make("spaniola");
        sc.germana = make("germana");
        sc.romana = make("romana");
        sc.rusa = make("rusa");
        sc.chineza = make("chineza");
        sc.italiana = make("italiana");
        sc.franceza = make("franceza");
        for (Object** b : {&sc.playbtn, &sc.newgame, &sc.newgame1, &sc.continuebutton}) {
            *b = &world.createObject("button");
            (*b)->add<Image>();
        }
        sc.flag = &world.createObject("flag");
        // Belongs to no language, so its name still showing means that no refresh has set the
        // flag.
        sc.flag->add<Renderer>().setMaterial(world.resources.addMaterial("scene flag"));
        // Creates the materials through the fields' addresses; this has to happen before the
        // naming loop below, which dereferences them.
        for (auto* m : {&sc.english, &sc.spain, &sc.deutsch, &sc.rom, &sc.russian, &sc.chinese, &sc.italian,
                        &sc.francaise})
            *m = std::make_shared<Material>();
        // Must list the names in the same order as the loop below. That loop copies the shared
        // pointers, but a copy points at the same material, so the names reach the component's
        // fields.
        const char* names[] = {"english", "spain", "deutsch", "rom", "russian", "chinese", "italian", "francaise"};
        int i = 0;
        for (const auto& m : {sc.english, sc.spain, sc.deutsch, sc.rom, sc.russian, sc.chinese, sc.italian,
                              sc.francaise})
            m->name = names[i++];
        sc.t1 = label("t1");
        sc.t2 = label("t2");
        sc.t3 = label("t3");
        sc.t4 = label("t4");
        sc.t5 = label("t5");
        sc.t6 = label("t6");
        sc.t7 = label("t7");
        sc.o1 = label("o1");
        sc.o2 = label("o2");
        sc.o3 = label("o3");
        sc.o4 = label("o4");
        sc.o5 = label("o5");
        sc.o6 = label("o6");
        sc.soundstext = label("soundstext");
        sc.loadingtext = label("loadingtext");
        sc.loading = &panelObj.addChild("loading");
        // The tip line sits on the loading object itself and goes last in labels. It gets no scene
        // text here; the refresh test compares it with the tip it scripted.
        labels.push_back(&sc.loading->add<Text>());
        // The clip's name is what clicks() finds in the source's history as "oneshot click".
        sc.click = testrig::clip("click");
        // Every lettered sprite exists in the resources.
        testrig::addTitleSprites(world.resources);
    }

    // Counts from the creation of the panel, so a test that presses several times expects a
    // running total.
    int clicks() const { return int(testrig::count(source, "oneshot click")); }
    std::string sprite(Object* b) const { return testrig::spritePath(*b, "<none>"); }
    // The names of a row's indicators that are shown.
    static std::vector<std::string> shown(std::initializer_list<Object*> row) {
        // Keeps the order of the row, so the result can be compared with a plain list of names.
        std::vector<std::string> out;
        for (Object* o : row)
            if (o->activeSelf()) out.push_back(o->name());
        return out;
    }
    // Runs a single frame, far short of the first text tick at half a second.
    void start() { world.frame(kFrame); }
};

// ---- The three-way rows ----

struct Row {
    // Also the key by which the quality and resolution test finds its row.
    const char* name;
    keys::IntKey key;
    void (SettingsControl::*left)();
    void (SettingsControl::*right)();
    // A function and not a list of pointers, because the indicator objects belong to one panel and
    // a new panel is made for each case. Position i in the returned list is the indicator for
    // stored value i.
    std::function<std::vector<Object*>(SettingsControl&)> indicators;
};

// Returns the same static table on each call. That matters to the lookup below, which takes
// begin() and end() from two separate calls and needs them to refer to one container.
const std::vector<Row>& rows() {
    // The order of the indicators defines the meaning of the stored numbers: for graphics 0 is
    // medium, 1 is high and 2 is low, and resolution follows the same order.
    static const std::vector<Row> r{
        {"controls", keys::controltype, &SettingsControl::LeftControl, &SettingsControl::RightControl,
         [](SettingsControl& s) { return std::vector<Object*>{s.classic, s.rudder, s.tilt}; }},
        {"graphics", keys::graphictype, &SettingsControl::LeftGraphic, &SettingsControl::RightGraphic,
         [](SettingsControl& s) { return std::vector<Object*>{s.medium, s.high, s.low}; }},
        {"resolution", keys::resolutiontype, &SettingsControl::LeftResolution, &SettingsControl::RightResolution,
         [](SettingsControl& s) { return std::vector<Object*>{s.mediumm, s.highh, s.loww}; }},
        {"units", keys::unitstype, &SettingsControl::LeftUnits, &SettingsControl::RightUnits,
         [](SettingsControl& s) { return std::vector<Object*>{s.knots, s.kmh, s.mph}; }},
    };
    return r;
}

TEST(SettingsControlRows, EachArrowWrapsAroundStoresAndShowsExactlyTheNewIndicator) {
    struct Case {
        int from;
        bool right;
        int to;
    };
    // All six moves on a ring of three: left takes one off and right adds one, so 0 going left
    // lands on 2 and 2 going right lands on 0.
    const Case cases[] = {{0, false, 2}, {2, false, 1}, {1, false, 0}, {0, true, 1}, {1, true, 2}, {2, true, 0}};
    for (const Row& row : rows())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.name) + " from " + std::to_string(c.from) + (c.right ? " right" : " left"));
            // A new panel per case, so the click count starts at zero and no indicator carries
            // over.
            Panel p;
            p.start();
            // Stored after the start, which shows that an arrow reads the key when pressed and not
            // a value kept from the start.
            p.set(row.key, c.from);
            auto ind = row.indicators(p.sc);
            // With all three lit, the press has to switch two of them off as well as keep the
            // right one on.
            for (Object* o : ind) o->setActive(true);  // scene defaults all lit
            (p.sc.*(c.right ? row.right : row.left))();
            EXPECT_EQ(p.get(row.key), c.to);
            EXPECT_EQ(p.clicks(), 1);
            // Walks the row and expects exactly position c.to to be lit; from 2 going left that is
            // index 1.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(ind[size_t(i)]->activeSelf(), i == c.to) << ind[size_t(i)]->name();
        }
}

TEST(SettingsControlRows, ArrowsApplyQualityLevelAndResolutionAtOnce) {
    struct Case {
        const char* row;
        int from;
        bool right;
        // The level is not the stored number: medium is stored as 0 but is level 1, high is 1 and
        // level 2, low is 2 and level 0. From 1 going right, the key becomes 2 and the level 0.
        int level;   // quality level set, -1 none
        int width;   // screen width set, 0 none
        int height;
    };
    // Stored resolutions 0, 1 and 2 give 960x540, 1280x720 and 800x480. The controls and units
    // rows stand here to show that they touch neither screen nor quality.
    const Case cases[] = {
        {"graphics", 1, false, 1, 0, 0},     // high -> medium
        {"graphics", 1, true, 0, 0, 0},      // high -> low
        {"graphics", 2, true, 1, 0, 0},      // low -> medium
        {"graphics", 0, false, 0, 0, 0},     // medium -> low
        {"graphics", 0, true, 2, 0, 0},      // medium -> high
        {"resolution", 2, true, -1, 960, 540},
        {"resolution", 2, false, -1, 1280, 720},
        {"resolution", 0, false, -1, 800, 480},
        {"resolution", 0, true, -1, 1280, 720},
        {"controls", 0, true, -1, 0, 0},
        {"units", 2, true, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.from) + (c.right ? " right" : " left"));
        // Wraps the wanted name in std::string so that the text is compared and not the two
        // pointers. The result is dereferenced unchecked, so a case must use a name that is in the
        // table.
        const Row& row = *std::find_if(rows().begin(), rows().end(), [&](const Row& r) { return r.name == std::string(c.row); });
        Panel p;
        p.start();
        // A size that no row sets, and windowed, so that both a changed size and the switch to
        // full screen can be seen.
        p.world.screen.setResolution(1, 1, false);
        p.set(row.key, c.from);
        // Counted after the start, so calls recorded up to then do not matter and only those of
        // the press are judged.
        const size_t before = p.world.quality.calls().size();
        (p.sc.*(c.right ? row.right : row.left))();
        const auto& calls = p.world.quality.calls();
        // A level of 0 is a real expectation here, for low graphics; only -1 stands for no call.
        if (c.level >= 0) {
            // The arrows set the level alone, with its expensive changes.
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_EQ(calls.back(), "level " + std::to_string(c.level) + " expensive");
        } else {
            EXPECT_EQ(calls.size(), before);
        }
        if (c.width) {
            EXPECT_EQ(p.world.screen.width, c.width);
            EXPECT_EQ(p.world.screen.height, c.height);
            EXPECT_TRUE(p.world.screen.fullScreen);
        } else {
            // Still the marker width set above, so the press left the screen alone.
            EXPECT_EQ(p.world.screen.width, 1);
        }
    }
}

// An arrow pressed on a number outside 0 to 2 must not wrap it back into range or repair the row:
// the key, screen, quality and indicators stay, and only the click is heard.
TEST(SettingsControlRows, AStoredValueOutsideTheRowOnlyClicks) {
    for (const Row& row : rows())
        for (int bad : {3, 7, -1})
            for (bool right : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(bad));
                Panel p;
                p.start();
                p.set(row.key, bad);
                auto ind = row.indicators(p.sc);
                // Leaves the row lit, dark, lit. No valid value shows two indicators, so a press
                // that redrew the row for 0, 1 or 2 would break this pattern.
                ind[1]->setActive(false);
                // A copy, not a reference, so it still holds the state from before the press.
                const auto screen = p.world.screen;
                const size_t before = p.world.quality.calls().size();
                (p.sc.*(right ? row.right : row.left))();
                EXPECT_EQ(p.get(row.key), bad);
                EXPECT_EQ(p.clicks(), 1);
                EXPECT_EQ(p.world.quality.calls().size(), before);
                EXPECT_EQ(p.world.screen.width, screen.width);
                EXPECT_TRUE(ind[0]->activeSelf());
                EXPECT_FALSE(ind[1]->activeSelf());
                EXPECT_TRUE(ind[2]->activeSelf());
            }
}

// ---- The sound row (the button names say what the button shows, not what it does) ----

TEST(SettingsControlSound, SoundOffTurnsSoundOnWithAClickSoundOnMutesSilently) {
    Panel p;
    p.start();
    // The stored value runs against intuition: 1 is muted and 0 is sound on. The test begins
    // muted, with the volume at 0 to match.
    p.set(keys::sounds, 1);
    p.world.audio.volume = 0;
    p.sc.SoundOff();
    // Pressing SoundOff stores 0, brings the volume to full and swaps the buttons, so soundon is
    // now the one on show.
    EXPECT_EQ(p.get(keys::sounds), 0);
    EXPECT_EQ(p.world.audio.volume, 1.0f);
    EXPECT_TRUE(p.sc.soundon->activeSelf());
    EXPECT_FALSE(p.sc.soundoff->activeSelf());
    EXPECT_EQ(p.clicks(), 1);

    // The opposite press, from the state just reached: the key goes back to 1 and the volume to 0.
    p.sc.SoundOn();
    EXPECT_EQ(p.get(keys::sounds), 1);
    EXPECT_EQ(p.world.audio.volume, 0.0f);
    EXPECT_FALSE(p.sc.soundon->activeSelf());
    EXPECT_TRUE(p.sc.soundoff->activeSelf());
    EXPECT_EQ(p.clicks(), 1);  // no click when muting
}

// ---- The language row ----

TEST(SettingsControlLanguage, ArrowsWrapAndSetTheTitleSpritesAtOnce) {
    struct Case {
        int from;
        bool right;
        int to;
        const char* play;
        const char* newGame;
        const char* cont;
    };
    // Covers the wrap at both ends, 8 to 1 and 1 to 8, and one ordinary step in each direction.
    const Case cases[] = {
        {8, true, 1, "Images/Buttons/play/play", "Images/Buttons/NewGame/newgame", "Images/Buttons/Continue/continue"},
        {1, false, 8, "Images/Buttons/play/playfranch", "Images/Buttons/NewGame/ngfrench",
         "Images/Buttons/Continue/continuefranceza"},
        {2, true, 3, "Images/Buttons/play/playdeutsch", "Images/Buttons/NewGame/ngdeutsch",
         "Images/Buttons/Continue/continuegermana"},
        {6, false, 5, "Images/Buttons/play/playru", "Images/Buttons/NewGame/ngrusa",
         "Images/Buttons/Continue/continuerussian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        Panel p;
        // No separate start() here: the first frame falls within the run below, with the language
        // already stored.
        p.set(keys::language, c.from);
        p.world.run(1.0);  // texts refreshed once: up to date
        // The value 1 marks the texts as up to date. It has to be 1 before the press, or the 0
        // expected afterwards would prove nothing.
        ASSERT_EQ(p.sc.actualizat, 1);
        // In language order, matching the name list at the end of the loop.
        auto ind = std::initializer_list<Object*>{p.sc.engleza, p.sc.spaniola, p.sc.germana, p.sc.romana,
                                                  p.sc.rusa, p.sc.chineza, p.sc.italiana, p.sc.franceza};
        c.right ? p.sc.RightLanguage() : p.sc.LeftLanguage();
        EXPECT_EQ(p.get(keys::language), c.to);
        EXPECT_EQ(p.clicks(), 1);
        // The press only marks the texts as due; no time has passed since, so no tick could have
        // refreshed them.
        EXPECT_EQ(p.sc.actualizat, 0);
        EXPECT_EQ(p.sprite(p.sc.playbtn), c.play);
        EXPECT_EQ(p.sprite(p.sc.newgame), c.newGame);
        EXPECT_EQ(p.sprite(p.sc.newgame1), c.newGame);
        EXPECT_EQ(p.sprite(p.sc.continuebutton), c.cont);
        const auto lit = Panel::shown(ind);
        // Guards the lit[0] below against an empty list, and also fails if an old indicator stayed
        // on.
        ASSERT_EQ(lit.size(), 1u);
        // Languages count from 1 and the list from 0, so French, number 8, is entry 7.
        EXPECT_EQ(lit[0], std::vector<std::string>({"engleza", "spaniola", "germana", "romana", "rusa", "chineza",
                                                    "italiana", "franceza"})[size_t(c.to - 1)]);
    }
}

TEST(SettingsControlLanguage, WithNoLanguageChosenTheArrowsOnlyClickAndTheTextsStay) {
    // One number below the range and one above it, since the refresh treats the two differently.
    for (int stored : {0, 9}) {
        SCOPED_TRACE(stored);
        Panel p;
        p.set(keys::language, stored);
        p.start();
        // Long enough for a tick to pass, so the value of actualizat below is the outcome of a
        // refresh attempt.
        p.world.run(1.0);
        // A number above 8 counts as refreshed though it sets nothing; 0 keeps the refresh due.
        EXPECT_EQ(p.sc.actualizat, stored == 9 ? 1 : 0);
        p.sc.RightLanguage();
        p.sc.LeftLanguage();
        EXPECT_EQ(p.get(keys::language), stored);
        EXPECT_EQ(p.clicks(), 2);
        // For 9 this is a change from 1 to 0: an arrow marks the refresh as due even when it
        // cannot move the language.
        EXPECT_EQ(p.sc.actualizat, 0);
        EXPECT_EQ(p.sprite(p.sc.playbtn), "<none>");
        // Several more ticks pass with the refresh due, yet the scene's texts and flag stay
        // because neither number has texts of its own.
        p.world.run(2.0);
        EXPECT_EQ(p.sc.t1->text, "scene t1");
        EXPECT_EQ(p.sc.o1->text, "scene o1");
        EXPECT_EQ(p.sc.flag->get<Renderer>()->sharedMaterials[0]->name, "scene flag");
    }
}

// ---- The text refresh ----

struct LanguageTexts {
    // Exact texts for a sample of the labels; the remaining ones are only checked for having been
    // replaced.
    int language;
    const char* flag;
    const char* t2;
    const char* t7;
    const char* o4;
    const char* soundstext;
    const char* loadingtext;
    // The number fed to the random source, which selects tipText among that language's tips. The
    // cases use values from 1 to 4.
    int tip;
    const char* tipText;
};

TEST(SettingsControlTexts, EveryLanguageSetsItsTextsAtTheFirstTick) {
    const LanguageTexts cases[] = {
        {1, "english", "Information",
         "If you accept to start a new game, all your progress will be lost.\n\nAre you sure you want to start a new game? ",
         "Resolution", "Sounds", "loading...", 3, "make consecutive jobs & complete quests to win prizes!"},
        {2, "spain", "información",
         "Si comienzas un juego nuevo, todo tu progreso se perderá.\n\nEstás seguro de que quieres comenzar un nuevo juego?",
         "Resolución", "Sonidos", "cargando...", 1,
         "¡Mejora los barcos con salón de baile y cine para atraer a más personas a bordo!"},
        {3, "deutsch", "Informationen",
         "Wenn Sie ein neues Spiel starten, gehen alle Ihre Fortschritte verloren.\n\nBist du sicher, dass du ein neues "
         "Spiel starten willst ? ",
         "AuflÖsung", "Geräusche", "spiel lädt...", 2, "Kaufen Sie alle Unternehmen für weitere Vorteile!"},
        {4, "rom", "Informatii",
         "Daca incepi un joc nou tot progresul de pana acum va fi pierdut.\n\nEsti sigur ca doresti sa incepi din nou?",
         "REZOLUTIE", "SUNET", "se incarca...", 4,
         "Cumpara barci si angajeaza capitani, iar ei vor face bani pentru tine!"},
        {5, "russian", "информация",
         "если вы начнете новую игру, все ваши успехи будут потеряны.\n\nВы уверены, что хотите начать новую игру?",
         "резолюция", "звуки", "Загрузка игры...", 2, "купите все предприятия, чтобы получить больше преимуществ!"},
        {6, "chinese", "名称符号", "如果您开始一个新游戏，您的所有进度将丢失。\n\n您确定要开始新游戏吗？", "解析度",
         "声音", "游戏载入中...", 4, "购买更多船只并雇用船长为您赚钱！"},
        {7, "italian", "Information",
         "Se inizi una nuova partita, tutti i progressi finora persi. \n\nSei sicuro di voler ricominciare?",
         "Risoluzione", "Suoni", "caricamento in corso...", 3,
         "effettua trasporti consecutivi e completa missioni per vincere premi!"},
        {8, "francaise", "Information",
         "Si vous démarrez une nouvelle partie, toute la progression jusqu'à présent sera perdue. \n\nVoulez-vous "
         "vraiment recommencer?",
         "Résolution", "Des Sons", "chargement...", 2, "achetez toutes les entreprises pour plus d'avantages! "},
    };
    for (const LanguageTexts& c : cases) {
        SCOPED_TRACE(c.language);
        Panel p;
        p.set(keys::language, c.language);
        // Scripted before any time runs, so the tip picked at the first tick is known in advance.
        p.world.random.scriptInts({c.tip});
        p.start();
        // With the one frame from start() this comes to a little over 0.4 s, just short of the
        // tick; the 0.2 s added below carries it past 0.5 s.
        p.world.run(0.4);
        EXPECT_EQ(p.sc.t7->text, "scene t7");  // not before the first tick at 0.5 s
        p.world.run(0.2);
        EXPECT_EQ(p.sc.actualizat, 1);
        EXPECT_EQ(p.sc.flag->get<Renderer>()->sharedMaterials[0]->name, c.flag);
        EXPECT_EQ(p.sc.t2->text, c.t2);
        EXPECT_EQ(p.sc.t7->text, c.t7);
        EXPECT_EQ(p.sc.o4->text, c.o4);
        EXPECT_EQ(p.sc.soundstext->text, c.soundstext);
        EXPECT_EQ(p.sc.loadingtext->text, c.loadingtext);
        EXPECT_EQ(p.sc.loading->get<Text>()->text, c.tipText);
        // With a start position of 0, rfind can match only at the very beginning, so npos means
        // that the scene prefix is gone. This catches a label that a language forgot.
        for (Text* t : p.labels) EXPECT_EQ(t->text.rfind("scene ", 0), std::string::npos) << "left unset";
    }
}

TEST(SettingsControlTexts, ALanguageArrowRefreshesTheTextsAtTheNextTickOnly) {
    Panel p;
    p.set(keys::language, 1);
    p.start();
    p.world.run(0.6);
    // Confirms that the English texts are in place first, so the check right after the arrow shows
    // them still standing and not merely unset.
    ASSERT_EQ(p.sc.o1->text, "Settings");
    p.sc.RightLanguage();  // Spanish
    EXPECT_EQ(p.sc.o1->text, "Settings");
    // Half a second is the length of one tick, enough for the pending refresh to run.
    p.world.run(0.5);
    EXPECT_EQ(p.sc.o1->text, "Ajustes");
    EXPECT_EQ(p.sc.flag->get<Renderer>()->sharedMaterials[0]->name, "spain");
    p.sc.LeftLanguage();
    // Two presses within one tick go from 2 to 1 and then wrap to 8; the texts follow the number
    // stored when the tick comes, so the step through English leaves no trace.
    p.sc.LeftLanguage();  // English, then French
    p.world.run(0.5);
    EXPECT_EQ(p.sc.o1->text, "Réglages");
    EXPECT_EQ(p.sc.o2->text, "Contrôles");
}

// The refresh reads the key only while it is due. With no language stored it remains due, so a
// later choice is found at the next tick; once it has succeeded, a plain write to the key goes
// unnoticed until something marks it due again.
TEST(SettingsControlTexts, ALanguageChosenLaterIsPickedUpOnlyWhileARefreshIsDue) {
    Panel p;
    p.start();
    p.world.run(2.0);  // no language yet: scene texts, refresh still due
    EXPECT_EQ(p.sc.o6->text, "scene o6");
    EXPECT_EQ(p.sc.actualizat, 0);
    p.set(keys::language, 4);  // the first-run language panel writes it
    p.world.run(0.5);
    EXPECT_EQ(p.sc.o6->text, "LIMBA");
    p.set(keys::language, 2);  // written behind the panel's back: no refresh is due
    // Time for several ticks, so the old Romanian text is not just a matter of waiting.
    p.world.run(2.0);
    EXPECT_EQ(p.sc.o6->text, "LIMBA");
}

// ---- ShowPanel ----

TEST(SettingsControlShowPanel, ShowsExactlyTheStoredIndicatorInEachRow) {
    Panel p;
    p.start();
    // The keys are written after the start and no frame follows, so ShowPanel itself has to read
    // them and set the rows.
    p.set(keys::controltype, 2);
    p.set(keys::graphictype, 0);
    p.set(keys::resolutiontype, 1);
    p.set(keys::unitstype, 7);  // outside the row: nothing of it is shown
    p.set(keys::language, 5);
    p.set(keys::sounds, 1);
    auto& s = p.sc;
    // With everything lit beforehand, a row passes only if the other indicators are switched off.
    for (Object* o : {s.classic, s.rudder, s.tilt, s.medium, s.high, s.low, s.mediumm, s.highh, s.loww, s.knots, s.kmh,
                      s.mph, s.engleza, s.spaniola, s.germana, s.romana, s.rusa, s.chineza, s.italiana, s.franceza})
        o->setActive(true);  // the scene's defaults, all lit
    s.ShowPanel();
    EXPECT_EQ(Panel::shown({s.classic, s.rudder, s.tilt}), std::vector<std::string>{"tilt"});
    EXPECT_EQ(Panel::shown({s.medium, s.high, s.low}), std::vector<std::string>{"medium"});
    EXPECT_EQ(Panel::shown({s.mediumm, s.highh, s.loww}), std::vector<std::string>{"highh"});
    // An empty list: a value outside the row darkens all three, unlike an arrow press on such a
    // value, which leaves the row as it was.
    EXPECT_EQ(Panel::shown({s.knots, s.kmh, s.mph}), std::vector<std::string>{});
    EXPECT_EQ(Panel::shown({s.engleza, s.spaniola, s.germana, s.romana, s.rusa, s.chineza, s.italiana, s.franceza}),
              std::vector<std::string>{"rusa"});
    // A stored 1 means muted, so soundoff is the button on show.
    EXPECT_EQ(Panel::shown({s.soundon, s.soundoff}), std::vector<std::string>{"soundoff"});
    EXPECT_TRUE(isOpen(s.panel));
}

TEST(SettingsControlShowPanel, TheSoundButtonsFollowSoundsAndAnOddValueLeavesThem) {
    struct Case {
        int sounds;
        bool onShown, offShown;
    };
    // For 5 both stay lit, because both objects start active and ShowPanel changes them only for 0
    // and 1. This differs from the units row above, where an unknown value hides everything.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{5, true, true}}) {
        SCOPED_TRACE(c.sounds);
        Panel p;
        p.start();
        p.set(keys::sounds, c.sounds);
        p.sc.ShowPanel();
        EXPECT_EQ(p.sc.soundon->activeSelf(), c.onShown);
        EXPECT_EQ(p.sc.soundoff->activeSelf(), c.offShown);
    }
}

TEST(SettingsControlShowPanel, ASecondPressWithinOnePointFiveSecondsDoesNothing) {
    Panel p;
    p.start();
    p.sc.ShowPanel();
    EXPECT_TRUE(isOpen(p.sc.panel));
    EXPECT_EQ(p.clicks(), 1);
    // Still inside the 1.5 s wait, so the second press is dropped whole and the panel stays open.
    p.world.run(1.4);
    p.sc.ShowPanel();
    EXPECT_TRUE(isOpen(p.sc.panel));
    EXPECT_EQ(p.clicks(), 1);  // not even the click
    p.sc.RightUnits();         // the arrows are never absorbed
    EXPECT_EQ(p.clicks(), 2);
    // Brings the time since the first press to about 1.6 s, just past the wait. The press dropped
    // at 1.4 s did not restart it, or the next one would be dropped as well.
    p.world.run(0.2);
    p.sc.ShowPanel();  // the same button closes the panel
    EXPECT_FALSE(isOpen(p.sc.panel));
    EXPECT_EQ(p.clicks(), 3);
}

TEST(SettingsControlShowPanel, APanelWithoutAnAnimatorIsSkipped) {
    Panel p;
    Object& bare = p.world.createObject("bare");
    // Replaces the bound panel before the start, so the component meets only the object without an
    // animator.
    p.sc.panel = &bare;
    p.start();
    p.set(keys::graphictype, 2);
    p.sc.ShowPanel();
    // The indicators are still set from the stored 2, so the lack of an animator stops the opening
    // but not the rest of ShowPanel.
    EXPECT_TRUE(p.sc.low->activeSelf());
    EXPECT_FALSE(p.sc.high->activeSelf());
}

// ---- Leaving the title ----

TEST(SettingsControlLeaving, OnceTheTitleIsLeavingNoSettingsButtonActs) {
    using M = void (SettingsControl::*)();
    // Pairs each method with its name for the trace, so a failure tells which button acted.
    const std::pair<const char*, M> buttons[] = {
        {"ShowPanel", &SettingsControl::ShowPanel},         {"SoundOff", &SettingsControl::SoundOff},
        {"SoundOn", &SettingsControl::SoundOn},             {"LeftControl", &SettingsControl::LeftControl},
        {"RightControl", &SettingsControl::RightControl},   {"LeftGraphic", &SettingsControl::LeftGraphic},
        {"RightGraphic", &SettingsControl::RightGraphic},   {"LeftResolution", &SettingsControl::LeftResolution},
        {"RightResolution", &SettingsControl::RightResolution}, {"LeftUnits", &SettingsControl::LeftUnits},
        {"RightUnits", &SettingsControl::RightUnits},       {"LeftLanguage", &SettingsControl::LeftLanguage},
        {"RightLanguage", &SettingsControl::RightLanguage},
    };
    for (auto& [name, method] : buttons) {
        SCOPED_TRACE(name);
        Panel p;
        // A real language, refreshed during the 0.6 s run below, so actualizat is 1 beforehand and
        // an arrow that still acted would show by setting it to 0.
        p.set(keys::language, 3);
        p.set(keys::sounds, 1);
        // Halfway on purpose of contrast: SoundOff would make it 1 and SoundOn 0, so either one
        // acting would show. For SoundOn this matters most, since it makes no click and would
        // store the 1 that is already there.
        p.world.audio.volume = 0.5f;
        p.start();
        p.world.run(0.6);
        // Set only after the start and the first refresh, so the component is in its normal
        // working state when the flag goes up.
        p.sc.leaving = true;
        const size_t qualityCalls = p.world.quality.calls().size();
        (p.sc.*method)();
        EXPECT_EQ(p.clicks(), 0);
        EXPECT_FALSE(isOpen(p.sc.panel));
        EXPECT_EQ(p.sc.apasat, 0);
        EXPECT_EQ(p.sc.actualizat, 1);
        EXPECT_EQ(p.world.audio.volume, 0.5f);
        EXPECT_EQ(p.world.quality.calls().size(), qualityCalls);
        EXPECT_EQ(p.world.screen.width, 1280);
        // These keys were not set in this test and read 0. An arrow that still worked would move
        // its row to 1 or 2, so a 0 in all four shows that none did.
        for (const Row& row : rows()) EXPECT_EQ(p.get(row.key), 0) << row.name;
        EXPECT_EQ(p.get(keys::language), 3);
        EXPECT_EQ(p.get(keys::sounds), 1);
        // The title sprites are set by a language arrow and not by the text refresh, so the button
        // is still without one even though language 3 is stored.
        EXPECT_EQ(p.sprite(p.sc.playbtn), "<none>");
    }
}

}  // namespace
