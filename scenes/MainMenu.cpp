// The title scene: the title buttons, the first-start language panel, the settings panel, the
// home-port picker with its confirmation, the loading screen, the exit panel and the prompts.

#include "frontend/MainMenu.h"

#include <initializer_list>
#include <string>
#include <vector>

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
#include "platform/core/world.h"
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
    // On its staff by the water, right of the title, the cloth blowing toward the middle.
    o.transform.setPosition({11, 9, 16});
    o.transform.setEulerAngles({0, 90, 0});
    auto& look = o.get<platform::Renderer>()->mesh;
    look.shape = platform::Mesh::Shape::Flag;
    look.size = {6, 4, 0.05f};
    // Behind it, the sea and a ship passing far out.
    auto& water = world.createObject("water").add<platform::Renderer>();
    water.mesh.shape = platform::Mesh::Shape::Sea;
    water.sharedMaterials = {world.resources.addMaterial("Sea/water", {0.02f, 0.17f, 0.27f, 1})};
    auto& ship = world.createObject("passingship");
    ship.transform.setPosition({-110, 1.12f, 200});
    ship.transform.setEulerAngles({0, 70, 0});
    auto& hull = ship.add<platform::Renderer>();
    hull.mesh = kit::boatMesh(12);
    hull.sharedMaterials = kit::hullMaterials(world, 12);
    return o;
}

void titleButtons(World& world, TitleScene& t) {
    Object& canvas = *t.canvas;
    auto& logo = kit::child(canvas, "logo");
    logo.add<platform::Image>().sprite = world.resources.addSprite("Images/logo");
    kit::letter(logo.get<platform::Image>()->sprite, "TIDEMOOR", {0.04f, 0.20f, 0.36f, 1});
    kit::place(logo, 380, 40, 520, 170);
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
    // One column under the logo: continue (or, on a first run, the new game in its place), then new game.
    kit::place(continuebutton, 470, 270, 340, 96);
    kit::place(newgame1, 470, 270, 340, 96);
    kit::place(newgame, 470, 386, 340, 96);

    auto& settings = kit::spriteButton(world, canvas, "settings", "Images/Buttons/settings");
    settings.addHandler("SettingsControl.ShowPanel", [c = t.settings] { c->ShowPanel(); });
    kit::place(settings, 32, 608, 84, 84);
    kit::letter(settings.object().get<platform::Image>()->sprite, "\u2699", {0.26f, 0.33f, 0.40f, 1});  // a gear
    t.settingsbutton = &settings.object();
}

