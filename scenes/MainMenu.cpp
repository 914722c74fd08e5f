// The title scene: the title buttons, the first-start language panel, the settings panel, the
// home-port picker with its confirmation, the loading screen, the exit panel and the prompts.

#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/MainMenu.h"

#include "frontend/ApplySettings.h"
#include "frontend/CheckGraphics.h"
#include "frontend/ExitManager.h"
#include "frontend/Hack.h"
#include "frontend/LoadingPanel.h"
#include "frontend/NGLanguageUpdate.h"
#include "frontend/NGbutton.h"
#include "frontend/NewGame.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/SetLanguage.h"
#include "frontend/SettingsControl.h"
#include "frontend/UpdateNow.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

// What the title's helpers build and bind to each other.
struct TitleScene {
    Object* canvas = nullptr;
    Object* sursaveche = nullptr;
    Object* flag = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    game::MainMenu* menu = nullptr;
    game::SetLanguage* language = nullptr;
    game::SettingsControl* settings = nullptr;
    game::NewGame* picker = nullptr;
    Object* playbtn = nullptr;
    Object* newgame = nullptr;
    Object* newgame1 = nullptr;
    Object* continuebutton = nullptr;
    Object* settingsbutton = nullptr;
    Object* languagepanel = nullptr;
    Object* psettings = nullptr;
    Object* ngmenu = nullptr;
    Object* ngmenuconfirm = nullptr;
    Object* loadingpanel = nullptr;
    std::array<Object*, 5> panels{};
    Object* textinfo = nullptr;
    Object* rudder = nullptr;
    platform::Text *t1 = nullptr, *t2 = nullptr, *t3 = nullptr, *t4 = nullptr, *t5 = nullptr, *t6 = nullptr,
                   *t7 = nullptr;
    platform::Text* loadingtext = nullptr;
    Object* loading = nullptr;
};

// The flag of each language 1..8, shared by the language panel and the settings panel.
struct FlagMaterials {
    std::shared_ptr<platform::Material> english, spain, deutsch, romana, russian, chinese, italian, francaise;
};

FlagMaterials flagMaterials(World& world) {
    auto m = [&](const char* name, platform::Color c) {
        return world.resources.addMaterial("Flags/" + std::string(name), c);
    };
    return {m("english", {0.1f, 0.2f, 0.6f, 1}), m("spain", {0.8f, 0.1f, 0.1f, 1}),
            m("deutsch", {0.1f, 0.1f, 0.1f, 1}), m("romana", {0.9f, 0.8f, 0.1f, 1}),
            m("russian", {0.9f, 0.9f, 0.9f, 1}), m("chinese", {0.9f, 0.1f, 0.1f, 1}),
            m("italian", {0.1f, 0.6f, 0.2f, 1}), m("francaise", {0.2f, 0.3f, 0.8f, 1})};
}

// The title music: it plays from the scene's start; the new-game confirmation pauses it.
Object& sursaveche(World& world) {
    auto& o = world.createObject("sursaveche");
    auto& music = o.add<platform::AudioSource>();
    music.clip = kit::clip("titlemusic", 95.0);
    music.loop = true;
    music.playOnAwake = true;
    return o;
}

// The 3D flag of the current language; the scene holds the English one.
Object& flag(World& world, const FlagMaterials& flags) {
    auto& o = world.createObject("flag");
    o.add<platform::Renderer>().sharedMaterials = {flags.english};
    return o;
}

void titleButtons(World& world, TitleScene& t) {
    Object& canvas = *t.canvas;
    auto& logo = kit::child(canvas, "logo");
    logo.add<platform::Image>().sprite = world.resources.addSprite("Images/logo");
    auto& hack = logo.add<game::Hack>();
    logo.add<platform::Button>().addHandler("Hack.Touch", [c = &hack] { c->Touch(); });

    // The scene shows the saved-game buttons; the menu swaps them on a first run.
    auto& newgame1 = kit::spriteButton(world, canvas, "newgame1", "Images/Buttons/NewGame/newgame", false);
    auto& newgame = kit::spriteButton(world, canvas, "newgame", "Images/Buttons/NewGame/newgame");
    auto& continuebutton = kit::spriteButton(world, canvas, "continuebutton", "Images/Buttons/Continue/continue");
    for (auto* b : {&newgame1, &newgame}) b->addHandler("MainMenu.NewGame", [c = t.menu] { c->NewGame(); });
    continuebutton.addHandler("MainMenu.Continue", [c = t.menu] { c->Continue(); });
    t.newgame1 = &newgame1.object();
    t.newgame = &newgame.object();
    t.continuebutton = &continuebutton.object();

    auto& settings = kit::spriteButton(world, canvas, "settings", "Images/Buttons/settings");
    settings.addHandler("SettingsControl.ShowPanel", [c = t.settings] { c->ShowPanel(); });
    t.settingsbutton = &settings.object();
}

