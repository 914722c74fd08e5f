// The hub scene's fleet objects: the mode menu, the 14 boat models in their category containers,
// the boat-select panel and the boat list with their stat bars and buy panels, the customise
// panel with its three editors, and the play and home buttons with the loading screen.
//
// One object per job is shared by the components that bind it under different names: the
// boat-select panel is the mode menu's `selectboat` and the customise menu's play view, the boat
// list is the list's `changeboat` and the customise menu's `boatlistmenu`, the customise panel is
// the menu's `customizemenu` and every editor's `customizepanel`.

#include <array>
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "fleet/BSelectFunctions.h"
#include "fleet/BSelector.h"
#include "fleet/ButtonsSelection.h"
#include "fleet/BuyBoats.h"
#include "fleet/CapacityBar.h"
#include "fleet/ChangeBoatMenu.h"
#include "fleet/ChangeColor.h"
#include "fleet/ChangeFlag.h"
#include "fleet/ChangeTextCustomize.h"
#include "fleet/CustomizeMenu.h"
#include "fleet/EarningBar.h"
#include "fleet/InitAnims.h"
#include "fleet/LengthBar.h"
#include "fleet/ProgressBoat.h"
#include "fleet/SpeedoBar.h"
#include "fleet/StartGame.h"
#include "fleet/WeightBar.h"
#include "fleet/boatTables.h"
#include "frontend/QuestSlider.h"
#include "frontend/backmusic.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/hubLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::Text;
using platform::World;
using namespace hub;
constexpr auto kLeft = Text::Align::Left;
constexpr auto kRight = Text::Align::Right;

// Boat N's place in the boat list: section (category - 1) and slot.
game::BoatSlot slotOf(int n) { return *game::slotOfBoat(n); }

// What the panel helpers build and bind to each other.
struct Hub {
    Hub(World& w, Object& c, game::backmusic& m) : world(w), canvas(c), music(m) {}
    World& world;
    Object& canvas;
    game::backmusic& music;
    std::shared_ptr<platform::AudioClip> click = kit::clip("click", 0.2);
    std::shared_ptr<platform::AudioClip> error = kit::clip("error", 0.4);
    std::shared_ptr<platform::AudioClip> buy = kit::clip("buy", 0.8);

    // One component per job, on the canvas: its audio source plays their clips.
    game::StartGame* mode = nullptr;
    game::InitAnims* anims = nullptr;
    game::ChangeBoatMenu* tabs = nullptr;
    game::BSelectFunctions* carousel = nullptr;
    game::BuyBoats* shop = nullptr;
    game::ButtonsSelection* launch = nullptr;
    game::CustomizeMenu* customise = nullptr;
    game::ChangeColor* hullEditor = nullptr;
    game::ChangeFlag* flagEditor = nullptr;
    game::ChangeTextCustomize* nameEditor = nullptr;

    Object* cam1 = nullptr;  // the hub camera
    Object* cam2 = nullptr;  // the editors' close-up
    std::array<Object*, 3> containers{};
    std::array<Object*, game::kBoatCount> hulls{}, flags{}, plates{}, plates2{};
    HubLettering lettered;
};

// A button with one of the fleet panels' words; the front end puts it in the player's language.
platform::Button& worded(Object& parent, std::string name, const char* english, std::vector<Text*>& words, kit::Box at,
                         bool active = true) {
    auto& b = kit::captionButton(parent, std::move(name), {english}, at, active);
    words.push_back(b.object().get<Text>());
    return b;
}

// A buy button that names its price.
platform::Button& priced(Hub& h, Object& parent, std::string name, int32_t price, kit::Box at, bool active) {
    auto& b = kit::captionButton(parent, std::move(name), {game::pricedCaption("buy", price)}, at, active);
    h.lettered.priced.push_back({b.object().get<Text>(), price});
    return b;
}

// ---- The boat models ----

// The names of boat N's two plates: c1t/c1tt .. c5t, t1t .. t5t, cr1t .. cr4t.
std::string plateName(int n, bool second) {
    const char* prefix[] = {"c", "t", "cr"};
    const game::BoatSlot s = slotOf(n);
    return prefix[s.section] + std::to_string(s.slot + 1) + (second ? "tt" : "t");
}