void languagePanel(TitleScene& t, const FlagMaterials& flags) {
    auto& panel = kit::child(*t.canvas, "languagepanel", false);  // shown by the menu while no language is chosen
    kit::fill(kit::place(panel, 0, 0, 1280, 720), kit::look::sheet);
    // Shown before any language is known: the question in all eight, one line each.
    kit::place(
        kit::style(kit::label(panel, "title",
                              "Choose your language\nElige tu idioma\nWähle deine Sprache\nAlege limba\nВыберите "
                              "язык\n选择语言\nScegli la lingua\nChoisissez votre langue"),
                   20, platform::Text::Align::Center, kit::look::gold),
        70, 80, 500, 560);
    game::SetLanguage& c = *t.language;
    int choice = 0;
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
        // Two columns of four on the right.
        const int i = choice++;
        auto& b = kit::captionButton(panel, ch.name, {ch.caption, 20},
                                     {620 + float(i / 4) * 300, 110 + float(i % 4) * 130, 270, 96});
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

// A settings row across the card: its caption on the left, the arrows round the shown value.
void layRow(const Row& r, float y) {
    Object& row = *r.caption->object().parent();
    kit::place(kit::style(*r.caption, 18, platform::Text::Align::Left), 300, y, 290, 64);
    kit::place(*row.findChild("left"), 600, y + 4, 72, 56);
    for (Object* o : r.indicators) kit::place(kit::style(*o->get<platform::Text>(), 18), 680, y, 260, 64);
    kit::place(*row.findChild("right"), 948, y + 4, 72, 56);
}

void settingsPanel(TitleScene& t, const FlagMaterials& flags) {
    using S = game::SettingsControl;
    S& c = *t.settings;
    auto& panel = kit::animatedPanel(*t.canvas, "psettings");
    kit::modal(panel, 240, 40, 800, 600);
    c.panel = &panel;
    c.o1 =
        &kit::put(kit::style(kit::label(panel, "o1", "Settings"), 28, platform::Text::Align::Center, kit::look::navy),
                  320, 52, 640, 64);

    auto& sounds = kit::child(panel, "sounds");
    c.soundstext = &kit::put(kit::style(kit::label(sounds, "soundstext", "Sounds"), 18, platform::Text::Align::Left),
                             300, 130, 290, 64);
    // soundon shows while sound is on and mutes when pressed; soundoff the other way round.
    auto& soundon = kit::captionButton(sounds, "soundon", {"On", 18}, {680, 134, 260, 56});
    soundon.addHandler("SettingsControl.SoundOn", [&c] { c.SoundOn(); });
    auto& soundoff = kit::captionButton(sounds, "soundoff", {"Off", 18}, {680, 134, 260, 56}, false);
    soundoff.addHandler("SettingsControl.SoundOff", [&c] { c.SoundOff(); });
    c.soundon = &soundon.object();
    c.soundoff = &soundoff.object();

    Row controls =
        settingsRow(panel, "controls", "o2", "Controls", {{"classic", "Arrows"}, {"rudder", "Wheel"}, {"tilt", "Tilt"}},
                    0, "LeftControl", "RightControl", c, &S::LeftControl, &S::RightControl);
    controls.bindTo(c.o2, {&c.classic, &c.rudder, &c.tilt});
    layRow(controls, 210);

    Row graphics =
        settingsRow(panel, "graphics", "o3", "Graphics", {{"medium", "Medium"}, {"high", "High"}, {"low", "Low"}}, 1,
                    "LeftGraphic", "RightGraphic", c, &S::LeftGraphic, &S::RightGraphic);
    graphics.bindTo(c.o3, {&c.medium, &c.high, &c.low});
    layRow(graphics, 290);

    Row resolution = settingsRow(panel, "resolution", "o4", "Resolution",
                                 {{"mediumm", "960x540"}, {"highh", "1280x720"}, {"loww", "800x480"}}, 0,
                                 "LeftResolution", "RightResolution", c, &S::LeftResolution, &S::RightResolution);
    resolution.bindTo(c.o4, {&c.mediumm, &c.highh, &c.loww});
    layRow(resolution, 370);

    Row units = settingsRow(panel, "units", "o5", "Units", {{"knots", "knots"}, {"kmh", "km/h"}, {"mph", "mph"}}, 0,
                            "LeftUnits", "RightUnits", c, &S::LeftUnits, &S::RightUnits);
    units.bindTo(c.o5, {&c.knots, &c.kmh, &c.mph});
    layRow(units, 450);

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
    language.bindTo(c.o6,
                    {&c.engleza, &c.spaniola, &c.germana, &c.romana, &c.rusa, &c.chineza, &c.italiana, &c.franceza});
    layRow(language, 530);

    kit::put(kit::button(panel, "close"), 960, 52, 64, 64).addHandler("MainMenu.CloseSettings", [c = t.menu] {
        c->CloseSettings();
    });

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
    kit::fill(kit::place(ngmenu, 0, 0, 1280, 720), kit::look::sea);  // the chart of the ocean fills the screen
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
    using Align = platform::Text::Align;
    auto& choosetext =
        kit::put(kit::style(kit::label(ngmenu, "choosetext", std::string(english[0])), 24), 40, 14, 1200, 60);
    picker.choosetext = &choosetext.object();
    // The legend: a card on the right with its heading and the four kinds of marks.
    auto& info =
        kit::fill(kit::place(kit::child(ngmenu, "info"), 1010, 90, 250, 290), {0.02f, 0.10f, 0.19f, 0.85f}).object();
    captions.t1 = &choosetext;
    captions.t2 =
        &kit::put(kit::style(kit::label(info, "t2", std::string(english[1])), 18, Align::Center, kit::look::gold), 10,
                  10, 230, 50);
    // Each legend line with its mark in front, drawn as the chart draws it: the anchor of the
    // chosen port, a port's plate, the destination's star, a quest's diamond.
    struct Line {
        platform::Text* game::NGLanguageUpdate::*label;
        const char* name;
        const char* sprite;
        const char* mark;
        platform::Color tint;
    };
    const Line lines[4] = {{&game::NGLanguageUpdate::t3, "t3", "Images/marker", "\u2693", {0.90f, 0.22f, 0.16f, 1}},
                           {&game::NGLanguageUpdate::t4, "t4", "Images/Legend/port", "\u25A0", {0.14f, 0.38f, 0.62f, 1}},
                           {&game::NGLanguageUpdate::t5, "t5", "Images/Legend/destination", "\u2605",
                            {0.86f, 0.16f, 0.12f, 1}},
                           {&game::NGLanguageUpdate::t6, "t6", "Images/Legend/quest", "\u25C6", {0.55f, 0.35f, 0.8f, 1}}};
    for (size_t k = 0; k < 4; ++k) {
        const Line& l = lines[k];
        const float y = 70 + float(k) * 50;
        kit::place(kit::legendMark(world, info, std::string("key") + l.name, l.sprite, l.mark, l.tint), 16, y + 10, 28,
                   28);
        captions.*l.label = &kit::put(
            kit::style(kit::label(info, l.name, std::string(english[2 + k])), 15, Align::Left), 52, y, 188, 48);
    }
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
    // Where each port lies on the chart of the Atlantic (the middle of its name plate), by its place
    // in the table below: the Americas on the left, Europe and Africa on the right.
    static constexpr float kChart[15][2] = {{150, 168}, {130, 238}, {110, 318}, {345, 462}, {440, 528},
                                            {392, 590}, {262, 652}, {930, 648}, {625, 372}, {900, 578},
                                            {745, 438}, {860, 236}, {680, 228}, {760, 160}, {585, 104}};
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
        const float x = kChart[i][0], y = kChart[i][1];
        auto& b =
            kit::captionButton(ports, p.method, {std::string(game::kPickerPorts[i].name)}, {x - 75, y - 22, 150, 44});
        b.addHandler(std::string("NewGame.") + p.method, [&picker, m = p.choose] { (picker.*m)(); });
        auto& marker = kit::child(markers, p.marker, false);
        marker.add<platform::Image>().sprite = world.resources.addSprite("Images/marker");
        kit::place(marker, x - 93, y - 18, 36, 36);  // the anchor at the left end of the chosen port's plate
        picker.*p.field = &marker;
    }

    kit::letter(world.resources.addSprite("Images/marker"), "\u2693", {0.90f, 0.22f, 0.16f, 1});  // an anchor
    auto& pnameselected = kit::child(ngmenu, "pnameselected", false);
    kit::fill(kit::place(pnameselected, 1010, 400, 250, 80), {0.02f, 0.10f, 0.19f, 0.85f});
    auto& nameselected = kit::put(
        kit::style(kit::label(pnameselected, "nameselected", ""), 20, platform::Text::Align::Center, kit::look::gold),
        10, 5, 230, 70);
    picker.pnameselected = &pnameselected;
    picker.nameselected = &nameselected.object();

    // Marking the saved game follows the play handler on the same button, so it only ever
    // confirms a game whose initial state was just written.
    auto& playbtn = kit::spriteButton(world, ngmenu, "playbtn", "Images/Buttons/play/play", false);
    kit::place(playbtn, 1010, 500, 250, 100);
    auto& ngbutton = playbtn.object().add<game::NGbutton>();
    playbtn.addHandler("NewGame.PlayGame", [&picker] { picker.PlayGame(); });
    playbtn.addHandler("NGbutton.NewGame", [&ngbutton] { ngbutton.NewGame(); });
    picker.playbutton = &playbtn.object();
    t.playbtn = &playbtn.object();
}

