// The hub scene's business objects: the business, captains and statistics buttons in the right
// menu, the business panel with its 15 tiles, info panel, money error and dollar animation, the
// captains panel with its three rows and the error panel of a player without the Home Dock, and
// the statistics panel with its game-services buttons.
//
// The business panel and the statistics panel give the hub music its themes: their buttons carry
// the music's handlers besides their own. The statistics button is the hub's "live stats" view,
// so the music's map theme is the statistics panel's.

#include <array>
#include <string>

#include "business/BuyBiz.h"
#include "business/BuyBusinesses.h"
#include "business/HireCaptains.h"
#include "business/StatisticsMenu.h"
#include "business/businesses.h"
#include "common/format.h"
#include "common/numbers.h"
#include "frontend/backmusic.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::Text;
using platform::World;

struct Hub {
    Hub(World& w, Object& c, Object& m, game::backmusic& mu) : world(w), canvas(c), menuright(m), music(mu) {}
    World& world;
    Object& canvas;
    Object& menuright;  // where the openers sit: the fleet's panels fold it away with their own
    game::backmusic& music;
    std::shared_ptr<platform::AudioClip> click = kit::clip("click", 0.2);
    std::shared_ptr<platform::AudioClip> error = kit::clip("error", 0.4);
    std::shared_ptr<platform::AudioClip> buy = kit::clip("buy", 0.8);
    HubBusiness out;
};

// An object of its own for a component, with the source its sounds play on.
Object& holder(Object& canvas, std::string name) {
    auto& o = kit::child(canvas, std::move(name));
    o.add<platform::AudioSource>();
    return o;
}

// ---- The business panel ----

void businessTiles(Hub& h, Object& panel, game::BuyBiz& c) {
    using B = game::BuyBiz;
    Object* B::*const tiles[] = {&B::b1, &B::b2,  &B::b3,  &B::b4,  &B::b5,  &B::b6,  &B::b7, &B::b8,
                                 &B::b9, &B::b10, &B::b11, &B::b12, &B::b13, &B::b14, &B::b15};
    Object* B::*const marks[] = {&B::ot1, &B::ot2,  &B::ot3,  &B::ot4,  &B::ot5,  &B::ot6,  &B::ot7, &B::ot8,
                                 &B::ot9, &B::ot10, &B::ot11, &B::ot12, &B::ot13, &B::ot14, &B::ot15};
    for (int32_t n = 1; n <= game::kBusinessCount; ++n) {
        const std::string number = std::to_string(n);
        auto& tile = kit::image(h.world, panel, "b" + number, game::tileSprite(n)).object();
        h.world.resources.addSprite(game::ownedTileSprite(n));
        kit::label(tile, "name", std::string(*game::businessName(n)) + "\n" + game::formatGrouped(*game::businessPrice(n)) + "$");
        tile.add<platform::Button>().addHandler("BuyBiz.Buybiz" + number, [&c, n] { c.tapBusiness(n); });
        c.*tiles[n - 1] = &tile;
        c.*marks[n - 1] = &kit::label(tile, "ot" + number, "owned", false).object();
    }
}