// The 14 models in the containers of their categories, in slot order; only the first of each
// starts shown and no container does until the list picks one. With only the boat on show
// active, the editors' lookups by tag find its hull ("barcaculoare") and flag ("flag").
void boatModels(Hub& h) {
    auto& boats = h.world.createObject("boats");
    boats.transform.setPosition({0, 1.12f, 0});  // afloat on the harbour's water
    auto& water = h.world.createObject("water");
    auto& sea = water.add<platform::Renderer>();
    sea.mesh.shape = platform::Mesh::Shape::Sea;
    sea.sharedMaterials = {h.world.resources.addMaterial("Sea/water", {0.02f, 0.17f, 0.27f, 1})};
    const char* names[] = {"cargo", "tanker", "passenger"};
    for (size_t s = 0; s < 3; ++s) {
        h.containers[s] = &kit::child(boats, names[s], false);
        h.containers[s]->add<game::BSelector>();
    }
    for (int n = 1; n <= game::kBoatCount; ++n) {
        const game::BoatSlot s = slotOf(n);
        auto& model = kit::child(*h.containers[size_t(s.section)], "boat" + std::to_string(n), s.slot == 0);
        const bool paintable = game::hullSlot(n).has_value();  // boat 14 keeps its own paint
        auto& hull = kit::child(model, paintable ? "b" + std::to_string(n) : "hull");
        auto& look = hull.add<platform::Renderer>();
        look.sharedMaterials = kit::hullMaterials(h.world, n);
        look.mesh = kit::boatMesh(n);
        if (paintable) {
            hull.setTag("barcaculoare");
            h.hulls[size_t(n - 1)] = &hull;
        }
        auto& flag = kit::child(model, "f" + std::to_string(n));
        flag.setTag("flag");
        flag.add<platform::Renderer>().sharedMaterials = {kit::plainFlag(h.world)};
        kit::placeFlag(flag, look.mesh);
        h.flags[size_t(n - 1)] = &flag;
        for (bool second : {false, true}) {
            auto& plate = kit::label(model, plateName(n, second), std::string(game::ChangeTextCustomize::kDefaultName));
            plate.color = {1, 1, 1, 1};  // the name colour of a new game
            kit::placePlate(plate.object(), look.mesh, second);
            (second ? h.plates2 : h.plates)[size_t(n - 1)] = &plate.object();
        }
    }
}

// ---- The hub's side menus ----

// The button group holds the left menu, which holds the hub's play button (it opens the mode
// menu) and the boat list's button; the right menu holds home. The group and the right menu slide
// in as the hub starts. Either panel flips the whole left side away, so neither opener can be
// pressed while the other panel is up.
void sideMenus(Hub& h) {
    auto& buttons = kit::animatedPanel(h.canvas, "buttons");
    h.anims->buttons = &buttons;
    auto& menuleft = kit::animatedPanel(buttons, "menuleft", true);
    h.mode->menuleft = &menuleft;

    auto& playbtn = kit::place(kit::child(menuleft, "playbtn"), 500, 596, 280, 104);
    playbtn.add<platform::Image>().sprite = h.world.resources.addSprite("Images/Buttons/play/play");
    playbtn.add<platform::Button>().addHandler("StartGame.StartMenu", [c = h.mode] { c->StartMenu(); });
    h.lettered.playbtn = &playbtn;

    auto& changeboat = kit::place(kit::child(menuleft, "changeboat"), 796, 612, 220, 72);
    h.lettered.changeboat = &style(changeboat.add<Text>(), 14);
    h.lettered.changeboat->text = "boats&customize";
    changeboat.add<platform::Button>().addHandler("InitAnims.ChangeBoat", [c = h.anims] { c->ChangeBoat(); });

    auto& menuright = kit::animatedPanel(h.canvas, "menuright");
    auto& home = kit::captionButton(menuright, "home", {"home"}, {1024, 88, 240, 56});
    h.lettered.home = home.object().get<Text>();
    home.addHandler("ButtonsSelection.HomeMenu", [c = h.launch] { c->HomeMenu(); });
    h.mode->menuright = &menuright;
    h.anims->menuright = &menuright;
}

// ---- The mode menu ----

struct ModeTile {
    const char* tile;
    Object* game::StartGame::*tileField;
    const char* caption;
    const char* captionName;
    Text* game::StartGame::*captionField;
    const char* locked;
    Object* game::StartGame::*lockedField;
    const char* open;
    Object* game::StartGame::*openField;
    const char* play;
    Object* game::StartGame::*playField;
    const char* binding;
    void (game::StartGame::*pick)();
};

