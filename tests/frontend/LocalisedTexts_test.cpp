/*
 * Checks the components that write captions in the stored language into the labels of the title
 * scene, the hub and the sea scene. Labelled gives a component a world, stores the language and
 * binds labels filled with marker texts, so a label that was left alone can be told from one that
 * was set. Picker, Hub and Sea supply the field lists, and the latter two also run the first
 * frame. The hub and sea components set their texts when they start, whereas the port picker polls
 * every two seconds until it finds a language.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/keys.h"
#include "frontend/Languages.h"
#include "frontend/MenuRight.h"
#include "frontend/NGLanguageUpdate.h"
#include "frontend/UpdateButtonsMenu2.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

// Labels of one component, each on its own object named after its field and holding the scene's
// own text "scene <field>" until the component sets it.
template <class C>
struct Labelled {
    // The members are initialised in this order: the world, then the holder in it, then the
    // component on the holder. The component does not start until a frame runs, which leaves the
    // constructor body time to store the language and bind the labels.
    World world;
    Object& holder = world.createObject(std::string("holder"));
    C& component = holder.template add<C>();
    // Each name is paired with a pointer to member, so one list serves to bind the labels, to read
    // them and to name them in failures.
    std::vector<std::pair<std::string, Text* C::*>> fields;

    // No frame is run here: a derived type may have more to bind first, and the picker's tests
    // count time from zero.
    Labelled(int32_t language, std::vector<std::pair<std::string, Text* C::*>> f) : fields(std::move(f)) {
        keys::set(world.store, keys::language, language);
        for (auto& [name, member] : fields) {
            Object& o = world.createObject(name);
            Text& t = o.add<Text>();
            // The marker includes the field's name, so a label still holding its scene text is
            // recognised exactly.
            t.text = "scene " + name;
            component.*member = &t;
        }
    }
    // Reads through the component's own pointer, so the member must be one that was bound from the
    // field list.
    std::string text(Text* C::*member) const { return (component.*member)->text; }
    // How many labels still hold the scene's own text.
    int untouched() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so the result runs from 0, all set,
        // to the size of the list, none set.
        for (auto& [name, member] : fields) n += text(member) == "scene " + name;
        return n;
    }
};

// ---- Port picker captions (title scene) ----

std::vector<std::pair<std::string, Text* NGLanguageUpdate::*>> pickerFields() {
    // The tests compare untouched() with 7, the length of this list, so a label added here changes
    // those numbers too.
    return {{"t1", &NGLanguageUpdate::t1}, {"t2", &NGLanguageUpdate::t2}, {"t3", &NGLanguageUpdate::t3},
            {"t4", &NGLanguageUpdate::t4}, {"t5", &NGLanguageUpdate::t5}, {"t6", &NGLanguageUpdate::t6},
            {"t7", &NGLanguageUpdate::t7}};
}

// Runs no frame, because the moment of the first poll is part of what the tests measure.
struct Picker : Labelled<NGLanguageUpdate> {
    explicit Picker(int32_t language) : Labelled(language, pickerFields()) {}
};

TEST(NGLanguageUpdateTest, TheFirstPollSetsTheLanguagesCaptionsAndEnglishKeepsTheScenes) {
    // Three of the seven captions are compared word for word; the others are covered by
    // untouched() being 0.
    struct Case {
        int32_t language;
        const char* t1;
        const char* t2;
        const char* t7;
    };
    const Case cases[] = {
        {2, "Elija el puerto donde comienza su negocio!", "información",
         "Si comienzas un juego nuevo, todo tu progreso se perderá.\n\nEstás seguro de que quieres comenzar un "
         "nuevo juego?"},
        {3, "Wählen Sie den Port, an dem Sie Ihr Unternehmen gründen!", "Informationen",
         "Wenn Sie ein neues Spiel starten, gehen alle Ihre Fortschritte verloren.\n\nBist du sicher, dass du ein "
         "neues Spiel starten willst ? "},
        {4, "Alege portul in care doresti sa-ti incepi afacerea!", "Informatii",
         "Daca incepi un joc nou tot progresul de pana acum va fi pierdut.\n\nEsti sigur ca doresti sa incepi din "
         "nou?"},
        {5, "Выберите порт, где вы начинаете свой бизнес!", "информация",
         "если вы начнете новую игру, все ваши успехи будут потеряны.\n\nВы уверены, что хотите начать новую игру?"},
        {6, "选择您开店的港口", "名称符号", "如果您开始一个新游戏，您的所有进度将丢失。\n\n您确定要开始新游戏吗？"},
        {7, "Scegli la porta in cui vuoi avviare la tua attività!", "Information",
         "Se inizi una nuova partita, tutti i progressi finora persi. \n\nSei sicuro di voler ricominciare?"},
        {8, "Choisissez le port où vous souhaitez démarrer votre entreprise!", "Information",
         "Si vous démarrez une nouvelle partie, toute la progression jusqu'à présent sera perdue. \n\nVoulez-vous "
         "vraiment recommencer?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Picker p(c.language);
        // 1.9 s and then 2.2 s lie on either side of the poll at 2 s, which shows that the
        // captions come from the poll and not from the start.
        p.world.run(1.9);
        EXPECT_EQ(p.untouched(), 7) << "nothing before the first poll";
        p.world.run(0.3);
        EXPECT_EQ(p.untouched(), 0);
        EXPECT_EQ(p.text(&NGLanguageUpdate::t1), c.t1);
        EXPECT_EQ(p.text(&NGLanguageUpdate::t2), c.t2);
        EXPECT_EQ(p.text(&NGLanguageUpdate::t7), c.t7);
        // actualizat becomes 1 once a poll has accepted a language, and from then on the captions
        // are left alone.
        EXPECT_EQ(p.component.actualizat, 1);
    }
    // A number above 0 without texts still counts as known: a later choice is not picked up.
    for (int32_t language : {1, 9}) {
        SCOPED_TRACE(language);
        Picker p(language);
        // Language 1 keeps the scene's English and 9 has no texts, yet both are accepted, as any
        // number above 0 is.
        p.world.run(2.1);
        EXPECT_EQ(p.component.actualizat, 1);
        keys::set(p.world.store, keys::language, 2);
        // Runs on to 6.1 s, across the polls at 4 and 6 s, neither of which may apply the new
        // language.
        p.world.run(4.0);
        EXPECT_EQ(p.untouched(), 7);
    }
    // A negative number is not a language yet: the poll keeps looking.
    Picker negative(-1);
    negative.world.run(2.1);
    EXPECT_EQ(negative.component.actualizat, 0);
    keys::set(negative.world.store, keys::language, 7);
    // Reaches 4.1 s, past the second poll, which now finds 7 and sets its texts.
    negative.world.run(2.0);
    EXPECT_EQ(negative.text(&NGLanguageUpdate::t5), "Destinazione");
    // The legend lines, which carry no "- " here.
    ASSERT_NE(pickerTexts(5), nullptr);
    // The entries count from 0, so [2] is the third caption and [5] the sixth.
    EXPECT_EQ((*pickerTexts(5))[2], "Ваша позиция");
    EXPECT_EQ((*pickerTexts(8))[5], "Missions extra");
}

TEST(NGLanguageUpdateTest, PollsEveryTwoSecondsUntilALanguageIsChosenThenSetsTheTextsOnce) {
    Picker p(0);
    p.world.run(3.0);  // one poll at 2 s found nothing
    EXPECT_EQ(p.untouched(), 7);
    EXPECT_EQ(p.component.actualizat, 0);
    // Each poll that finds nothing must leave exactly one successor waiting; scheduling more would
    // multiply the polls over time.
    EXPECT_EQ(p.world.routines.count(&p.component), 1u) << "one poll pending, not a growing pile";

    keys::set(p.world.store, keys::language, 6);  // the first-start panel's choice
    p.world.run(0.9);                             // 3.9 s: the next poll is at 4 s
    EXPECT_EQ(p.untouched(), 7);
    p.world.run(0.3);  // 4.2 s
    EXPECT_EQ(p.text(&NGLanguageUpdate::t1), "选择您开店的港口");
    EXPECT_EQ(p.text(&NGLanguageUpdate::t6), "额外任务");

    // Later changes of language do not reach the captions; the poll goes on doing nothing.
    p.component.t1->text = "edited";
    // The edited caption above catches a rewrite in the old language as well as in the new one,
    // since either would replace it.
    keys::set(p.world.store, keys::language, 3);
    // From 4.2 s to 10.2 s the polls at 6, 8 and 10 s go by.
    p.world.run(6.0);
    EXPECT_EQ(p.text(&NGLanguageUpdate::t1), "edited");
    EXPECT_EQ(p.text(&NGLanguageUpdate::t6), "额外任务");
    EXPECT_EQ(p.world.routines.count(&p.component), 1u);
}

TEST(NGLanguageUpdateTest, ThePollCountsScaledTime) {
    Picker p(2);
    p.world.time.timeScale = 0;
    // Five frozen seconds would hold two polls in real time, but the scaled wait does not advance,
    // so a full two seconds are still needed afterwards.
    p.world.run(5.0);
    EXPECT_EQ(p.untouched(), 7);
    p.world.time.timeScale = 1;
    p.world.run(2.1);
    EXPECT_EQ(p.untouched(), 0);
}

// ---- Hub: lettered buttons and boat-list captions ----

std::vector<std::pair<std::string, Text* UpdateButtonsMenu2::*>> hubFields() {
    return {{"changeboat", &UpdateButtonsMenu2::changeboat},
            {"mapview", &UpdateButtonsMenu2::mapview},
            {"flag", &UpdateButtonsMenu2::flag},
            {"textul", &UpdateButtonsMenu2::textul},
            {"culoare", &UpdateButtonsMenu2::culoare}};
}

// Adds the three picture buttons to the five captions. The base class is complete before these
// members are created, so its world can be used for them.
struct Hub : Labelled<UpdateButtonsMenu2> {
    // One marker sprite is shared by the three buttons, so a picture the component did not replace
    // is recognised by its name.
    std::shared_ptr<Sprite> sceneSprite = std::make_shared<Sprite>(Sprite{"scene sprite"});
    Object& playbtn = world.createObject("playbtn");
    Object& customize = world.createObject("customize");
    Object& customize2 = world.createObject("customize2");

    explicit Hub(int32_t language) : Labelled(language, hubFields()) {
        // The sprites of all eight languages are registered, so picking the wrong language shows
        // up as a wrong path and not as a missing picture. languageSprites must have an entry for
        // each number from 1 to 8, as its result is dereferenced at once.
        for (int32_t l = 1; l <= 8; ++l) {
            world.resources.addSprite(std::string(languageSprites(l)->play));
            world.resources.addSprite(std::string(languageSprites(l)->customize));
        }
        for (Object* b : {&playbtn, &customize, &customize2}) b->add<Image>().sprite = sceneSprite;
        component.playbtn = &playbtn;
        component.customize = &customize;
        component.customize2 = &customize2;
        // The start happens in this frame, so the language, labels, buttons and sprites all have
        // to be in place above it.
        world.frame(1.0 / 60);
    }
    static std::string spriteOf(Object& o) { return testrig::spritePath(o, "<empty>"); }
};

TEST(UpdateButtonsMenu2Test, TheHubLettersItsButtonsAndCaptionsInEveryLanguage) {
    // English has a row of its own here: unlike the port picker, the hub writes its English
    // captions over the scene's.
    struct Case {
        int32_t language;
        const char* play;
        const char* customize;
        const char* changeboat;
        const char* mapview;
        const char* culoare;
    };
    const Case cases[] = {
        {1, "Images/Buttons/play/play", "Images/Buttons/customize/customize", "boats&customize", "live stats",
         "COLOR"},
        {2, "Images/Buttons/play/playspanish", "Images/Buttons/customize/cuESP", "lista de barcos", "estadísticas",
         "COLOR"},
        {3, "Images/Buttons/play/playdeutsch", "Images/Buttons/customize/cuGE", "liste der boote", "statistiken",
         "FARBE"},
        {4, "Images/Buttons/play/playromana", "Images/Buttons/customize/cuRO", "lista barci", "statistici",
         "CULOARE"},
        {5, "Images/Buttons/play/playru", "Images/Buttons/customize/cuRU", "список лодок", "статистика", "ЦВЕТ"},
        {6, "Images/Buttons/play/playch", "Images/Buttons/customize/cuCH", "船名单", "统计", "颜色"},
        {7, "Images/Buttons/play/playitaly", "Images/Buttons/customize/cuIT", "elenco di barche", "statistiche",
         "COLORE"},
        {8, "Images/Buttons/play/playfranch", "Images/Buttons/customize/cufr", "liste de bateaux", "statistiques",
         "COULEUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Hub h(c.language);
        EXPECT_EQ(h.spriteOf(h.playbtn), c.play);
        EXPECT_EQ(h.spriteOf(h.customize), c.customize);
        // The two customize buttons share one picture per language.
        EXPECT_EQ(h.spriteOf(h.customize2), c.customize);
        EXPECT_EQ(h.text(&UpdateButtonsMenu2::changeboat), c.changeboat);
        EXPECT_EQ(h.text(&UpdateButtonsMenu2::mapview), c.mapview);
        EXPECT_EQ(h.text(&UpdateButtonsMenu2::culoare), c.culoare);
        // flag and textul are not compared word for word in this table; this line makes sure that
        // they were set too.
        EXPECT_EQ(h.untouched(), 0);
    }
    // Zero, the first number past the languages and a negative one must each leave both captions
    // and pictures as the scene has them.
    for (int32_t language : {0, 9, -1}) {
        SCOPED_TRACE(language);
        Hub h(language);
        EXPECT_EQ(h.untouched(), 5);
        EXPECT_EQ(h.spriteOf(h.playbtn), "scene sprite");
        EXPECT_EQ(h.spriteOf(h.customize2), "scene sprite");
    }
}

TEST(UpdateButtonsMenu2Test, TheCaptionsAreSetOnlyWhenTheHubStarts) {
    // The constructor has already run the start, so the language stored next comes too late to
    // matter.
    Hub h(4);
    keys::set(h.world.store, keys::language, 8);
    h.world.run(3.0);
    // "STEAG" is the caption of language 4, still there three seconds after the stored number
    // became 8.
    EXPECT_EQ(h.text(&UpdateButtonsMenu2::flag), "STEAG");
}

// ---- Hub: business and captain buttons ----

TEST(MenuRightTest, TheRightHandCaptionsFollowTheLanguageExceptEnglish) {
    struct Case {
        int32_t language;
        const char* textbiz;
        const char* textcaptain;
    };
    const Case cases[] = {
        {2, "comprar negocios", "contratar capitanes"},    {3, "unternehmen kaufen", "kapitäne einstellen"},
        {4, "cumpara afaceri", "angajeaza capitani"},      {5, "купить бизнес", "нанять капитанов"},
        {6, "购买企业", "雇用队长"},                       {7, "comprare aziende", "assumere capitani"},
        {8, "acheter entreprises", "embaucher capitaines"},
    };
    // With two fields and nothing else to bind, the general template is used directly, without a
    // derived type.
    auto fields = std::vector<std::pair<std::string, Text* MenuRight::*>>{{"textbiz", &MenuRight::textbiz},
                                                                          {"textcaptain", &MenuRight::textcaptain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Labelled<MenuRight> m(c.language, fields);
        // Labelled does not start the component, so the frame that follows is what sets the
        // captions.
        m.world.frame(1.0 / 60);
        EXPECT_EQ(m.text(&MenuRight::textbiz), c.textbiz);
        EXPECT_EQ(m.text(&MenuRight::textcaptain), c.textcaptain);
    }
    // 1 stands with 0 and 9 because English has no texts of its own here and relies on the
    // scene's.
    for (int32_t language : {1, 0, 9}) {
        SCOPED_TRACE(language);
        Labelled<MenuRight> m(language, fields);
        m.world.frame(1.0 / 60);
        EXPECT_EQ(m.untouched(), 2);
    }
}

// ---- Sea HUD and menus ----

std::vector<std::pair<std::string, Text* Languages::*>> seaFields() {
    // Twenty-five labels; the test with unknown languages compares untouched() with that number.
    return {{"questav", &Languages::questav},       {"timp", &Languages::timp},
            {"damaget", &Languages::damaget},       {"objective", &Languages::objective},
            {"contain", &Languages::contain},       {"miscom", &Languages::miscom},
            {"stats", &Languages::stats},           {"bizbonus", &Languages::bizbonus},
            {"othersb", &Languages::othersb},       {"continuare", &Languages::continuare},
            {"infomap", &Languages::infomap},       {"destmap", &Languages::destmap},
            {"playermap", &Languages::playermap},   {"confirmquit", &Languages::confirmquit},
            {"fuel", &Languages::fuel},             {"nonet", &Languages::nonet},
            {"nonetd", &Languages::nonetd},         {"damage", &Languages::damage},
            {"ycfuel", &Languages::ycfuel},         {"ycdamage", &Languages::ycdamage},
            {"soundpause", &Languages::soundpause}, {"resume", &Languages::resume},
            {"quit", &Languages::quit},             {"resolution", &Languages::resolution},
            {"graphic", &Languages::graphic}};
}

struct Sea : Labelled<Languages> {
    // The first frame is part of the construction, so a Sea has its texts settled by the time a
    // test reads it.
    explicit Sea(int32_t language) : Labelled(language, seaFields()) { world.frame(1.0 / 60); }
    // Every label holds its own non-empty text; the repair panel repeats two of the fuel panel's.
    void expectAllSet() const {
        // Goes over the whole list, so a label that is blank or still holds its marker is reported
        // under its field name.
        for (auto& [name, member] : fields) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(text(member).empty());
            EXPECT_NE(text(member), "scene " + name);
        }
        // These pairs are equal by design: the connection notice and the cash caption read the
        // same in both panels.
        EXPECT_EQ(text(&Languages::nonetd), text(&Languages::nonet));
        EXPECT_EQ(text(&Languages::ycdamage), text(&Languages::ycfuel));
    }
};

TEST(LanguagesTest, TheSeaTextsAreSetInEveryLanguage) {
    struct Case {
        int32_t language;
        const char* questav;
        const char* timp;
        const char* othersb;
        const char* infomap;
        const char* nonet;
        const char* containFirst;  // the objectives list's first line
        const char* graphic;
    };
    // Each row samples seven texts, and expectAllSet() covers the rest of the labels more loosely.
    const Case cases[] = {
        {1, "quest available", "Time:", "perfect job:", "Informations", "No internet connection(watch ad)",
         "- fight against pirates and take the best decision", "graphics"},
        {2, "misión disponible", "Hora:", "trabajo perfecto:", "Información", "sin conexión a internet.(ver anuncio)",
         "- lucha contra los piratas y toma la mejor decisión", "gráficos"},
        {3, "Quest verfügbar", "Zeit:", "perfekter beruf:", "Informationen",
         "keine Internetverbindung.(Anzeige ansehen)", "- kämpfe gegen Piraten und triff die beste Entscheidung",
         "Grafik"},
        {4, "misiune disponibila", "Timp:", "traseu perfect:", "Informatii", "Fara conexiune la internet.(anunt)",
         "- lupta impotriva piratilor si ia cea mai buna decizie", "grafica"},
        {5, "квест доступен", "Время:", "отличная работа", "информация",
         "нет подключения к интернету.(смотреть объявление)", "- сражайтесь с пиратами и принимайте лучшее решение",
         "графика"},
        {6, "任务可用", "时间:", "完美的工作", "名称符号", "没有互联网连接（观看广告）", "- 与海盗战斗并做出最佳决定",
         "图形"},
        {7, "missione disponibile", "Tempo:", "lavoro perfetto:", "Information",
         "nessuna connessione a Internet.(guarda l'annuncio)", "- combatti contro i pirati e prendi la decisione migliore",
         "grafica"},
        {8, "quête disponible", "Temps:", "travail parfait:", "Information",
         "pas de connexion Internet.(regarder l'annonce)", "- combattez les pirates et prenez la meilleure décision",
         "graphiques"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Sea s(c.language);
        s.expectAllSet();
        EXPECT_EQ(s.text(&Languages::questav), c.questav);
        EXPECT_EQ(s.text(&Languages::timp), c.timp);
        EXPECT_EQ(s.text(&Languages::othersb), c.othersb);
        EXPECT_EQ(s.text(&Languages::infomap), c.infomap);
        EXPECT_EQ(s.text(&Languages::nonet), c.nonet);
        EXPECT_EQ(s.text(&Languages::graphic), c.graphic);
        // Seven objectives, each on its own line with a blank line between.
        const std::string contain = s.text(&Languages::contain);
        // Takes the text up to the first line break, which is the first objective alone.
        EXPECT_EQ(contain.substr(0, contain.find('\n')), c.containFirst);
        size_t breaks = 0;
        // Stepping by 2 skips the pair just found, so breaks are not counted twice. Seven
        // objectives have six gaps between them.
        for (size_t at = contain.find("\n\n"); at != std::string::npos; at = contain.find("\n\n", at + 2)) ++breaks;
        EXPECT_EQ(breaks, 6u);
        // Needed next to the count: three line breaks in a row would be counted as one gap and
        // pass unnoticed.
        EXPECT_EQ(contain.find("\n\n\n"), std::string::npos);
    }
}

TEST(LanguagesTest, TheEnglishTextsAreTheGamesOwn) {
    Sea s(1);
    // Compared in full, so that the wording and order of all seven objectives are fixed, not just
    // their number.
    EXPECT_EQ(s.text(&Languages::contain),
              "- fight against pirates and take the best decision\n\n- unlock all the boats and enjoy each "
              "transport\n\n- own all the businesses for more advantages\n\n- complete all the quests for more "
              "prizes\n\n- hire captains to make money for you\n\n- make a perfect mission for more prizes\n\n- do "
              "not damage your boat to receive bonus");
    EXPECT_EQ(s.text(&Languages::damaget), "Damage times:");
    EXPECT_EQ(s.text(&Languages::confirmquit), "If you leave the game, this race will be lost:");
    EXPECT_EQ(s.text(&Languages::ycdamage), "Your cash:");
    EXPECT_EQ(s.text(&Languages::nonetd), "No internet connection(watch ad)");
}

TEST(LanguagesTest, ANumberWithoutTextsLeavesTheScenesAndAMissingLabelIsSkipped) {
    for (int32_t language : {0, 9, -1}) {
        SCOPED_TRACE(language);
        Sea s(language);
        // With no texts for the number, all 25 labels must keep their markers; a partly filled set
        // would give a smaller count.
        EXPECT_EQ(s.untouched(), 25);
    }
    // Binds one label out of the 25, so the component meets unbound ones both before and after it
    // and must still reach this one.
    Labelled<Languages> partial(6, {{"timp", &Languages::timp}});  // the others unbound
    partial.world.frame(1.0 / 60);
    EXPECT_EQ(partial.text(&Languages::timp), "时间:");
}

}  // namespace