void businessPanel(Hub& h, Object& biztut) {
    auto& opener = holder(h.canvas, "businesses").add<game::BuyBusinesses>();
    auto& panel = kit::animatedPanel(h.canvas, "bizpanel");
    panel.add<platform::AudioSource>();
    auto& c = panel.add<game::BuyBiz>();
    opener.bizpanel = &panel;
    opener.biztut = &biztut;
    opener.click = h.click;

    c.cashamount = &kit::label(panel, "cashamount", "0");
    c.ownedbiz = &kit::label(panel, "ownedbiz", "owned businesses");
    c.nrbiz = &kit::label(panel, "nrbiz", "0/15");
    businessTiles(h, panel, c);

    auto& info = kit::child(panel, "infopanel", false);
    c.infopanel = &info;
    c.infotext = &kit::label(info, "infotext", "");
    auto& buy = kit::labelButton(info, "buybuton", "buy it", false);
    buy.addHandler("BuyBiz.BuyButton", [&c] { c.BuyButton(); });
    c.buybuton = &buy.object();
    c.buytext = buy.object().get<Text>();
    kit::labelButton(info, "close", "X").addHandler("BuyBiz.HideInfoBiz", [&c] { c.HideInfoBiz(); });

    auto& moneyerror = kit::child(panel, "moneyerror", false);
    c.moneyerror = &moneyerror;
    c.moneyerrortext = &kit::label(moneyerror, "moneyerrortext", "");
    kit::labelButton(moneyerror, "ok", "OK").addHandler("BuyBiz.HideMoneyError", [&c] { c.HideMoneyError(); });

    auto& dolaranim = kit::image(h.world, panel, "dolaranim", "Images/dollars", false).object();
    dolaranim.add<platform::Animator>();
    c.dolaranim = &dolaranim;
    c.buynewbiz = &kit::label(dolaranim, "buynewbiz", "Congratulations!\n Enjoy the advantages of your new business!");
    c.buysound = kit::clip("buysound", 1.5);
    c.error = h.error;
    c.click = h.click;

    auto& close = kit::labelButton(panel, "close", "X");
    close.addHandler("BuyBusinesses.HidePanel", [&opener] { opener.HidePanel(); });
    close.addHandler("backmusic.HideBiz", [&music = h.music] { music.HideBiz(); });

    // The music reads the shared key, which the business panel never holds: either order works.
    auto& open = kit::labelButton(h.menuright, "textbiz", "buy businesses");
    open.addHandler("backmusic.ShowBiz", [&music = h.music] { music.ShowBiz(); });
    open.addHandler("BuyBusinesses.ShowPanel", [&opener] { opener.ShowPanel(); });
    h.out.textbiz = open.object().get<Text>();
}

// ---- The captains panel ----

struct CaptainRow {
    Object* hire = nullptr;
    Object* notice = nullptr;
    Object* collect = nullptr;
    Object* dolar = nullptr;
    Text *name = nullptr, *col = nullptr, *thamount = nullptr, *teamount = nullptr, *npamount = nullptr;
    Text *hp = nullptr, *np = nullptr, *te = nullptr, *th = nullptr, *en = nullptr, *colectez = nullptr;
};

struct CaptainRowLayout {
    int32_t kind;
    const char* row;
    const char* title;
    const char* hireBlock;
    const char* notice;  // none for cargo
    const char* hireBinding;
    void (game::HireCaptains::*hire)();
    void (game::HireCaptains::*collect)();
};

CaptainRow captainRow(Hub& h, Object& panel, game::HireCaptains& c, const CaptainRowLayout& s) {
    const game::CaptainKind kind = *game::captainKind(s.kind);
    const std::string k = std::to_string(s.kind);
    CaptainRow r;
    auto& row = kit::child(panel, s.row);
    r.name = &kit::label(row, s.title, s.title);
    r.th = &kit::label(row, "th" + k, "TOTAL HIRED:");
    r.thamount = &kit::label(row, "thamount" + k, "0");
    r.te = &kit::label(row, "te" + k, "TOTAL EARNINGS:");
    r.teamount = &kit::label(row, "teamount" + k, "0");
    r.np = &kit::label(row, "np" + k, "NEXT PAYMENT:");
    r.npamount = &kit::label(row, "npamount" + k, "-");

    auto& hire = kit::child(row, s.hireBlock);
    r.hire = &hire;
    r.hp = &kit::label(hire, "hp" + k, "HIRE PRICE:");
    kit::image(h.world, hire, "coin", "Images/Icons/coins");
    kit::label(hire, "price", std::to_string(kind.hireCost));
    auto& en = kit::labelButton(hire, "en" + k, "HIRE NOW");
    en.addHandler(s.hireBinding, [&c, f = s.hire] { (c.*f)(); });
    r.en = en.object().get<Text>();

    if (s.notice) {
        auto& notice = kit::child(row, s.notice, false);
        kit::image(h.world, notice, "lock", "Images/lock");
        kit::label(notice, "level", "LEVEL " + std::to_string(kind.level));
        r.notice = &notice;
    }

    auto& collect = kit::child(row, "collect" + k, false);
    r.collect = &collect;
    r.col = &kit::label(collect, "col" + k, "");
    auto& colectez = kit::labelButton(collect, "colectez" + k, "COLLECT");
    colectez.addHandler("HireCaptains.Collect" + k, [&c, f = s.collect] { (c.*f)(); });
    r.colectez = colectez.object().get<Text>();

    auto& dolar = kit::animatedPanel(row, "dolar" + k);
    kit::image(h.world, dolar, "dollars", "Images/dollars");
    r.dolar = &dolar;
    return r;
}

