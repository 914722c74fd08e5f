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
#include "platform/world.h"
#include "sailing/InitTutorial.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "trips/CurseManager.h"
#include "trips/curseRules.h"

namespace scenes {

namespace {

using game::CurseManager;
using game::InitTutorial;
using platform::Object;
using platform::Text;
using platform::World;

// An object of the scene by name, or a fresh one at `at` where the sea has none.
Object& findOrMake(World& world, const std::string& name, const platform::Vec3& at) {
    if (Object* o = world.findAny(name)) return *o;
    Object& o = world.createObject(name);
    o.transform.setPosition(at);
    return o;
}

template <class T>
T& gaugeOn(Object& parent, const std::string& name, float max, const platform::Gradient& gradient) {
    auto& bar = kit::child(parent, name);
    auto& slider = bar.add<platform::Slider>();
    slider.setMaxValue(max);
    auto& gauge = bar.add<T>();
    gauge.slider = &slider;
    gauge.fill = &kit::child(bar, "fill").add<platform::Image>();
    gauge.gradient = gradient;
    return gauge;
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
        r.markerd = &findOrMake(world, std::string(info.markerD), at + platform::Vec3{0, 12, 0});
        r.markersh = &findOrMake(world, std::string(info.markerSh), at);
    }
}

// Both boards in the job-board frame; each row: distance, pay, fuel, load, goods name, its
// background and icon, and the accept button.
void boards(World& world, Object& menus, CurseManager& c) {
    auto& jobs = kit::child(menus, "jobs", false);
    c.jobs = &jobs;
    c.jtext = &kit::label(jobs, "jtext", "jobs");
    c.cargostanga = &kit::child(jobs, "cargostanga", false);
    c.cargodreapta = &kit::child(jobs, "cargodreapta", false);
    kit::labelButton(*c.cargostanga, "closestanga", "X")
        .addHandler("CurseManager.HideCargoStanga", [p = &c] { p->HideCargoStanga(); });
    kit::labelButton(*c.cargodreapta, "closedreapta", "X")
        .addHandler("CurseManager.HideCargoDreapta", [p = &c] { p->HideCargoDreapta(); });
    for (const game::PortInfo& info : game::kPorts) {
        auto& r = c.ports[size_t(info.portid - 1)];
        Object& board = info.side == game::Side::East ? *c.cargostanga : *c.cargodreapta;
        const std::string stem(info.rowStem);
        auto& row = kit::child(board, stem + "job");
        kit::label(row, stem + "name", std::string(info.displayName));
        r.distanta = &kit::label(row, stem + "distanta", "");
        r.money = &kit::label(row, stem + "money", "");
        r.fuel = &kit::label(row, stem + "fuel", "");
        r.greutate = &kit::label(row, stem + "greutate", "");
        r.marfa = &kit::label(row, stem + "marfa", "");
        r.fundal = &kit::image(world, row, stem + "fundal", "Images/fillyellow");
        r.iconita = &kit::image(world, row, stem + "iconita", "Images/vegetables");
        const int32_t id = info.portid;
        kit::labelButton(row, stem + "accept", "accept")
            .addHandler("CurseManager." + std::string(info.acceptButton), [p = &c, id] { p->AcceptContract(id); });
    }
    for (const char* path : {"Images/fillyellow", "Images/fillred", "Images/fillbar"}) world.resources.addSprite(path);
    for (int32_t mode = 1; mode <= 3; ++mode)
        for (int32_t t = 1; t <= game::goodsTypeCount(mode); ++t)
            world.resources.addSprite(std::string(game::goods(mode, t)->icon));
}

// The trip lines of the HUD: the destination line, the bonus and information panels with their
// buttons, the quest icon, banner and button, the experience and pirate-fight gauges.
void hudLines(Object& hud, game::Languages& captions, const game::SeaTexts& en, CurseManager& c) {
    c.destinationtext = &kit::label(hud, "destinationtext", "");
    auto& bonus = kit::animatedPanel(hud, "bonusinfo");
    c.bonusinfo = &bonus;
    c.destinatie = &kit::label(bonus, "destinatie", "");
    captions.timp = &kit::label(bonus, "timp", std::string(en.timp));
    c.timetext = &kit::label(bonus, "timetext", "");
    c.bonussuma = &kit::label(bonus, "bonussuma", "0");
    captions.damaget = &kit::label(bonus, "damaget", std::string(en.damaget));
    c.damagetimes = &kit::label(bonus, "damagetimes", "0/5");
    auto& info = kit::animatedPanel(hud, "panouinfo");
    c.panouinfo = &info;
    c.consecutive = &kit::label(info, "consecutive", "Consecutive deliveries:0/10");
    c.xpnr = &kit::label(info, "xpnr", "Level 1");
    c.coinnr = &kit::label(info, "coinnr", "0");
    c.cashnr = &kit::label(info, "cashnr", "0");
    c.levelBar = &gaugeOn<game::LevelSlider>(
        info, "levelBar", 300, platform::Gradient{{0, {0.85f, 0.2f, 0.1f, 1}}, {1, {0.2f, 0.8f, 0.3f, 1}}});

    auto& butonbonus = kit::labelButton(hud, "butonbonus", "bonus", false);
    butonbonus.addHandler("CurseManager.BonusSus", [p = &c] { p->BonusSus(); });
    c.butonbonus = &butonbonus.object();
    auto& butonpanou = kit::labelButton(hud, "butonpanou", "info");
    butonpanou.addHandler("CurseManager.PanelSus", [p = &c] { p->PanelSus(); });
    c.butonpanou = &butonpanou.object();

    c.questicon = &kit::child(hud, "questicon");
    auto& startquest = kit::labelButton(hud, "startquest", "quest", false);
    startquest.addHandler("CurseManager.StartQuest", [p = &c] { p->StartQuest(); });
    c.startquest = &startquest.object();
    auto& questav = kit::animatedPanel(hud, "questav");
    captions.questav = &kit::label(questav, "questavtext", std::string(en.questav));
    c.questav = &questav;

    auto& pirate = kit::child(hud, "pirate", false);
    c.pirate = &pirate;
    c.pirateBar = &gaugeOn<game::PirateSlider>(
        pirate, "pirateBar", 50, platform::Gradient{{0, {0.9f, 0.15f, 0.1f, 1}}, {1, {0.95f, 0.8f, 0.2f, 1}}});
}

// The labels of the pirate fight and of the cruise passengers that the trip component sets as
// the sea starts, and the cruise objects it hides; English as the scene's own.
void fightAndCruise(World& world, Object& menus, CurseManager& c) {
    const game::TripLabels& en = *game::tripLabels(game::lang::English);
    c.notification = &kit::label(menus, "notification", "");
    c.attackinfo = &kit::label(*c.pirate, "attackinfo", std::string(en.attackinfo));
    c.wintext = &kit::label(menus, "wintext", std::string(en.wintext), false);
    c.losetext = &kit::label(menus, "losetext", std::string(en.losetext), false);
    auto& infobox = kit::child(menus, "infobox", false);
    c.infobox = &infobox;
    c.satisfaction = &kit::label(infobox, "satisfaction", std::string(en.satisfaction));
    c.incomes = &kit::label(infobox, "incomes", std::string(en.incomes));
    c.happy = &kit::child(infobox, "happy", false);
    c.sad = &kit::child(infobox, "sad", false);
    c.angry = &kit::child(infobox, "angry", false);
    c.cinema = &kit::child(menus, "cinema", false);
    c.cinemat = &kit::label(*c.cinema, "cinemat", std::string(en.cinemat));
    c.food = &kit::child(menus, "food", false);
    c.foodt = &kit::label(*c.food, "foodt", std::string(en.foodt));
    c.party = &kit::child(menus, "party", false);
    c.partyt = &kit::label(*c.party, "partyt", std::string(en.partyt));
    (void)world;
}

// The finish panel, the first voyage's objectives and the tip panel, with their buttons.
void panels(Object& menus, game::Languages& captions, const game::SeaTexts& en, CurseManager& c) {
    auto& finish = kit::child(menus, "finishpanel", false);
    c.finishpanel = &finish;
    captions.miscom = &kit::label(finish, "miscom", std::string(en.miscom));
    captions.stats = &kit::label(finish, "stats", std::string(en.stats));
    c.totalcash = &kit::label(finish, "totalcash", "");
    captions.othersb = &kit::label(finish, "othersb", std::string(en.othersb));
    c.othb = &kit::label(finish, "othb", "");
    captions.bizbonus = &kit::label(finish, "bizbonuscaption", std::string(en.bizbonus));
    c.bizbonus = &kit::label(finish, "bizbonus", "");
    c.premiumb = &kit::label(finish, "premiumb", "");
    c.totalcoins = &kit::label(finish, "totalcoins", "");
    c.totalxp = &kit::label(finish, "totalxp", "");
    auto& next = kit::labelButton(finish, "continue", std::string(en.continuare));
    next.addHandler("CurseManager.ContinueGame", [p = &c] { p->ContinueGame(); });
    captions.continuare = next.object().get<Text>();

    auto& objectives = kit::child(menus, "objectives", false);
    c.objectives = &objectives;
    captions.objective = &kit::label(objectives, "objective", std::string(en.objective));
    captions.contain = &kit::label(objectives, "contain", std::string(en.contain));
    kit::labelButton(objectives, "complete", "complete")
        .addHandler("CurseManager.CompleteTutorial", [p = &c] { p->CompleteTutorial(); });

    auto& biz = kit::child(menus, "biz", false);
    c.biz = &biz;
    c.bizinfo = &kit::label(biz, "bizinfo", std::string(*game::customiseTip(game::lang::English)));
    kit::labelButton(biz, "hideinfo", "ok").addHandler("CurseManager.HideInfo", [p = &c] { p->HideInfo(); });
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

    auto& choose = kit::animatedPanel(menus, "choosecontrol");
    choose.setActive(false);
    t.choosecontrol = &choose;
    t.control = &kit::label(choose, "control", std::string(en.control));
    bind(kit::labelButton(choose, "touch", "arrows"), "InitTutorial.Touch", &t, &InitTutorial::Touch);
    bind(kit::labelButton(choose, "wheel", "wheel"), "InitTutorial.Rudder", &t, &InitTutorial::Rudder);
    bind(kit::labelButton(choose, "tilt", "tilt"), "InitTutorial.Clatinare", &t, &InitTutorial::Clatinare);

    auto& throttle = kit::child(menus, "throtletut", false);
    t.throtletut = &throttle;
    t.throtle = &kit::label(throttle, "throtle", std::string(en.throtle));
    t.hand = &kit::animatedPanel(throttle, "hand");
    bind(kit::labelButton(throttle, "hidehand", "ok"), "InitTutorial.HideHand", &t, &InitTutorial::HideHand);

    auto& info2 = kit::child(menus, "info2", false);
    t.info2 = &info2;
    t.cursewelcome = &kit::label(info2, "cursewelcome", std::string(en.cursewelcome));
    t.cursainfo = &kit::label(info2, "cursainfo", std::string(en.cursainfo));
    bind(kit::labelButton(info2, "hidecursainfo", "ok"), "InitTutorial.HideCursaInfo", &t,
         &InitTutorial::HideCursaInfo);

    auto& nav = kit::child(menus, "navpanel", false);
    t.navpanel = &nav;
    t.navtext = &kit::label(nav, "navtext", std::string(en.navtext));
    t.navinfo = &kit::label(nav, "navinfo", std::string(en.navinfo));
    t.dirtext = &kit::label(nav, "dirtext", std::string(en.dirtext));
    t.postext = &kit::label(nav, "postext", std::string(en.postext));
    bind(kit::labelButton(nav, "hidenavigation", "ok"), "InitTutorial.HideNavigation", &t,
         &InitTutorial::HideNavigation);

    auto& boost = kit::child(menus, "doublepanel", false);
    t.doublepanel = &boost;
    t.doubletext = &kit::label(boost, "doubletext", std::string(en.doubletext));
    bind(kit::labelButton(boost, "hidespeed", "ok"), "InitTutorial.HideSpeed", &t, &InitTutorial::HideSpeed);

    auto& area = kit::child(menus, "areapanel", false);
    t.areapanel = &area;
    t.parktext = &kit::label(area, "parktext", std::string(en.parktext));
    t.parkinfo = &kit::label(area, "parkinfo", std::string(en.parkinfo));
    bind(kit::labelButton(area, "hidearea", "ok"), "InitTutorial.HideArea", &t, &InitTutorial::HideArea);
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
    panels(*menus, *captions, en, c);
    tutorial(world, *menus, *hudCanvas, ocean);
}

}  // namespace scenes