// A mode's tile: its name, the locked icon (tapping it tells the level the mode needs), and, once
// the level allows, the open icon and the pick button, which also gives the boat-select panel
// its theme.
void modeTile(Hub& h, Object& menu, const ModeTile& m, float x) {
    game::StartGame& c = *h.mode;
    auto& tile = kit::image(h.world, menu, m.tile, std::string("Images/Modes/") + m.tile);
    kit::place(tile, x, 72, 296, 296);
    c.*m.tileField = &tile.object();
    auto& caption = kit::label(tile.object(), m.captionName, m.caption);
    card(caption.object(), kChip, 20, 12, 256, 44);
    c.*m.captionField = &style(caption, 20);
    // While locked the whole tile answers a click, the lock badge in its middle.
    auto& locked = kit::place(kit::child(tile.object(), m.locked), 0, 0, 296, 296);
    locked.add<platform::Image>().color = {0, 0, 0, 0};
    locked.add<platform::Button>().addHandler(m.binding, [&c, f = m.pick] { (c.*f)(); });
    kit::place(kit::image(h.world, locked, "lock", "Images/lock"), 108, 96, 80, 80);
    c.*m.lockedField = &locked;
    c.*m.openField = &kit::place(kit::image(h.world, tile.object(), m.open, "Images/unlocked", false), 108, 96, 80, 80);
    auto& play = worded(tile.object(), m.play, "play", h.lettered.play, {48, 216, 200, 60}, false);
    play.addHandler(m.binding, [&c, f = m.pick] { (c.*f)(); });
    play.addHandler("backmusic.SelectBoat", [&music = h.music] { music.SelectBoat(); });
    c.*m.playField = &play.object();
}

void startmenu(Hub& h) {
    using S = game::StartGame;
    S& c = *h.mode;
    auto& menu = card(kit::animatedPanel(h.canvas, "startmenu"), kPanel, kPanelX, kPanelY, kPanelW, kPanelH);
    c.startmenu = &menu;
    c.modetext =
        &placeText(kit::label(menu, "modetext", "Choose the game mode to make money and buy all the businesses:"), 20,
                   12, 932, 48, 17);
    const ModeTile tiles[] = {
        {"paneltext2", &S::paneltext2, "cargo", "cargotext", &S::cargotext, "cargoi", &S::cargoi, "cargoa", &S::cargoa,
         "play2", &S::play2, "StartGame.PlayCargo", &S::PlayCargo},
        {"paneltext3", &S::paneltext3, "tanker", "oiltext", &S::oiltext, "oili", &S::oili, "oila", &S::oila, "play3",
         &S::play3, "StartGame.PlayOil", &S::PlayOil},
        {"paneltext4", &S::paneltext4, "passengers", "cruisetext", &S::cruisetext, "cruisei", &S::cruisei, "cruisea",
         &S::cruisea, "play4", &S::play4, "StartGame.PlayCruise", &S::PlayCruise},
    };
    for (size_t k = 0; k < std::size(tiles); ++k) modeTile(h, menu, tiles[k], 26 + 312 * float(k));
    c.levelinfo = &placeText(kit::label(menu, "levelinfo", "You can choose a game mode depending on your level!"), 20,
                             380, 932, 36, 15, kMuted)
                       .object();

    // The quest row: its progress, the gauge, and where the quest's start button takes the caption's place.
    c.qinfo = &placeText(kit::label(menu, "qinfo", "consecutive jobs"), 652, 432, 300, 44, 14, kMuted, kLeft);
    c.qprog = &placeText(kit::label(menu, "qprog", "QUEST: 0/10"), 26, 432, 220, 44, 16, kWhite, kLeft);
    auto& bar = kit::place(kit::child(menu, "QBar"), 256, 440, 380, 28);
    auto& slider = bar.add<platform::Slider>();
    auto& gauge = bar.add<game::QuestSlider>();
    gauge.slider = &slider;
    gauge.fill = &kit::place(kit::child(bar, "fill"), 0, 22, 380, 4).add<platform::Image>();
    gauge.gradient = platform::Gradient{{0, {0.9f, 0.6f, 0.1f, 1}}, {1, {0.2f, 0.8f, 0.3f, 1}}};
    c.QBar = &gauge;
    gauge.cons = &c.qinfo->object();  // the progress display gives way once the quest is open
    gauge.que = &c.qprog->object();

    auto& back = worded(menu, "back", "back", h.lettered.back, {26, 540, 200, 60});
    back.addHandler("StartGame.BackToMenu", [&c] { c.BackToMenu(); });
    c.click = h.click;
    c.wrong = kit::clip("wrong", 0.5);
    c.cargo = h.containers[0];
    c.tanker = h.containers[1];
    c.passenger = h.containers[2];
}