void newGameConfirm(TitleScene& t) {
    auto& confirm = kit::child(*t.canvas, "ngmenuconfirm", false);
    kit::modal(confirm, 320, 170, 640, 380);
    t.t7 =
        &kit::put(kit::style(kit::label(confirm, "t7", std::string(game::pickerEnglish()[6])), 18), 360, 195, 560, 210);
    t.picker->object().get<game::NGLanguageUpdate>()->t7 = t.t7;
    kit::put(kit::button(confirm, "yes"), 390, 430, 230, 90).addHandler("MainMenu.ConfirmNewGame", [c = t.menu] {
        c->ConfirmNewGame();
    });
    kit::put(kit::button(confirm, "no"), 660, 430, 230, 90).addHandler("MainMenu.CancelNewGame", [c = t.menu] {
        c->CancelNewGame();
    });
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
    t.textinfo = &kit::onLoadingLayer(
        kit::place(kit::style(kit::label(*t.canvas, "textinfo", "While we get your ship ready, here is a tip:", false),
                              22, platform::Text::Align::Center, kit::look::gold)
                       .object(),
                   40, 70, 1200, 60));
}

void updatePrompt(TitleScene& t) {
    auto& c = t.canvas->add<game::UpdateNow>();
    c.URL = config().versionFileUrl;
    c.storePage = config().gameStorePage;
    auto& prompt = kit::child(*t.canvas, "newVersionAvailable", false);
    kit::modal(prompt, 340, 200, 600, 320);
    c.text = &kit::put(kit::style(kit::label(prompt, "text", "A new version is available!"), 24,
                                  platform::Text::Align::Center, kit::look::navy),
                       370, 225, 540, 130);
    auto& update = kit::captionButton(prompt, "update", {"Update"}, {380, 390, 250, 90});
    update.addHandler("UpdateNow.UpdateGame", [&c] { c.UpdateGame(); });
    c.updatetext = update.object().get<platform::Text>();
    auto& link = kit::captionButton(prompt, "storepage", {"Store page"}, {650, 390, 250, 90});
    c.storetext = link.object().get<platform::Text>();
    link.addHandler("UpdateNow.OpenURL", config().gameStorePage, [&c](const std::string& url) { c.OpenURL(url); });
    c.newVersionAvailable = &prompt;
}