void languagePanel(TitleScene& t, const FlagMaterials& flags) {
    auto& panel = kit::child(*t.canvas, "languagepanel", false);  // shown by the menu while no language is chosen
    // Shown before any language is known: the question in all eight, one line each.
    kit::label(panel, "title",
               "Choose your language\nElige tu idioma\nWähle deine Sprache\nAlege limba\nВыберите язык\n选择语言\n"
               "Scegli la lingua\nChoisissez votre langue");
    game::SetLanguage& c = *t.language;
    struct Choice {
        const char* name;
        const char* caption;
        void (game::SetLanguage::*method)();
    };
    for (Choice ch :
         {Choice{"English", "English", &game::SetLanguage::English},
          Choice{"Spanish", "Español", &game::SetLanguage::Spanish},
          Choice{"Deutsch", "Deutsch", &game::SetLanguage::Deutsch},
          Choice{"Romana", "Română", &game::SetLanguage::Romana}, Choice{"Rusa", "Русский", &game::SetLanguage::Rusa},
          Choice{"Chineza", "中文", &game::SetLanguage::Chineza},
          Choice{"Italiana", "Italiano", &game::SetLanguage::Italiana},
          Choice{"Franceza", "Français", &game::SetLanguage::Franceza}}) {
        auto& b = kit::button(panel, ch.name);
        b.object().add<platform::Text>().text = ch.caption;
        b.addHandler(std::string("SetLanguage.") + ch.name, [&c, m = ch.method] { (c.*m)(); });
    }
    c.click = t.click;
    c.english = flags.english;
    c.spain = flags.spain;
    c.deutsch = flags.deutsch;
    c.romana = flags.romana;
    c.russian = flags.russian;
    c.chinese = flags.chinese;
    c.italian = flags.italian;
    c.francaise = flags.francaise;
    c.languagepanel = &panel;
    c.flag = t.flag;
    t.languagepanel = &panel;
}

// One settings row: a caption, the left arrow, the indicators of values 0, 1, 2 (or the eight
// languages), the right arrow. Only the indicator of the default value starts shown.
struct Row {
    platform::Text* caption;
    std::vector<Object*> indicators;

    // Hands the row's caption and its indicators, in value order, to the panel's fields.
    void bindTo(platform::Text*& captionField, std::initializer_list<Object**> indicatorFields) const {
        captionField = caption;
        size_t i = 0;
        for (Object** f : indicatorFields) *f = indicators.at(i++);
    }
};

Row settingsRow(Object& panel, const char* name, const char* captionField, const char* caption,
                std::vector<std::pair<const char*, const char*>> indicators, size_t shown, const char* left,
                const char* right, game::SettingsControl& c, void (game::SettingsControl::*onLeft)(),
                void (game::SettingsControl::*onRight)()) {
    auto& row = kit::child(panel, name);
    Row r{&kit::label(row, captionField, caption), {}};
    kit::button(row, "left").addHandler(std::string("SettingsControl.") + left, [&c, onLeft] { (c.*onLeft)(); });
    for (size_t i = 0; i < indicators.size(); ++i)
        r.indicators.push_back(&kit::label(row, indicators[i].first, indicators[i].second, i == shown).object());
    kit::button(row, "right").addHandler(std::string("SettingsControl.") + right, [&c, onRight] { (c.*onRight)(); });
    return r;
}

