// The sea scene's trip half: the trip component with the 15 ports' markers and board rows, both
// job boards, the HUD's trip lines and gauges, the finish, objectives and tip panels, the quest
// banner and button, the deck cargo of every cargo and tanker boat, and the first voyage's
// panels. The board and the panels sit on a canvas of their own, which the HUD toggle leaves
// alone; the trip lines sit on the HUD.

#include <array>
#include <string>

#include "common/keys.h"
#include "common/ports.h"
#include "frontend/Languages.h"
#include "frontend/LevelSlider.h"
#include "frontend/PirateSlider.h"
#include "platform/core/world.h"
#include "sailing/voyage/InitTutorial.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"
#include "trips/CurseManager.h"
#include "trips/curseRules.h"

namespace scenes {

namespace {

using game::CurseManager;
using game::InitTutorial;
using platform::Object;
using platform::Text;
using platform::World;
using sea::Align;

// An object of the scene by name, or a fresh one at `at` where the sea has none.
Object& findOrMake(World& world, const std::string& name, const platform::Vec3& at) {
    if (Object* o = world.findAny(name)) return *o;
    Object& o = world.createObject(name);
    o.transform.setPosition(at);
    return o;
}

// A gauge at x, y, w, h; its fill, which takes the gradient's colour, is the lamp at its left end.
template <class T>
T& gaugeOn(Object& parent, const std::string& name, float max, const platform::Gradient& gradient, float x, float y,
           float w, float h) {
    auto& bar = kit::place(kit::child(parent, name), x, y, w, h);
    auto& slider = bar.add<platform::Slider>();
    slider.setMaxValue(max);
    auto& gauge = bar.add<T>();
    gauge.slider = &slider;
    gauge.fill = &kit::child(bar, "fill").add<platform::Image>();
    kit::place(*gauge.fill, -h - 4, 0, h, h);
    gauge.gradient = gradient;
    return gauge;
}

using kit::looks;

// A trip's destination as a player steers for it: a tall amber beacon with a lamp and a pennant,
// seen from far off, over the load point; round it on the water the area the trip ends in (the
// load point's reach), tinted and ringed with floats.
void destinationLooks(World& world, Object& beacon, Object& area) {
    constexpr platform::Color kAmber{1.0f, 0.72f, 0.1f, 1}, kRed{0.9f, 0.2f, 0.12f, 1};
    Object& body = kit::child(beacon, "beaconbody");
    body.transform.localPosition = {0, -12, 0};
    looks(world, body, platform::Mesh::Shape::Buoy, {6, 6, 6}, "Sea/beacon", kAmber);
    // A mast that stands over a boat's superstructure when seen from astern of it.
    Object& mast = kit::child(beacon, "beaconmast");
    mast.transform.localPosition = {0, 7, 0};
    looks(world, mast, platform::Mesh::Shape::Box, {2.4f, 30, 2.4f}, "Sea/beacon", kAmber);
    Object& top = kit::child(beacon, "beacontop");
    top.transform.localPosition = {0, 22, 0};
    looks(world, top, platform::Mesh::Shape::Ball, {5, 5, 5}, "Sea/floatred", kRed);
    Object& lamp = kit::child(beacon, "beaconlamp");
    lamp.transform.localPosition = {0, 22, 0};
    auto& light = lamp.add<platform::Light>();
    light.color = kAmber;
    light.intensity = 2;
    light.range = 40;
    Object& pennant = kit::child(beacon, "pennant");
    pennant.transform.localPosition = {0, 18, 0};
    pennant.transform.localScale = {3, 3, 3};
    looks(world, pennant, platform::Mesh::Shape::Flag, {2, 1.2f, 0.1f}, "Sea/pennant", kRed);
    Object& water = kit::child(area, "areawater");
    looks(world, water, platform::Mesh::Shape::Shallows, {2 * game::kWithinReach, 1, 2 * game::kWithinReach},
          "Sea/destination", kAmber);
    constexpr int kFloats = 16;
    for (int k = 0; k < kFloats; ++k) {
        const float a = float(k) * 6.2831853f / kFloats;
        Object& f = kit::child(area, "float" + std::to_string(k + 1));
        f.transform.localPosition = {std::sin(a) * game::kWithinReach, 0.3f, std::cos(a) * game::kWithinReach};
        looks(world, f, platform::Mesh::Shape::Ball, {1.6f, 1.6f, 1.6f}, k % 2 ? "Sea/float" : "Sea/floatred",
              k % 2 ? platform::Color{1, 1, 1, 1} : kRed);
    }
}

// The port objects and load points of the sea (made here where it has none), and the markers.
void ports(World& world, const Ocean& ocean, CurseManager& c) {
    for (const game::PortInfo& info : game::kPorts) {
        const size_t i = size_t(info.portid - 1);
        auto& r = c.ports[i];
        const platform::Vec3 load = game::loadPointPosition(info);
        r.port = ocean.ports[i] ? ocean.ports[i]
                                : &findOrMake(world, std::string(info.portObject),
                                              info.dock.position + game::dockForward(info) * 60.0f);
        r.load = ocean.loads[i] ? ocean.loads[i] : &findOrMake(world, std::string(info.loadPoint), load);
        // The markers stand over the load point: the "designated area" of an accepted trip.
        const platform::Vec3 at = r.load->transform.position();
        const bool made = !world.findAny(std::string(info.markerD));
        r.markerd = &findOrMake(world, std::string(info.markerD), at + platform::Vec3{0, 12, 0});
        r.markersh = &findOrMake(world, std::string(info.markerSh), at);
        if (made) destinationLooks(world, *r.markerd, *r.markersh);
    }
}

// Both boards in the job-board frame, over a dimmed screen: the heading above the board, the board
// a card of rows, one port each: its goods' icon, the port, the goods, distance, load, fuel and pay
// in columns, and the accept button at the row's end.
void boards(World& world, Object& menus, CurseManager& c) {
    auto& jobs = kit::child(menus, "jobs", false);
    sea::card(jobs, kit::look::cover, 0, 0, 1280, 720);
    c.jobs = &jobs;
    c.jtext = &sea::placeText(kit::label(jobs, "jtext", "jobs"), 140, 26, 1000, 56, 30, sea::kTitle);
    c.cargostanga = &sea::card(kit::child(jobs, "cargostanga", false), sea::kPanel, 140, 92, 1000, 600);
    c.cargodreapta = &sea::card(kit::child(jobs, "cargodreapta", false), sea::kPanel, 140, 92, 1000, 600);
    auto& closeEast = kit::captionButton(*c.cargostanga, "closestanga", {"X", 18}, {940, 8, 52, 44});
    closeEast.addHandler("CurseManager.HideCargoStanga", [p = &c] { p->HideCargoStanga(); });
    auto& closeWest = kit::captionButton(*c.cargodreapta, "closedreapta", {"X", 18}, {940, 8, 52, 44});
    closeWest.addHandler("CurseManager.HideCargoDreapta", [p = &c] { p->HideCargoDreapta(); });
    int rows[2] = {0, 0};
    for (const game::PortInfo& info : game::kPorts) {
        auto& r = c.ports[size_t(info.portid - 1)];
        const bool east = info.side == game::Side::East;
        Object& board = east ? *c.cargostanga : *c.cargodreapta;
        const std::string stem(info.rowStem);
        auto& row = kit::child(board, stem + "job");
        sea::card(row, sea::kRow, 16, 60 + float(rows[east ? 0 : 1]++) * 66, 968, 60);
        sea::placeText(kit::label(row, stem + "name", std::string(info.displayName)), 72, 0, 180, 60, 16, sea::kWhite,
                       Align::Left);
        r.distanta =
            &sea::placeText(kit::label(row, stem + "distanta", ""), 440, 0, 96, 60, 14, sea::kMuted, Align::Right);
        r.money = &sea::placeText(kit::label(row, stem + "money", ""), 756, 0, 88, 60, 17, sea::kCash, Align::Right);
        r.fuel = &sea::placeText(kit::label(row, stem + "fuel", ""), 668, 0, 80, 60, 14, sea::kMuted, Align::Right);
        r.greutate =
            &sea::placeText(kit::label(row, stem + "greutate", ""), 548, 0, 112, 60, 14, sea::kMuted, Align::Right);
        r.marfa = &sea::placeText(kit::label(row, stem + "marfa", ""), 258, 0, 174, 60, 14, sea::kWhite, Align::Left);
        // The row's colour chip, and the goods' icon on it.
        r.fundal = &kit::image(world, row, stem + "fundal", "Images/fillyellow");
        kit::place(*r.fundal, 6, 4, 56, 52);
        r.iconita = &kit::image(world, row, stem + "iconita", "Images/vegetables");
        kit::place(*r.iconita, 12, 8, 44, 44);
        const int32_t id = info.portid;
        auto& accept =
            kit::captionButton(row, stem + "accept", {.size = 16, .word = game::Word::Accept}, {856, 8, 104, 44});
        accept.addHandler("CurseManager." + std::string(info.acceptButton), [p = &c, id] { p->AcceptContract(id); });
    }
    for (const char* path : {"Images/fillyellow", "Images/fillred", "Images/fillbar"}) world.resources.addSprite(path);
    for (int32_t mode = 1; mode <= 3; ++mode)
        for (int32_t t = 1; t <= game::goodsTypeCount(mode); ++t)
            world.resources.addSprite(std::string(game::goods(mode, t)->icon));
}

// The trip lines of the HUD: the destination line on the top bar (its arrow beside it), the bonus and information
// panels (one at a time) at the top left under their buttons, the quest button in the right column and its banner in
// the middle, the experience and pirate-fight gauges.
void hudLines(Object& hud, game::Languages& captions, const game::SeaTexts& en, CurseManager& c) {
    c.destinationtext = &sea::placeText(kit::label(hud, "destinationtext", ""), 640, 4, 324, 32, 16);
    auto& bonus = sea::card(kit::animatedPanel(hud, "bonusinfo"), sea::kPanel, 92, 72, 330, 146);
    c.bonusinfo = &bonus;
    c.destinatie = &sea::placeText(kit::label(bonus, "destinatie", ""), 12, 6, 306, 30, 15, sea::kTitle);
    captions.timp =
        &sea::placeText(kit::label(bonus, "timp", std::string(en.timp)), 12, 40, 150, 28, 13, sea::kMuted, Align::Left);
    c.timetext = &sea::placeText(kit::label(bonus, "timetext", ""), 168, 40, 150, 28, 14, sea::kWhite, Align::Right);
    c.bonussuma = &sea::placeText(kit::label(bonus, "bonussuma", "0"), 12, 72, 306, 32, 18, sea::kCash);
    captions.damaget = &sea::placeText(kit::label(bonus, "damaget", std::string(en.damaget)), 12, 108, 150, 28, 13,
                                       sea::kMuted, Align::Left);
    c.damagetimes =
        &sea::placeText(kit::label(bonus, "damagetimes", "0/5"), 168, 108, 150, 28, 14, sea::kWhite, Align::Right);
    auto& info = sea::card(kit::animatedPanel(hud, "panouinfo"), sea::kPanel, 92, 72, 330, 156);
    c.panouinfo = &info;
    c.consecutive = &sea::placeText(kit::label(info, "consecutive", "Consecutive deliveries:0/10"), 12, 108, 306, 40,
                                    14, sea::kMuted);
    c.xpnr = &sea::placeText(kit::label(info, "xpnr", "Level 1"), 12, 6, 306, 30, 16, sea::kTitle, Align::Left);
    c.coinnr = &sea::placeText(kit::label(info, "coinnr", "0"), 168, 70, 150, 30, 16, sea::kCoins, Align::Right);
    c.cashnr = &sea::placeText(kit::label(info, "cashnr", "0"), 12, 70, 150, 30, 16, sea::kCash, Align::Left);
    c.levelBar = &gaugeOn<game::LevelSlider>(
        info, "levelBar", 300, platform::Gradient{{0, {0.85f, 0.2f, 0.1f, 1}}, {1, {0.2f, 0.8f, 0.3f, 1}}}, 36, 42, 282,
        18);

    auto& butonbonus =
        kit::captionButton(hud, "butonbonus", {.size = 14, .word = game::Word::Bonus}, {412, 12, 78, 40}, false);
    butonbonus.addHandler("CurseManager.BonusSus", [p = &c] { p->BonusSus(); });
    c.butonbonus = &butonbonus.object();
    auto& butonpanou = kit::captionButton(hud, "butonpanou", {.size = 14, .word = game::Word::Info}, {496, 12, 78, 40});
    butonpanou.addHandler("CurseManager.PanelSus", [p = &c] { p->PanelSus(); });
    c.butonpanou = &butonpanou.object();

    c.questicon = &kit::child(hud, "questicon");
    auto& startquest =
        kit::captionButton(hud, "startquest", {.size = 14, .word = game::Word::Quest}, {1196, 292, 72, 48}, false);
    startquest.addHandler("CurseManager.StartQuest", [p = &c] { p->StartQuest(); });
    c.startquest = &startquest.object();
    auto& questav = sea::card(kit::animatedPanel(hud, "questav"), sea::kPanel, 440, 348, 400, 44);
    captions.questav =
        &sea::placeText(kit::label(questav, "questavtext", std::string(en.questav)), 0, 0, 400, 44, 15, sea::kTitle);
    c.questav = &questav;

    // The fight: a card in the middle of the HUD with the count, the gauge, the hint and the blows.
    auto& pirate = sea::card(kit::child(hud, "pirate", false), sea::kPanel, 390, 66, 500, 390);
    c.pirate = &pirate;
    c.pirateBar = &gaugeOn<game::PirateSlider>(
        pirate, "pirateBar", 50, platform::Gradient{{0, {0.9f, 0.15f, 0.1f, 1}}, {1, {0.95f, 0.8f, 0.2f, 1}}}, 64, 176,
        400, 24);
}

// The labels of the pirate fight and of the cruise passengers that the trip component sets as
// the sea starts, and the cruise objects it hides; English as the scene's own. The fight's notices
// head its card, in the strip under the top bar that no dialog puts a button in (this canvas is
// over the pause menu's); the fight's result over the middle, the passengers' box under the right
// of the top bar and their three activities along the bottom centre.
void fightAndCruise(World& world, Object& menus, CurseManager& c) {
    const game::TripLabels& en = *game::tripLabels(game::lang::English);
    c.notification = &sea::placeText(kit::label(menus, "notification", ""), 406, 74, 468, 56, 14);
    c.attackinfo = &sea::placeText(kit::label(*c.pirate, "attackinfo", std::string(en.attackinfo)), 16, 66, 468, 64, 16,
                                   sea::kTitle);
    c.wintext = &sea::style(kit::label(menus, "wintext", std::string(en.wintext), false), 20);
    sea::card(c.wintext->object(), sea::kWin, 390, 220, 500, 100);
    c.losetext = &sea::style(kit::label(menus, "losetext", std::string(en.losetext), false), 20);
    sea::card(c.losetext->object(), sea::kWarn, 390, 220, 500, 100);
    // The fight's outcome as a face over its result panel.
    kit::place(kit::image(world, c.wintext->object(), "winface", "Images/Faces/happy"), 214, -76, 72, 72);
    kit::place(kit::image(world, c.losetext->object(), "loseface", "Images/Faces/angry"), 214, -76, 72, 72);
    auto& infobox = sea::card(kit::child(menus, "infobox", false), sea::kPanel, 856, 116, 330, 84);
    c.infobox = &infobox;
    c.satisfaction =
        &sea::placeText(kit::label(infobox, "satisfaction", std::string(en.satisfaction)), 12, 6, 306, 32, 14);
    c.incomes = &sea::placeText(kit::label(infobox, "incomes", std::string(en.incomes)), 12, 44, 200, 32, 13,
                                sea::kMuted, Align::Left);
    // The passengers' mood, a face at the box's top right.
    c.satisfaction->object().get<platform::RectTransform>()->width = 256;
    auto face = [&](Object& parent, const char* mood, bool active, float x, float y, float size) -> Object& {
        return kit::place(kit::image(world, parent, mood, std::string("Images/Faces/") + mood, active), x, y, size,
                          size);
    };
    c.happy = &face(infobox, "happy", false, 278, 4, 40);
    c.sad = &face(infobox, "sad", false, 278, 4, 40);
    c.angry = &face(infobox, "angry", false, 278, 4, 40);
    c.cinema = &kit::place(kit::child(menus, "cinema", false), 728, 604, 160, 56);
    c.cinemat = &sea::style(kit::label(*c.cinema, "cinemat", std::string(en.cinemat)), 14);
    c.food = &kit::place(kit::child(menus, "food", false), 560, 604, 160, 56);
    c.foodt = &sea::style(kit::label(*c.food, "foodt", std::string(en.foodt)), 14);
    c.party = &kit::place(kit::child(menus, "party", false), 392, 604, 160, 56);
    c.partyt = &sea::style(kit::label(*c.party, "partyt", std::string(en.partyt)), 14);
}

// The finish panel, the first voyage's objectives and the tip panel, with their buttons: dialogs
// over a dimmed screen.
void panels(World& world, Object& menus, game::Languages& captions, const game::SeaTexts& en, CurseManager& c) {
    auto& finish = kit::child(menus, "finishpanel", false);
    const sea::Dialog f = sea::dialog(finish, 290, 110, 700, 480);
    c.finishpanel = &finish;
    captions.miscom = &f.text(kit::label(finish, "miscom", std::string(en.miscom)), 20, 14, 660, 56, 28, sea::kTitle);
    captions.stats = &f.text(kit::label(finish, "stats", std::string(en.stats)), 20, 72, 660, 32, 16, sea::kMuted);
    // The three earnings each after its icon: cash, coins, experience.
    f.at(kit::image(world, finish, "cashicon", "Images/cash"), 236, 112, 44, 44);
    c.totalcash = &f.text(kit::label(finish, "totalcash", ""), 290, 108, 390, 52, 26, sea::kCash, Align::Left);
    captions.othersb =
        &f.text(kit::label(finish, "othersb", std::string(en.othersb)), 60, 170, 380, 36, 15, sea::kMuted, Align::Left);
    c.othb = &f.text(kit::label(finish, "othb", ""), 440, 170, 200, 36, 16, sea::kWhite, Align::Right);
    captions.bizbonus = &f.text(kit::label(finish, "bizbonuscaption", std::string(en.bizbonus)), 60, 210, 380, 36, 15,
                                sea::kMuted, Align::Left);
    c.bizbonus = &f.text(kit::label(finish, "bizbonus", ""), 440, 210, 200, 36, 16, sea::kWhite, Align::Right);
    c.premiumb = &f.text(kit::label(finish, "premiumb", ""), 60, 250, 580, 36, 14, sea::kMuted);
    f.at(kit::image(world, finish, "coinsicon", "Images/coins"), 100, 304, 40, 40);
    c.totalcoins = &f.text(kit::label(finish, "totalcoins", ""), 148, 300, 192, 48, 22, sea::kCoins, Align::Left);
    f.at(kit::image(world, finish, "xpicon", "Images/xp"), 400, 304, 40, 40);
    c.totalxp = &f.text(kit::label(finish, "totalxp", ""), 448, 300, 192, 48, 22, sea::kXp, Align::Left);
    auto& next = kit::captionButton(finish, "continue", {std::string(en.continuare), 18}, f.box(370, 384, 290, 68));
    next.addHandler("CurseManager.ContinueGame", [p = &c] { p->ContinueGame(); });
    captions.continuare = next.object().get<Text>();

    auto& objectives = kit::child(menus, "objectives", false);
    // The list runs to thirteen lines with its spacing: the card takes most of the screen's height.
    const sea::Dialog o = sea::dialog(objectives, 290, 50, 700, 620);
    c.objectives = &objectives;
    captions.objective =
        &o.text(kit::label(objectives, "objective", std::string(en.objective)), 20, 12, 660, 52, 24, sea::kTitle);
    captions.contain = &o.text(kit::label(objectives, "contain", std::string(en.contain)), 40, 68, 620, 460, 17,
                               sea::kWhite, Align::Left);
    auto& complete = kit::captionButton(objectives, "complete", {.size = 18, .word = game::Word::Complete},
                                        o.box(240, 540, 220, 64));
    complete.addHandler("CurseManager.CompleteTutorial", [p = &c] { p->CompleteTutorial(); });

    auto& biz = kit::child(menus, "biz", false);
    const sea::Dialog b = sea::dialog(biz, 340, 200, 600, 320);
    c.biz = &biz;
    c.bizinfo = &b.text(kit::label(biz, "bizinfo", std::string(*game::customiseTip(game::lang::English))), 24, 20, 552,
                        200, 17);
    auto& hide = kit::captionButton(biz, "hideinfo", {.size = 18, .word = game::Word::Ok}, b.box(220, 236, 160, 60));
    hide.addHandler("CurseManager.HideInfo", [p = &c] { p->HideInfo(); });
}

// The deck cargo of every cargo and tanker boat: found by its tag on the boat in use.
void deckCargo(const Ocean& ocean) {
    for (int n = 1; n <= 10; ++n) {
        Object* model = ocean.boats[size_t(n - 1)];
        if (!model || model->findChild("marfa")) continue;
        kit::child(*model, "marfa").setTag("marfa");
    }
}

// The first voyage's six panels over the HUD, their buttons and texts (English as the scene's).
void tutorial(World& world, Object& menus, platform::Canvas& hudCanvas, const Ocean& ocean) {
    const game::TutorialTexts& en = *game::tutorialTexts(game::lang::English);
    auto& o = world.createObject("InitTutorial");
    o.add<platform::AudioSource>();
    auto& t = o.add<InitTutorial>();
    t.CanvasObject = &hudCanvas;
    t.click = kit::clip("click", 0.2);
    t.rudder = ocean.rudder;
    t.rightarrow = ocean.rightarrow;
    t.leftarrow = ocean.leftarrow;
    t.buttonspeed = ocean.speedbutton;
    auto bind = [](platform::Button& b, std::string binding, InitTutorial* p, void (InitTutorial::*m)()) {
        b.addHandler(std::move(binding), [p, m] { (p->*m)(); });
    };

    // Each panel but the throttle's holds play over a dimmed screen; the throttle's stands beside
    // the throttle it explains.
    auto& choose = kit::animatedPanel(menus, "choosecontrol");
    choose.setActive(false);
    const sea::Dialog cd = sea::dialog(choose, 340, 160, 600, 340);
    t.choosecontrol = &choose;
    t.control = &cd.text(kit::label(choose, "control", std::string(en.control)), 20, 16, 560, 130, 17);
    auto choice = [&](const char* name, game::Word word, float x) -> platform::Button& {
        return kit::captionButton(choose, name, {.size = 20, .word = word}, cd.box(x, 168, 168, 132));
    };
    bind(choice("touch", game::Word::Arrows, 24), "InitTutorial.Touch", &t, &InitTutorial::Touch);
    bind(choice("wheel", game::Word::Wheel, 216), "InitTutorial.Rudder", &t, &InitTutorial::Rudder);
    bind(choice("tilt", game::Word::Tilt, 408), "InitTutorial.Clatinare", &t, &InitTutorial::Clatinare);

    auto& throttle = sea::card(kit::child(menus, "throtletut", false), sea::kPanel, 628, 360, 440, 156);  // left of the lever
    t.throtletut = &throttle;
    t.throtle = &sea::placeText(kit::label(throttle, "throtle", std::string(en.throtle)), 14, 8, 412, 92, 14);
    t.hand = &kit::animatedPanel(throttle, "hand");
    auto& hideHand =
        kit::captionButton(throttle, "hidehand", {.size = 16, .word = game::Word::Ok}, {290, 106, 136, 42});
    bind(hideHand, "InitTutorial.HideHand", &t, &InitTutorial::HideHand);

    auto& info2 = kit::child(menus, "info2", false);
    const sea::Dialog id = sea::dialog(info2, 340, 170, 600, 340);
    t.info2 = &info2;
    t.cursewelcome =
        &id.text(kit::label(info2, "cursewelcome", std::string(en.cursewelcome)), 20, 16, 560, 56, 26, sea::kTitle);
    t.cursainfo = &id.text(kit::label(info2, "cursainfo", std::string(en.cursainfo)), 24, 80, 552, 160, 16);
    auto ok = [](const sea::Dialog& d, Object& panel, const char* name, float y) -> platform::Button& {
        auto& b =
            kit::captionButton(panel, name, {.size = 18, .word = game::Word::Ok}, d.box((d.w - 160) / 2, y, 160, 56));
        return b;
    };
    bind(ok(id, info2, "hidecursainfo", 260), "InitTutorial.HideCursaInfo", &t, &InitTutorial::HideCursaInfo);

    auto& nav = kit::child(menus, "navpanel", false);
    const sea::Dialog nd = sea::dialog(nav, 290, 140, 700, 400);
    t.navpanel = &nav;
    t.navtext = &nd.text(kit::label(nav, "navtext", std::string(en.navtext)), 20, 14, 660, 52, 24, sea::kTitle);
    t.navinfo = &nd.text(kit::label(nav, "navinfo", std::string(en.navinfo)), 24, 72, 652, 110, 16);
    t.dirtext = &nd.text(kit::label(nav, "dirtext", std::string(en.dirtext)), 24, 196, 316, 90, 16, sea::kMuted);
    t.postext = &nd.text(kit::label(nav, "postext", std::string(en.postext)), 360, 196, 316, 90, 16, sea::kMuted);
    bind(ok(nd, nav, "hidenavigation", 312), "InitTutorial.HideNavigation", &t, &InitTutorial::HideNavigation);

    auto& boost = kit::child(menus, "doublepanel", false);
    const sea::Dialog bd = sea::dialog(boost, 340, 200, 600, 280);
    t.doublepanel = &boost;
    t.doubletext = &bd.text(kit::label(boost, "doubletext", std::string(en.doubletext)), 24, 20, 552, 160, 17);
    bind(ok(bd, boost, "hidespeed", 200), "InitTutorial.HideSpeed", &t, &InitTutorial::HideSpeed);

    auto& area = kit::child(menus, "areapanel", false);
    const sea::Dialog ad = sea::dialog(area, 340, 170, 600, 340);
    t.areapanel = &area;
    t.parktext = &ad.text(kit::label(area, "parktext", std::string(en.parktext)), 20, 16, 560, 56, 24, sea::kTitle);
    t.parkinfo = &ad.text(kit::label(area, "parkinfo", std::string(en.parkinfo)), 24, 80, 552, 160, 16);
    bind(ok(ad, area, "hidearea", 260), "InitTutorial.HideArea", &t, &InitTutorial::HideArea);
}

}  // namespace

void buildOcean1Trips(World& world, const Ocean& ocean) {
    Object* hudObject = ocean.hud;
    if (!hudObject) {
        hudObject = &world.createObject("Canvas");
        hudObject->add<platform::Canvas>();
    }
    platform::Canvas* hudCanvas = ocean.CanvasObject ? ocean.CanvasObject : hudObject->get<platform::Canvas>();
    // The trip panels' own canvas over the HUD; the pirate fight and the passengers add theirs.
    Object* menus = &world.createObject("CurseCanvas");
    menus->add<platform::Canvas>();
    game::Languages* captions = ocean.languages ? ocean.languages : &menus->add<game::Languages>();
    const game::SeaTexts& en = *game::seaTexts(game::lang::English);

    deckCargo(ocean);
    auto& o = world.createObject("CurseManager");
    o.add<platform::AudioSource>();
    auto& c = o.add<CurseManager>();
    c.CanvasObject = hudCanvas;
    c.showcurse = kit::clip("showcurse", 0.4);
    c.selectcurse = kit::clip("selectcurse", 0.6);
    c.speedbutton = ocean.speedbutton;
    ports(world, ocean, c);
    boards(world, *menus, c);
    hudLines(*hudObject, *captions, en, c);
    fightAndCruise(world, *menus, c);
    panels(world, *menus, *captions, en, c);
    tutorial(world, *menus, *hudCanvas, ocean);
}

}  // namespace scenes