void captainsPanel(Hub& h) {
    using C = game::HireCaptains;
    auto& c = holder(h.canvas, "captains").add<C>();
    c.click = h.click;
    c.error = h.error;
    c.buy = h.buy;

    auto& panel = kit::child(h.canvas, "hirepanel", false);
    c.hirepanel = &panel;
    c.hiretext = &kit::label(panel, "hiretext", "hire captains");
    const CaptainRowLayout layouts[] = {
        {game::category::Cargo, "cargorow", "cargo", "cargopanel", nullptr, "HireCaptains.HireCargo", &C::HireCargo,
         &C::Collect1},
        {game::category::Tanker, "tankerrow", "tanker", "tankerpanel", "tankererror", "HireCaptains.HireTanker",
         &C::HireTanker, &C::Collect2},
        {game::category::Cruise, "cruiserow", "cruise", "cruisepanel", "cruiseerror", "HireCaptains.HireCruise",
         &C::HireCruise, &C::Collect3},
    };
    const CaptainRow cargo = captainRow(h, panel, c, layouts[0]);
    const CaptainRow tanker = captainRow(h, panel, c, layouts[1]);
    const CaptainRow cruise = captainRow(h, panel, c, layouts[2]);
    c.cargopanel = cargo.hire;
    c.tankerpanel = tanker.hire;
    c.cruisepanel = cruise.hire;
    c.tankererror = tanker.notice;
    c.cruiseerror = cruise.notice;
    c.collect1 = cargo.collect;
    c.collect2 = tanker.collect;
    c.collect3 = cruise.collect;
    c.dolar1 = cargo.dolar;
    c.dolar2 = tanker.dolar;
    c.dolar3 = cruise.dolar;
    c.col1 = cargo.col;
    c.col2 = tanker.col;
    c.col3 = cruise.col;
    c.thamount1 = cargo.thamount;
    c.thamount2 = tanker.thamount;
    c.thamount3 = cruise.thamount;
    c.teamount1 = cargo.teamount;
    c.teamount2 = tanker.teamount;
    c.teamount3 = cruise.teamount;
    c.npamount1 = cargo.npamount;
    c.npamount2 = tanker.npamount;
    c.npamount3 = cruise.npamount;
    c.hp1 = cargo.hp;
    c.hp2 = tanker.hp;
    c.hp3 = cruise.hp;
    c.np1 = cargo.np;
    c.np2 = tanker.np;
    c.np3 = cruise.np;
    c.te1 = cargo.te;
    c.te2 = tanker.te;
    c.te3 = cruise.te;
    c.th1 = cargo.th;
    c.th2 = tanker.th;
    c.th3 = cruise.th;
    c.en1 = cargo.en;
    c.en2 = tanker.en;
    c.en3 = cruise.en;
    c.colectez1 = cargo.colectez;
    c.colectez2 = tanker.colectez;
    c.colectez3 = cruise.colectez;
    c.cargo = cargo.name;
    c.tanker = tanker.name;
    c.cruise = cruise.name;
    kit::labelButton(panel, "close", "X").addHandler("HireCaptains.HidePanel", [&c] { c.HidePanel(); });

    auto& errorpanel = kit::child(h.canvas, "errorpanel", false);
    c.errorpanel = &errorpanel;
    c.errortext = &kit::label(errorpanel, "errortext",
                              "You must own the 'HOME DOCK' business to be able to hire captains.\nThey will work for "
                              "you and bring you a profit every day!");
    kit::labelButton(errorpanel, "ok", "OK").addHandler("HireCaptains.HideError", [&c] { c.HideError(); });

    auto& open = kit::labelButton(h.menuright, "textcaptain", "hire captains");
    open.addHandler("HireCaptains.ShowHire", [&c] { c.ShowHire(); });
    h.out.textcaptain = open.object().get<Text>();
}

// ---- The statistics panel ----