// ---- What the boat-select panel and the boat list share ----

void carousel(Hub& h, Object& panel) {
    auto& previous = kit::captionButton(panel, "previous", {"<", 30}, {300, 280, 72, 120});
    previous.addHandler("BSelectFunctions.Back", [c = h.carousel] { c->Back(); });
    auto& next = kit::captionButton(panel, "next", {">", 30}, {908, 280, 72, 120});
    next.addHandler("BSelectFunctions.Next", [c = h.carousel] { c->Next(); });
}

template <class Bar>
game::StatBar& statBar(Hub& h, Object& panel, const char* name, const char* caption, Text** captionLabel, int k) {
    auto& row = kit::place(kit::child(panel, name), 12, 10 + 56 * float(k), 240, 52);
    auto& bar = row.add<Bar>();
    auto& fill = kit::image(h.world, row, "Statsbar", "Images/statbar");
    kit::place(fill, 0, 28, 240, 16);
    fill.fillAmount = 0;
    bar.Statsbar = &fill.object();
    *captionLabel = &placeText(kit::label(row, "cat", caption), 0, 0, 120, 26, 13, kMuted, kLeft);
    bar.i = &placeText(kit::label(row, "i", ""), 120, 0, 120, 26, 13, kWhite, kRight);
    bar.speed = 60;  // per cent a second: the longest bar fills in under two seconds
    bar.currentAmount = 0;
    return bar;
}

// The five stat bars of the boat on show. The boat-select panel's bars put their own captions in
// the player's language; the boat list's are set by a ProgressBoat of their panel. Both sit at the
// right of the boat on show.
Object& statsPanel(Hub& h, Object& parent, const char* name, bool ownCaptions) {
    auto& panel = card(kit::child(parent, name, false), kPanel, 1000, 96, 264, 292);
    std::array<Text*, game::kStatBarCount> captions{};
    std::array<game::StatBar*, game::kStatBarCount> bars{
        &statBar<game::SpeedoBar>(h, panel, "speed", "speed", &captions[0], 0),
        &statBar<game::CapacityBar>(h, panel, "capacity", "capacity", &captions[1], 1),
        &statBar<game::LengthBar>(h, panel, "length", "length", &captions[2], 2),
        &statBar<game::WeightBar>(h, panel, "weight", "weight", &captions[3], 3),
        &statBar<game::EarningBar>(h, panel, "earnings", "earnings", &captions[4], 4),
    };
    if (ownCaptions) {
        for (size_t k = 0; k < bars.size(); ++k) bars[k]->cat = captions[k];
    } else {
        auto& c = panel.add<game::ProgressBoat>();
        c.cat1 = captions[0];
        c.cat2 = captions[1];
        c.cat3 = captions[2];
        c.cat4 = captions[3];
        c.cat5 = captions[4];
    }
    return panel;
}

// A price panel with its buy button; shown by the shop for a boat on sale in its currency, under
// the boat's figures.
Object& pricePanel(Hub& h, Object& parent, const std::string& name, const std::string& labelName, Text** price,
                   Color currency) {
    auto& panel = card(kit::child(parent, name, false), kPanel, 1000, 400, 264, 124);
    *price = &placeText(kit::label(panel, labelName, ""), 0, 6, 264, 48, 20, currency);
    auto& buy = worded(panel, "buy", "buy", h.lettered.buy, {32, 60, 200, 56});
    buy.addHandler("BuyBoats.BuyBoat", [c = h.shop] { c->BuyBoat(); });
    return panel;
}

Object& customiseButton(Hub& h, Object& parent, const char* name, const char* binding,
                        void (game::CustomizeMenu::*open)()) {
    auto& b = kit::spriteButton(h.world, parent, name, "Images/Buttons/customize/customize", false);
    kit::place(b, 1000, 536, 264, 64);
    b.addHandler(binding, [c = h.customise, open] { (c->*open)(); });
    return b.object();
}