void settingsPanel(TitleScene& t, const FlagMaterials& flags) {
    using S = game::SettingsControl;
    S& c = *t.settings;
    auto& panel = kit::animatedPanel(*t.canvas, "psettings");
    c.panel = &panel;
    c.o1 = &kit::label(panel, "o1", "Settings");

    auto& sounds = kit::child(panel, "sounds");
    c.soundstext = &kit::label(sounds, "soundstext", "Sounds");
    // soundon shows while sound is on and mutes when pressed; soundoff the other way round.
    auto& soundon = kit::button(sounds, "soundon");
    soundon.object().add<platform::Text>().text = "On";
    soundon.addHandler("SettingsControl.SoundOn", [&c] { c.SoundOn(); });
    auto& soundoff = kit::button(sounds, "soundoff", false);
    soundoff.object().add<platform::Text>().text = "Off";
    soundoff.addHandler("SettingsControl.SoundOff", [&c] { c.SoundOff(); });
    c.soundon = &soundon.object();
    c.soundoff = &soundoff.object();

    Row controls =
        settingsRow(panel, "controls", "o2", "Controls", {{"classic", "Arrows"}, {"rudder", "Wheel"}, {"tilt", "Tilt"}},
                    0, "LeftControl", "RightControl", c, &S::LeftControl, &S::RightControl);
    controls.bindTo(c.o2, {&c.classic, &c.rudder, &c.tilt});

    Row graphics =
        settingsRow(panel, "graphics", "o3", "Graphics", {{"medium", "Medium"}, {"high", "High"}, {"low", "Low"}}, 1,
                    "LeftGraphic", "RightGraphic", c, &S::LeftGraphic, &S::RightGraphic);
    graphics.bindTo(c.o3, {&c.medium, &c.high, &c.low});

    Row resolution = settingsRow(panel, "resolution", "o4", "Resolution",
                                 {{"mediumm", "960x540"}, {"highh", "1280x720"}, {"loww", "800x480"}}, 0,
                                 "LeftResolution", "RightResolution", c, &S::LeftResolution, &S::RightResolution);
    resolution.bindTo(c.o4, {&c.mediumm, &c.highh, &c.loww});

    Row units = settingsRow(panel, "units", "o5", "Units", {{"knots", "knots"}, {"kmh", "km/h"}, {"mph", "mph"}}, 0,
                            "LeftUnits", "RightUnits", c, &S::LeftUnits, &S::RightUnits);
    units.bindTo(c.o5, {&c.knots, &c.kmh, &c.mph});

    Row language = settingsRow(panel, "language", "o6", "Language",
                               {{"engleza", "English"},
                                {"spaniola", "Español"},
                                {"germana", "Deutsch"},
                                {"romana", "Română"},
                                {"rusa", "Русский"},
                                {"chineza", "中文"},
                                {"italiana", "Italiano"},
                                {"franceza", "Français"}},
                               0, "LeftLanguage", "RightLanguage", c, &S::LeftLanguage, &S::RightLanguage);
    language.bindTo(c.o6, {&c.engleza, &c.spaniola, &c.germana, &c.romana, &c.rusa, &c.chineza, &c.italiana,
                           &c.franceza});

    kit::button(panel, "close").addHandler("MainMenu.CloseSettings", [c = t.menu] { c->CloseSettings(); });

    c.click = t.click;
    c.flag = t.flag;
    c.english = flags.english;
    c.spain = flags.spain;
    c.deutsch = flags.deutsch;
    c.rom = flags.romana;
    c.russian = flags.russian;
    c.chinese = flags.chinese;
    c.italian = flags.italian;
    c.francaise = flags.francaise;
    t.psettings = &panel;
}