void statisticsPanel(Hub& h) {
    using S = game::StatisticsMenu;
    auto& c = holder(h.canvas, "statistics").add<S>();
    c.click = h.click;
    auto& panel = kit::child(h.canvas, "statspanel", false);
    c.statspanel = &panel;
    c.stats = &kit::label(panel, "stats", "STATISTICS");

    // The amounts with an icon for a caption, then the captioned lines.
    struct Iconed {
        const char* name;
        Text* S::*value;
    };
    for (const Iconed& i : {Iconed{"cash", &S::cash}, Iconed{"coins", &S::coins}, Iconed{"xp", &S::xp}}) {
        kit::image(h.world, panel, std::string(i.name) + "icon", std::string("Images/Icons/") + i.name);
        c.*i.value = &kit::label(panel, i.name, "0");
    }
    struct Line {
        const char* caption;
        Text* S::*captionField;
        const char* english;
        const char* value;
        Text* S::*valueField;
        const char* empty;
    };
    const Line lines[] = {
        {"play", &S::play, "PLAYING TIME:", "ptime", &S::ptime, "0h:0m:0s"},
        {"traveled", &S::traveled, "DISTANCE TRAVELED:", "distance", &S::distance, "0 NM"},
        {"jobsdone", &S::jobsdone, "JOBS DONE:", "jobsd", &S::jobsd, "0"},
        {"ownedships", &S::ownedships, "OWNED SHIPS:", "owneds", &S::owneds, "0/14"},
        {"hcaptains", &S::hcaptains, "HIRED CAPTAINS:", "hiredc", &S::hiredc, "0"},
        {"earningsfrom", &S::earningsfrom, "EARNINGS FROM EMPLOYERS:", "earningship", &S::earningship, "0"},
        {"totalearnings", &S::totalearnings, "TOTAL EARNINGS:", "totale", &S::totale, "0"},
        {"ownedbiz", &S::ownedbiz, "OWNED BUSINESSES:", "ownedb", &S::ownedb, "0/15"},
        {"piratesattack", &S::piratesattack, "PIRATES ATTACKS:", "piratesa", &S::piratesa, "0"},
        {"quests", &S::quests, "COMPLETED QUESTS:", "questsc", &S::questsc, "0"},
    };
    for (const Line& l : lines) {
        c.*l.captionField = &kit::label(panel, l.caption, l.english);
        c.*l.valueField = &kit::label(panel, l.value, l.empty);
    }

    // The game services bind these; until then they are shown and do nothing.
    struct Service {
        const char* name;
        const char* english;
        Text* S::*caption;
        platform::Button* StatisticsButtons::*button;
    };
    for (const Service& s : {Service{"viewscore", "VIEW SCORE", &S::viewscore, &StatisticsButtons::viewscore},
                             Service{"submit", "SUBMIT SCORE", &S::submit, &StatisticsButtons::submit},
                             Service{"achievs", "ACHIEVEMENTS", &S::achievs, &StatisticsButtons::achievs}}) {
        auto& b = kit::labelButton(panel, s.name, s.english);
        c.*s.caption = b.object().get<Text>();
        h.out.statistics.*s.button = &b;
    }

    auto& close = kit::labelButton(panel, "close", "X");
    close.addHandler("StatisticsMenu.HidePanel", [&c] { c.HidePanel(); });
    close.addHandler("backmusic.HideMap", [&music = h.music] { music.HideMap(); });

    // The theme follows the panel: a press the panel refuses (another panel up) leaves the music.
    auto& open = kit::labelButton(h.menuright, "mapview", "live stats");
    open.addHandler("StatisticsMenu.ShowPanel", [&c] { c.ShowPanel(); });
    open.addHandler("backmusic.ShowMap", [&c, &music = h.music] {
        if (c.afisat == 1) music.ShowMap();
    });
    h.out.mapview = open.object().get<Text>();
}

}  // namespace

HubBusiness buildMainMenu2Business(World& world, Object& canvas, game::backmusic& music, Object& biztut) {
    Object* menuright = canvas.findChild("menuright");
    Hub h{world, canvas, menuright ? *menuright : canvas, music};
    businessPanel(h, biztut);
    captainsPanel(h);
    statisticsPanel(h);
    return h.out;
}

}  // namespace scenes