// The boat panels' way back, at the bottom left of the boat on show.
platform::Button& backButton(Hub& h, Object& panel, std::string name) {
    return worded(panel, std::move(name), "back", h.lettered.back, {300, 624, 180, 64});
}

// A caption over the sea, on a chip of its own.
Text& seaCaption(Object& panel, std::string name, std::string text, float x, float y, float w, float h, int size) {
    auto& t = kit::label(panel, std::move(name), std::move(text));
    card(t.object(), kChip, x, y, w, h);
    return style(t, size);
}

// ---- The boat-select panel: the mode menu's pick leads here, play leaves for the sea ----

void selectboat(Hub& h) {
    auto& panel = kit::animatedPanel(h.canvas, "selectboat");
    h.mode->selectboat = &panel;
    h.customise->playmenu = &panel;
    h.mode->pleaselect =
        &seaCaption(panel, "pleaselect", "Choose the ship you want to play with:", 340, 92, 600, 48, 17);
    carousel(h, panel);
    h.mode->statsplay = h.anims->statsplay = &statsPanel(h, panel, "statsplay", true);

    game::BuyBoats& shop = *h.shop;
    shop.buycash = &pricePanel(h, panel, "buycash", "cashprice", &shop.cashprice, kCash);
    shop.buycoin = &pricePanel(h, panel, "buycoin", "coinprice", &shop.coinprice, kCoins);
    shop.customize = h.lettered.customize = &customiseButton(
        h, panel, "customize", "CustomizeMenu.ShowCustomizeFromPlay", &game::CustomizeMenu::ShowCustomizeFromPlay);
    auto& play = kit::spriteButton(h.world, panel, "playbutton", "Images/Buttons/play/play", false);
    kit::place(play, 500, 596, 280, 104);
    play.addHandler("ButtonsSelection.BackToPlay", [c = h.launch] { c->BackToPlay(); });
    shop.playbutton = &play.object();
    h.launch->playbtn = &play.object();

    auto& back = backButton(h, panel, "backtomode");
    back.addHandler("StartGame.BackToMode", [c = h.mode] { c->BackToMode(); });
    back.addHandler("backmusic.HideBoatSelect", [&music = h.music] { music.HideBoatSelect(); });
}

// ---- The boat list: the three category tabs, the carousel, buy and customise ----

void boatlistmenu(Hub& h) {
    auto& panel = kit::animatedPanel(h.canvas, "boatlistmenu");
    h.anims->changeboat = &panel;
    h.customise->boatlistmenu = &panel;

    game::ChangeBoatMenu& t = *h.tabs;
    h.anims->tabs = &t;
    struct Tab {
        const char* name;
        const char* picture;
        const char* highlight;
        Object* game::ChangeBoatMenu::*field;
        const char* binding;
        void (game::ChangeBoatMenu::*set)();
    };
    const Tab table[] = {
        {"cargotab", "Images/Tabs/cargo", "cargoactive", &game::ChangeBoatMenu::cargoactive, "ChangeBoatMenu.SetCargo",
         &game::ChangeBoatMenu::SetCargo},
        {"tankertab", "Images/Tabs/tanker", "tankeractive", &game::ChangeBoatMenu::tankeractive,
         "ChangeBoatMenu.SetTanker", &game::ChangeBoatMenu::SetTanker},
        {"passengertab", "Images/Tabs/passengers", "passengeractive", &game::ChangeBoatMenu::passengeractive,
         "ChangeBoatMenu.SetPassengers", &game::ChangeBoatMenu::SetPassengers},
    };
    // The three tabs side by side over the boat, each with its kind's picture; the open one's
    // highlight runs along its foot.
    float x = 334;
    for (const Tab& tab : table) {
        auto& b = kit::button(panel, tab.name);
        auto& picture = b.object().add<platform::Image>();
        picture.sprite = h.world.resources.addSprite(tab.picture);
        kit::letter(picture.sprite, "", kit::look::start);  // one colour for the three: the edge tells the open one
        kit::place(b, x, 88, 196, 52);
        x += 208;
        b.addHandler(tab.binding, [&t, f = tab.set] { (t.*f)(); });
        t.*tab.field =
            &kit::place(kit::image(h.world, b.object(), tab.highlight, "Images/tabactive", false), 0, 46, 196, 6);
    }
    t.categoryname = &seaCaption(panel, "categoryname", "cargo", 440, 150, 400, 44, 18);
    t.cargo = h.containers[0];
    t.tanker = h.containers[1];
    t.passenger = h.containers[2];
    t.click = h.click;

    carousel(h, panel);
    h.mode->statsboatlist = h.anims->statsboatlist = &statsPanel(h, panel, "statsboatlist", false);
    game::BuyBoats& shop = *h.shop;
    shop.buycash2 = &pricePanel(h, panel, "buycash2", "cashprice2", &shop.cashprice2, kCash);
    shop.buycoin2 = &pricePanel(h, panel, "buycoin2", "coinprice2", &shop.coinprice2, kCoins);
    shop.customize2 = h.lettered.customize2 = &customiseButton(
        h, panel, "customize2", "CustomizeMenu.ShowCustomizeFromList", &game::CustomizeMenu::ShowCustomizeFromList);
    backButton(h, panel, "backmenu").addHandler("InitAnims.BackMenu", [c = h.anims] { c->BackMenu(); });
}