// The exit button in the title's top-right corner, and what it opens.
game::ExitManager& exitButton(World& world, TitleScene& t) {
    auto& c = t.canvas->add<game::ExitManager>();
    c.impact = kit::clip("impact", 0.3);
    c.otherAppPage = config().otherAppStorePage;
    auto& exit = kit::spriteButton(world, *t.canvas, "exit", "Images/Buttons/exit");
    exit.addHandler("ExitManager.ExitPanel", [&c] { c.ExitPanel(); });
    kit::place(exit, 1172, 24, 84, 84);
    kit::letter(exit.object().get<platform::Image>()->sprite, "\u2716", {0.76f, 0.26f, 0.20f, 1});  // a cross
    return c;
}

// The exit panel: thanks, the other app's store page, back to the title, or quit.
void exitPanel(World& world, TitleScene& t, game::ExitManager& c) {
    auto& panel = kit::animatedPanel(*t.canvas, "exitpanel");
    kit::modal(panel, 340, 130, 600, 460);
    c.exitpanel = &panel;
    c.text = &kit::put(
        kit::style(kit::label(panel, "text", "Thank you!"), 22, platform::Text::Align::Center, kit::look::navy), 370,
        150, 540, 120);
    auto& other = kit::spriteButton(world, panel, "othergame", "Images/Buttons/othergame");
    other.addHandler("ExitManager.OpenVellomir", [&c] { c.OpenVellomir(); });
    kit::place(other, 440, 290, 400, 110);
    kit::letter(other.object().get<platform::Image>()->sprite, "\u2605 \u2605 \u2605", {0.86f, 0.56f, 0.12f, 1});
    kit::put(kit::button(panel, "resume"), 380, 450, 250, 100).addHandler("ExitManager.Resume", [&c] { c.Resume(); });
    kit::put(kit::button(panel, "quit"), 650, 450, 250, 100).addHandler("MainMenu.QuitGame", [m = t.menu] {
        m->QuitGame();
    });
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
    camera.transform.setPosition({0, 7, -8});
    camera.transform.setEulerAngles({4, 0, 0});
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

    // Later objects lie over earlier ones: the title's own buttons first, then the panels that open
    // over them, the first-run language panel and the loading screen on top of everything.
    titleButtons(world, t);
    game::ExitManager& exit = exitButton(world, t);
    buildMainMenuServices(world, canvas);
    settingsPanel(t, flags);
    portPicker(world, t);
    newGameConfirm(t);
    exitPanel(world, t, exit);
    updatePrompt(t);
    consent(t);
    languagePanel(t, flags);
    loadingScreen(world, t);
    kit::sceneSettings(world);
    bindMenu(t);
}

}  // namespace scenes