// The home-port picker: a map with a button and a marker per port, the chosen port's name and
// the play button, which shows once a port is chosen.
void portPicker(World& world, TitleScene& t) {
    auto& ngmenu = kit::animatedPanel(*t.canvas, "ngmenu");
    ngmenu.add<platform::AudioSource>();
    auto& picker = ngmenu.add<game::NewGame>();
    auto& captions = ngmenu.add<game::NGLanguageUpdate>();
    picker.ngmenu = &ngmenu;
    picker.mainmenu = t.menu;
    picker.click = kit::clip("portclick", 0.2);
    picker.click2 = kit::clip("playclick", 0.4);
    t.picker = &picker;
    t.ngmenu = &ngmenu;

    const game::PickerTexts& english = game::pickerEnglish();
    auto& choosetext = kit::label(ngmenu, "choosetext", std::string(english[0]));
    picker.choosetext = &choosetext.object();
    auto& info = kit::child(ngmenu, "info");
    captions.t1 = &choosetext;
    captions.t2 = &kit::label(info, "t2", std::string(english[1]));
    captions.t3 = &kit::label(info, "t3", std::string(english[2]));
    captions.t4 = &kit::label(info, "t4", std::string(english[3]));
    captions.t5 = &kit::label(info, "t5", std::string(english[4]));
    captions.t6 = &kit::label(info, "t6", std::string(english[5]));
    t.t1 = captions.t1;
    t.t2 = captions.t2;
    t.t3 = captions.t3;
    t.t4 = captions.t4;
    t.t5 = captions.t5;
    t.t6 = captions.t6;

    auto& ports = kit::child(ngmenu, "ports");
    auto& markers = kit::child(ngmenu, "markers");
    struct Port {
        const char* method;
        const char* marker;
        void (game::NewGame::*choose)();
        Object* game::NewGame::*field;
    };
    using N = game::NewGame;
    const Port table[15] = {{"Quebec", "quebec", &N::Quebec, &N::quebec},
                            {"NY", "ny", &N::NY, &N::ny},
                            {"Miami", "miami", &N::Miami, &N::miami},
                            {"Belem", "belem", &N::Belem, &N::belem},
                            {"Salvador", "salvador", &N::Salvador, &N::salvador},
                            {"Rio", "rio", &N::Rio, &N::rio},
                            {"Buenos", "buenos", &N::Buenos, &N::buenos},
                            {"CapeTown", "capetown", &N::CapeTown, &N::capetown},
                            {"Dakar", "dakar", &N::Dakar, &N::dakar},
                            {"Walvis", "walvis", &N::Walvis, &N::walvis},
                            {"Abidjan", "abidjan", &N::Abidjan, &N::abidjan},
                            {"Barcelona", "barcelona", &N::Barcelona, &N::barcelona},
                            {"Porto", "porto", &N::Porto, &N::porto},
                            {"Liverpool", "liverpool", &N::Liverpool, &N::liverpool},
                            {"Reykjavic", "reykjavic", &N::Reykjavic, &N::reykjavic}};
    for (size_t i = 0; i < 15; ++i) {
        const Port& p = table[i];
        auto& b = kit::button(ports, p.method);
        b.object().add<platform::Text>().text = std::string(game::kPickerPorts[i].name);
        b.addHandler(std::string("NewGame.") + p.method, [&picker, m = p.choose] { (picker.*m)(); });
        auto& marker = kit::child(markers, p.marker, false);
        marker.add<platform::Image>().sprite = world.resources.addSprite("Images/marker");
        picker.*p.field = &marker;
    }

    auto& pnameselected = kit::child(ngmenu, "pnameselected", false);
    auto& nameselected = kit::label(pnameselected, "nameselected", "");
    picker.pnameselected = &pnameselected;
    picker.nameselected = &nameselected.object();

    // Marking the saved game follows the play handler on the same button, so it only ever
    // confirms a game whose initial state was just written.
    auto& playbtn = kit::spriteButton(world, ngmenu, "playbtn", "Images/Buttons/play/play", false);
    auto& ngbutton = playbtn.object().add<game::NGbutton>();
    playbtn.addHandler("NewGame.PlayGame", [&picker] { picker.PlayGame(); });
    playbtn.addHandler("NGbutton.NewGame", [&ngbutton] { ngbutton.NewGame(); });
    picker.playbutton = &playbtn.object();
    t.playbtn = &playbtn.object();
}

void newGameConfirm(TitleScene& t) {
    auto& confirm = kit::child(*t.canvas, "ngmenuconfirm", false);
    t.t7 = &kit::label(confirm, "t7", std::string(game::pickerEnglish()[6]));
    t.picker->object().get<game::NGLanguageUpdate>()->t7 = t.t7;
    kit::button(confirm, "yes").addHandler("MainMenu.ConfirmNewGame", [c = t.menu] { c->ConfirmNewGame(); });
    kit::button(confirm, "no").addHandler("MainMenu.CancelNewGame", [c = t.menu] { c->CancelNewGame(); });
    t.ngmenuconfirm = &confirm;
}

// The loading screen: the loading panel with its caption and tip, five tip panels, the
// information line and the turning rudder, all hidden until a menu leaves the scene.
void loadingScreen(World& world, TitleScene& t) {
    kit::LoadingScreen s = kit::loadingScreen(world, *t.canvas);
    auto* c = s.loadingpanel->get<game::LoadingPanel>();
    t.loadingpanel = s.loadingpanel;
    t.loadingtext = c->loadingtext;
    t.loading = c->loading;
    for (size_t i = 0; i < s.panels.size(); ++i) t.panels[i] = s.panels[i];
    t.rudder = s.rudder;
    t.textinfo = &kit::label(*t.canvas, "textinfo", "While we get your ship ready, here is a tip:", false).object();
}

void updatePrompt(TitleScene& t) {
    auto& c = t.canvas->add<game::UpdateNow>();
    c.URL = config().versionFileUrl;
    c.storePage = config().gameStorePage;
    auto& prompt = kit::child(*t.canvas, "newVersionAvailable", false);
    c.text = &kit::label(prompt, "text", "A new version is available!");
    auto& update = kit::labelButton(prompt, "update", "Update");
    update.addHandler("UpdateNow.UpdateGame", [&c] { c.UpdateGame(); });
    c.updatetext = update.object().get<platform::Text>();
    auto& link = kit::labelButton(prompt, "storepage", "Store page");
    c.storetext = link.object().get<platform::Text>();
    link.addHandler("UpdateNow.OpenURL", config().gameStorePage, [&c](const std::string& url) { c.OpenURL(url); });
    c.newVersionAvailable = &prompt;
}