// ---- The customise panel and its three editors ----

void customizemenu(Hub& h) {
    auto& panel = kit::animatedPanel(h.canvas, "customizemenu");
    h.customise->customizemenu = &panel;
    h.hullEditor->customizepanel = h.flagEditor->customizepanel = h.nameEditor->customizepanel = &panel;
    float y = 200;  // the three editors down the right of the boat's close-up
    auto editor = [&](const char* name, const char* caption, const char* binding, auto open) {
        auto& b = kit::captionButton(panel, name, {caption}, {1040, y, 224, 64});
        y += 76;
        b.addHandler(binding, open);
        return b.object().get<Text>();
    };
    h.lettered.culoare =
        editor("culoare", "COLOR", "ChangeColor.ChangeColorr", [c = h.hullEditor] { c->ChangeColorr(); });
    h.lettered.flag = editor("flag", "FLAG", "ChangeFlag.ShowFlag", [c = h.flagEditor] { c->ShowFlag(); });
    h.lettered.textul = editor("textul", "TEXT", "ChangeTextCustomize.ShowFlag", [c = h.nameEditor] { c->ShowFlag(); });
    backButton(h, panel, "back").addHandler("CustomizeMenu.HideCustomize", [c = h.customise] { c->HideCustomize(); });
}

// Each editor's picker is its own, bound by its handler's name: a hull pick never paints a name.
platform::ColorPicker& picker(Object& panel, const char* binding, float y) {
    auto& p = kit::place(kit::child(panel, "picker"), 62, y, 260, 260).add<platform::ColorPicker>();
    p.binding = binding;
    return p;
}

// An editor's panel at the right of the boat's close-up, and its way back at the panel's foot.
Object& editorPanel(Hub& h, const char* name) {
    return card(kit::child(h.canvas, name, false), kPanel, 880, 84, 384, 624);
}
platform::Button& editorBack(Hub& h, Object& panel) {
    return worded(panel, "back", "back", h.lettered.back, {20, 548, 180, 60});
}

void pickerpanel(Hub& h) {
    using C = game::ChangeColor;
    C& c = *h.hullEditor;
    auto& panel = editorPanel(h, "pickerpanel");
    c.pickerpanel = &panel;
    c.picker = &picker(panel, "ChangeColor.OnColorChanged", 40);
    auto& save = priced(h, panel, "butonculoare", C::kPrice, {62, 320, 260, 60}, false);
    save.addHandler("ChangeColor.SaveColor", [&c] { c.SaveColor(); });
    c.butonculoare = &save.object();
    editorBack(h, panel).addHandler("ChangeColor.HideColorMenu", [&c] { c.HideColorMenu(); });
    c.cam1 = h.cam1;
    c.cam2 = h.cam2;
    c.click = h.click;
    c.error = h.error;
    c.buy = h.buy;
    Object* C::*const hulls[] = {&C::b1, &C::b2, &C::b3,  &C::b4,  &C::b5,  &C::b6, &C::b7,
                                 &C::b8, &C::b9, &C::b10, &C::b11, &C::b12, &C::b13};
    for (size_t k = 0; k < std::size(hulls); ++k) c.*hulls[k] = h.hulls[k];
}

void flagpanel(Hub& h) {
    using F = game::ChangeFlag;
    F& c = *h.flagEditor;
    auto& panel = editorPanel(h, "flagpanel");
    c.flagpanel = &panel;
    for (int k = 1; k <= game::kFlagCount; ++k) {  // four to a row
        auto& b =
            kit::spriteButton(h.world, panel, "flag" + std::to_string(k), "Images/Flags/flag" + std::to_string(k));
        kit::letter(b.object().get<platform::Image>()->sprite, "\u2691",
                    kit::boatFlag(h.world, k)->color);  // in its colour
        kit::place(b, 20 + 88 * float((k - 1) % 4), 16 + 62 * float((k - 1) / 4), 80, 54);
        b.addHandler("ChangeFlag.Flag" + std::to_string(k), [&c, k] { c.tapFlag(k); });
    }
    auto& price = card(kit::child(panel, "flagprice", false), kInset, 20, 460, 344, 68);
    placeText(kit::label(price, "price", "200"), 0, 0, 140, 68, 20, kCoins);
    auto& buy = worded(price, "buy", "buy", h.lettered.buy, {150, 8, 184, 52});
    buy.addHandler("ChangeFlag.BuyFlag", [&c] { c.BuyFlag(); });
    c.flagprice = &price;
    editorBack(h, panel).addHandler("ChangeFlag.HideFlagMenu", [&c] { c.HideFlagMenu(); });
    c.cam1 = h.cam1;
    c.cam2 = h.cam2;
    c.click = h.click;
    c.error = h.error;
    c.buy = h.buy;
    std::shared_ptr<platform::Material> F::*const mats[] = {
        &F::mat1,  &F::mat2,  &F::mat3,  &F::mat4,  &F::mat5,  &F::mat6,  &F::mat7,  &F::mat8,  &F::mat9,
        &F::mat10, &F::mat11, &F::mat12, &F::mat13, &F::mat14, &F::mat15, &F::mat16, &F::mat17, &F::mat18,
        &F::mat19, &F::mat20, &F::mat21, &F::mat22, &F::mat23, &F::mat24, &F::mat25, &F::mat26};
    for (int k = 1; k <= game::kFlagCount; ++k) c.*mats[k - 1] = kit::boatFlag(h.world, k);
    Object* F::*const flags[] = {&F::f1, &F::f2, &F::f3,  &F::f4,  &F::f5,  &F::f6,  &F::f7,
                                 &F::f8, &F::f9, &F::f10, &F::f11, &F::f12, &F::f13, &F::f14};
    for (size_t k = 0; k < std::size(flags); ++k) c.*flags[k] = h.flags[k];
}

void textpanel(Hub& h) {
    using T = game::ChangeTextCustomize;
    T& c = *h.nameEditor;
    auto& panel = editorPanel(h, "textpanel");
    c.textpanel = &panel;
    auto& field = kit::place(kit::child(panel, "playertext"), 20, 20, 344, 56).add<platform::InputField>();
    field.binding = "ChangeTextCustomize.OnEdit";
    field.characterLimit = 12;  // what a plate holds
    field.onValueChanged.push_back([&c](const std::string&) { c.OnEdit(); });
    c.playertext = &field;
    auto& saveText = priced(h, panel, "save", T::kNamePrice, {20, 86, 166, 56}, true);
    saveText.addHandler("ChangeTextCustomize.SaveText", [&c] { c.SaveText(); });
    auto& clear = kit::captionButton(panel, "clear", {"clear"}, {198, 86, 166, 56});
    h.lettered.clear = clear.object().get<Text>();
    clear.addHandler("ChangeTextCustomize.ClearText", [&c] { c.ClearText(); });
    c.picker = &picker(panel, "ChangeTextCustomize.OnColorChanged", 160);
    auto& save = priced(h, panel, "butonculoare", T::kColourPrice, {62, 434, 260, 60}, false);
    save.addHandler("ChangeTextCustomize.SaveColor", [&c] { c.SaveColor(); });
    c.butonculoare = &save.object();
    editorBack(h, panel).addHandler("ChangeTextCustomize.HideFlagMenu", [&c] { c.HideFlagMenu(); });
    c.cam1 = h.cam1;
    c.cam2 = h.cam2;
    c.click = h.click;
    c.error = h.error;
    c.buy = h.buy;
    Object* T::*const first[] = {&T::c1t, &T::c2t, &T::c3t, &T::c4t,  &T::c5t,  &T::t1t,  &T::t2t,
                                 &T::t3t, &T::t4t, &T::t5t, &T::cr1t, &T::cr2t, &T::cr3t, &T::cr4t};
    Object* T::*const second[] = {&T::c1tt, &T::c2tt, &T::c3tt, &T::c4tt,  &T::c5tt,  &T::t1tt,  &T::t2tt,
                                  &T::t3tt, &T::t4tt, &T::t5tt, &T::cr1tt, &T::cr2tt, &T::cr3tt, &T::cr4tt};
    for (size_t k = 0; k < game::kBoatCount; ++k) {
        c.*first[k] = h.plates[k];
        c.*second[k] = h.plates2[k];
    }
}