// The exit panel: thanks, the other app's store page, back to the title, or quit.
void exitPanel(World& world, TitleScene& t) {
    auto& c = t.canvas->add<game::ExitManager>();
    c.impact = kit::clip("impact", 0.3);
    c.otherAppPage = config().otherAppStorePage;
    kit::spriteButton(world, *t.canvas, "exit", "Images/Buttons/exit").addHandler("ExitManager.ExitPanel", [&c] {
        c.ExitPanel();
    });
    auto& panel = kit::animatedPanel(*t.canvas, "exitpanel");
    c.exitpanel = &panel;
    c.text = &kit::label(panel, "text", "Thank you!");
    kit::spriteButton(world, panel, "othergame", "Images/Buttons/othergame")
        .addHandler("ExitManager.OpenVellomir", [&c] { c.OpenVellomir(); });
    kit::button(panel, "resume").addHandler("ExitManager.Resume", [&c] { c.Resume(); });
    kit::button(panel, "quit").addHandler("MainMenu.QuitGame", [m = t.menu] { m->QuitGame(); });
}

void consent(TitleScene& t) {
    auto& c = t.canvas->add<game::PrivacyPolicy>();
    c.termsPage = config().termsPage;
    c.privacyPage = config().privacyPage;
}

// The menu's own bindings, once every object it points at exists.
void bindMenu(TitleScene& t) {
    game::MainMenu& m = *t.menu;
    m.psettings = t.psettings;
    m.languagepanel = t.languagepanel;
    m.playbtn = t.playbtn;
    m.continuebutton = t.continuebutton;
    m.newgame = t.newgame;
    m.newgame1 = t.newgame1;
    m.textinfo = t.textinfo;
    m.ngmenu = t.ngmenu;
    m.ngmenuconfirm = t.ngmenuconfirm;
    m.sursaveche = t.sursaveche;
    m.ngmenumusic = kit::clip("ngmenumusic", 12.0);
    m.panel = t.panels[0];
    m.panel2 = t.panels[1];
    m.panel3 = t.panels[2];
    m.panel4 = t.panels[3];
    m.panel5 = t.panels[4];
    m.loadingpanel = t.loadingpanel;
    m.rudder = t.rudder;
    m.click = t.click;
    m.settingscontrol = t.settings;
    m.settingsbutton = t.settingsbutton;

    game::NewGame& p = *t.picker;
    p.panel = t.panels[0];
    p.panel2 = t.panels[1];
    p.panel3 = t.panels[2];
    p.panel4 = t.panels[3];
    p.panel5 = t.panels[4];
    p.rudder = t.rudder;

    game::SetLanguage& l = *t.language;
    l.playbtn = t.playbtn;
    l.newgame = t.newgame;
    l.newgame1 = t.newgame1;
    l.continuebutton = t.continuebutton;
    game::SettingsControl& s = *t.settings;
    s.playbtn = t.playbtn;
    s.newgame = t.newgame;
    s.newgame1 = t.newgame1;
    s.continuebutton = t.continuebutton;
    // The picker's captions, the confirmation question and the loading panel's lines follow the
    // settings panel's language arrows too, in their own components' words.
    s.t1 = t.t1;
    s.t2 = t.t2;
    s.t3 = t.t3;
    s.t4 = t.t4;
    s.t5 = t.t5;
    s.t6 = t.t6;
    s.t7 = t.t7;
    s.loadingtext = t.loadingtext;
    s.loading = t.loading;
}

}  // namespace

void buildMainMenu(World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::registerLanguageSprites(world);

    TitleScene t;
    const FlagMaterials flags = flagMaterials(world);
    t.sursaveche = &sursaveche(world);
    t.flag = &flag(world, flags);
    auto& canvas = world.createObject("Canvas");
    canvas.add<platform::Canvas>();
    canvas.add<platform::AudioSource>();
    t.canvas = &canvas;
    t.click = kit::clip("click", 0.2);
    // One order for the components' starts: the menu sets the title buttons before the
    // language panel and the settings panel look at them.
    t.menu = &canvas.add<game::MainMenu>();
    t.language = &canvas.add<game::SetLanguage>();
    t.settings = &canvas.add<game::SettingsControl>();

    titleButtons(world, t);
    settingsPanel(t, flags);
    portPicker(world, t);
    newGameConfirm(t);
    languagePanel(t, flags);
    loadingScreen(world, t);
    exitPanel(world, t);
    updatePrompt(t);
    consent(t);
    buildMainMenuServices(world, canvas);
    kit::sceneSettings(world);
    bindMenu(t);
}

}  // namespace scenes