// ---- Leaving the hub: the loading screen of the launch ----

void loadingScreen(Hub& h) {
    game::ButtonsSelection& c = *h.launch;
    const kit::LoadingScreen s = kit::loadingScreen(h.world, h.canvas);
    c.loadingpanel = s.loadingpanel;
    s.bindTips(c);
    c.clicksound = h.click;
    c.maintheme = kit::clip("maintheme", 60.0);
    c.backmusic = &h.music.object();
}

// The bindings that are neither a panel's nor an editor's.
void bindRest(Hub& h) {
    game::InitAnims& a = *h.anims;
    a.click = h.click;
    game::BSelectFunctions& s = *h.carousel;
    s.cargo = h.containers[0];
    s.tanker = h.containers[1];
    s.passenger = h.containers[2];
    s.sursa = &h.canvas;
    s.click = h.click;
    game::BuyBoats& shop = *h.shop;
    // The lock of a boat not for sale yet, under the boat on show.
    shop.locked = &kit::place(kit::image(h.world, h.canvas, "locked", "Images/lock", false), 600, 440, 80, 80);
    shop.buy = h.buy;
    shop.error = h.error;
    h.customise->click = h.click;
}

}  // namespace

HubLettering buildMainMenu2Fleet(World& world, Object& canvas, game::backmusic& music) {
    Hub h{world, canvas, music};
    h.cam1 = world.findAny("Main Camera");
    h.cam2 = &world.createObject("cam2");  // the editors' close-up, on only while one is open
    h.cam2->add<platform::Camera>();
    // The boat on show from off its starboard bow; the close-up nearer, lower.
    auto aim = [](Object* cam, platform::Vec3 from, platform::Vec3 at) {
        if (!cam) return;
        const platform::Vec3 d = at - from;
        const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2957795f;
        cam->transform.setPosition(from);
        cam->transform.setEulerAngles({pitch, yaw, 0});
    };
    aim(h.cam1, {34, 12, 30}, {-8, 3, 0});
    aim(h.cam2, {26, 7, 22}, {-2, 2.5f, 4});
    h.cam2->setActive(false);
    // One order for the starts: the mode menu clears the shared debounce and the list shows the
    // last category before the shop and the editors look at the boat on show.
    h.mode = &canvas.add<game::StartGame>();
    h.anims = &canvas.add<game::InitAnims>();
    h.tabs = &canvas.add<game::ChangeBoatMenu>();
    h.carousel = &canvas.add<game::BSelectFunctions>();
    h.shop = &canvas.add<game::BuyBoats>();
    h.launch = &canvas.add<game::ButtonsSelection>();
    h.customise = &canvas.add<game::CustomizeMenu>();
    h.hullEditor = &canvas.add<game::ChangeColor>();
    h.flagEditor = &canvas.add<game::ChangeFlag>();
    h.nameEditor = &canvas.add<game::ChangeTextCustomize>();

    letterIcon(world, "Images/lock", "\u2298", {0.62f, 0.2f, 0.16f, 1});     // a barred circle: not yet
    letterIcon(world, "Images/unlocked", "\u2713", {0.2f, 0.62f, 0.3f, 1});  // a tick: open
    letterIcon(world, "Images/tabactive", " ", {0.99f, 0.8f, 0.28f, 1});     // the open tab's gold edge
    boatModels(h);
    sideMenus(h);
    startmenu(h);
    selectboat(h);
    boatlistmenu(h);
    customizemenu(h);
    pickerpanel(h);
    flagpanel(h);
    textpanel(h);
    bindRest(h);
    loadingScreen(h);
    return h.lettered;
}

}  // namespace scenes
