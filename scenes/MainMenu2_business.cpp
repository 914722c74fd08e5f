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

#include "business/economy/BuyBiz.h"
#include "business/economy/BuyBusinesses.h"
#include "business/economy/HireCaptains.h"
#include "business/economy/StatisticsMenu.h"
#include "business/economy/businesses.h"
#include "common/format.h"
#include "common/numbers.h"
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

// A panel of the hub's panel area, with its title across the top and its close button at the right.
Object& panel(Object& o) { return card(o, kPanel, kPanelX, kPanelY, kPanelW, kPanelH); }
Text& title(Text& t) { return placeText(t, 80, 10, kPanelW - 160, 52, 22); }
platform::Button& closeButton(Object& panel, const char* name = "close") {
    return kit::captionButton(panel, name, {"X", 20}, {kPanelW - 64, 8, 56, 56});
}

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
        // Five to a row; the name and price fill the tile, the owned mark sits in its corner.
        auto& tile = kit::place(kit::image(h.world, panel, "b" + number, game::tileSprite(n)), 21 + 188 * float((n - 1) % 5),
                                66 + 128 * float((n - 1) / 5), 178, 118);
        kit::letter(tile.get<platform::Image>()->sprite, "", kInset);  // for sale: sea blue; owned: green
        kit::letter(h.world.resources.addSprite(game::ownedTileSprite(n)), "", {0.14f, 0.5f, 0.27f, 1});
        kit::label(tile, "name", std::string(*game::businessName(n)) + "\n" + game::formatGrouped(*game::businessPrice(n)) + "$")
            .fontSize = 14;
        tile.add<platform::Button>().addHandler("BuyBiz.Buybiz" + number, [&c, n] { c.tapBusiness(n); });
        c.*tiles[n - 1] = &tile;
        auto& owned = kit::label(tile, "ot" + number, "owned", false);
        card(owned.object(), {0.12f, 0.55f, 0.22f, 1}, 104, 4, 70, 24);
        c.*marks[n - 1] = &style(owned, 11).object();
    }
}

void businessPanel(Hub& h, Object& biztut) {
    auto& opener = holder(h.canvas, "businesses").add<game::BuyBusinesses>();
    auto& panel = scenes::panel(kit::animatedPanel(h.canvas, "bizpanel"));
    panel.add<platform::AudioSource>();
    auto& c = panel.add<game::BuyBiz>();
    opener.bizpanel = &panel;
    opener.biztut = &biztut;
    opener.click = h.click;

    // The cash to spend and the count owned across the top, the tiles under them, and the chosen
    // business's details, the money error and the congratulations in the strip at the foot.
    c.cashamount = &placeText(kit::label(panel, "cashamount", "0"), 24, 10, 240, 52, 20, kCash, kLeft);
    c.ownedbiz = &placeText(kit::label(panel, "ownedbiz", "owned businesses"), 360, 10, 300, 52, 16, kMuted, kRight);
    c.nrbiz = &placeText(kit::label(panel, "nrbiz", "0/15"), 672, 10, 120, 52, 20, kWhite, kLeft);
    businessTiles(h, panel, c);

    auto& info = card(kit::child(panel, "infopanel", false), kInset, 12, 452, 948, 160);
    c.infopanel = &info;
    c.infotext = &placeText(kit::label(info, "infotext", ""), 16, 8, 700, 144, 13, kWhite, kLeft);
    auto& buy = kit::captionButton(info, "buybuton", {"buy it"}, {732, 52, 150, 56}, false);
    buy.addHandler("BuyBiz.BuyButton", [&c] { c.BuyButton(); });
    c.buybuton = &buy.object();
    c.buytext = buy.object().get<Text>();
    auto& hide = kit::captionButton(info, "close", {"X"}, {892, 8, 48, 48});
    hide.addHandler("BuyBiz.HideInfoBiz", [&c] { c.HideInfoBiz(); });

    auto& moneyerror = card(kit::child(panel, "moneyerror", false), kWarn, 12, 452, 948, 160);
    c.moneyerror = &moneyerror;
    c.moneyerrortext = &placeText(kit::label(moneyerror, "moneyerrortext", ""), 16, 8, 740, 144, 16, kWhite, kLeft);
    auto& ok = kit::captionButton(moneyerror, "ok", {.word = game::Word::Ok}, {780, 52, 150, 56});
    ok.addHandler("BuyBiz.HideMoneyError", [&c] { c.HideMoneyError(); });

    auto& dolaranim = kit::place(kit::image(h.world, panel, "dolaranim", "Images/dollars", false), 12, 452, 948, 160);
    dolaranim.add<platform::Animator>();
    c.dolaranim = &dolaranim;
    c.buynewbiz = &placeText(
        kit::label(dolaranim, "buynewbiz", "Congratulations!\n Enjoy the advantages of your new business!"), 16, 8, 916, 144,
        18);
    c.buysound = kit::clip("buysound", 1.5);
    c.error = h.error;
    c.click = h.click;

    auto& close = closeButton(panel);
    close.addHandler("BuyBusinesses.HidePanel", [&opener] { opener.HidePanel(); });
    close.addHandler("backmusic.HideBiz", [&music = h.music] { music.HideBiz(); });

    // The music reads the shared key, which the business panel never holds: either order works.
    auto& open = kit::captionButton(h.menuright, "textbiz", {"buy businesses"}, {1024, 420, 240, 64});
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

// A row: the kind and its three figures at the left, the hire block (or the level it waits for)
// in the middle, the pay to collect at the right, the dollars flying over it as it is paid.
CaptainRow captainRow(Hub& h, Object& panel, game::HireCaptains& c, const CaptainRowLayout& s, int index) {
    const game::CaptainKind kind = *game::captainKind(s.kind);
    const std::string k = std::to_string(s.kind);
    CaptainRow r;
    auto& row = card(kit::child(panel, s.row), kInset, 16, 72 + 180 * float(index), kPanelW - 32, 168);
    r.name = &placeText(kit::label(row, s.title, s.title), 16, 6, 340, 40, 20, kCoins, kLeft);
    auto figure = [&](const std::string& name, const char* caption, const std::string& valueName, const char* value,
                      float y, Text** captionOut) {
        *captionOut = &placeText(kit::label(row, name, caption), 16, y, 220, 34, 13, kMuted, kLeft);
        return &placeText(kit::label(row, valueName, value), 236, y, 124, 34, 14, kWhite, kRight);
    };
    r.thamount = figure("th" + k, "TOTAL HIRED:", "thamount" + k, "0", 50, &r.th);
    r.teamount = figure("te" + k, "TOTAL EARNINGS:", "teamount" + k, "0", 88, &r.te);
    r.npamount = figure("np" + k, "NEXT PAYMENT:", "npamount" + k, "-", 126, &r.np);

    auto& hire = kit::place(kit::child(row, s.hireBlock), 392, 12, 300, 144);
    r.hire = &hire;
    r.hp = &placeText(kit::label(hire, "hp" + k, "HIRE PRICE:"), 0, 0, 300, 36, 14, kMuted);
    kit::place(kit::image(h.world, hire, "coin", "Images/Icons/coins"), 96, 42, 36, 36);
    placeText(kit::label(hire, "price", std::to_string(kind.hireCost)), 140, 42, 100, 36, 18, kCoins, kLeft);
    auto& en = kit::captionButton(hire, "en" + k, {"HIRE NOW"}, {50, 88, 200, 52});
    en.addHandler(s.hireBinding, [&c, f = s.hire] { (c.*f)(); });
    r.en = en.object().get<Text>();

    if (s.notice) {
        auto& notice = kit::place(kit::child(row, s.notice, false), 392, 12, 300, 144);
        kit::place(kit::image(h.world, notice, "lock", "Images/lock"), 122, 8, 56, 56);
        const std::string level = std::to_string(game::requiredLevel(s.kind).value_or(1));
        kit::words(placeText(kit::label(notice, "level", "LEVEL " + level), 0, 76, 300, 44, 18), game::Word::Level,
                   " " + level);
        r.notice = &notice;
    }

    auto& collect = kit::place(kit::child(row, "collect" + k, false), 712, 12, 212, 144);
    r.collect = &collect;
    r.col = &placeText(kit::label(collect, "col" + k, ""), 0, 0, 212, 72, 18, kCash);
    auto& colectez = kit::captionButton(collect, "colectez" + k, {"COLLECT"}, {6, 88, 200, 52});
    colectez.addHandler("HireCaptains.Collect" + k, [&c, f = s.collect] { (c.*f)(); });
    r.colectez = colectez.object().get<Text>();

    auto& dolar = kit::place(kit::animatedPanel(row, "dolar" + k), 712, 12, 212, 72);
    kit::place(kit::image(h.world, dolar, "dollars", "Images/dollars"), 0, 0, 212, 72);
    r.dolar = &dolar;
    return r;
}

void captainsPanel(Hub& h) {
    using C = game::HireCaptains;
    auto& c = holder(h.canvas, "captains").add<C>();
    c.click = h.click;
    c.error = h.error;
    c.buy = h.buy;

    auto& panel = scenes::panel(kit::child(h.canvas, "hirepanel", false));
    c.hirepanel = &panel;
    c.hiretext = &title(kit::label(panel, "hiretext", "hire captains"));
    const CaptainRowLayout layouts[] = {
        {game::category::Cargo, "cargorow", "cargo", "cargopanel", nullptr, "HireCaptains.HireCargo", &C::HireCargo,
         &C::Collect1},
        {game::category::Tanker, "tankerrow", "tanker", "tankerpanel", "tankererror", "HireCaptains.HireTanker",
         &C::HireTanker, &C::Collect2},
        {game::category::Cruise, "cruiserow", "cruise", "cruisepanel", "cruiseerror", "HireCaptains.HireCruise",
         &C::HireCruise, &C::Collect3},
    };
    const CaptainRow cargo = captainRow(h, panel, c, layouts[0], 0);
    const CaptainRow tanker = captainRow(h, panel, c, layouts[1], 1);
    const CaptainRow cruise = captainRow(h, panel, c, layouts[2], 2);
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
    closeButton(panel).addHandler("HireCaptains.HidePanel", [&c] { c.HidePanel(); });

    // The hub waits until this is read: it dims the whole screen under its box.
    auto& errorpanel = kit::child(h.canvas, "errorpanel", false);
    kit::modal(errorpanel, 240, 220, 800, 290);
    c.errorpanel = &errorpanel;
    c.errortext =
        &placeText(kit::label(errorpanel, "errortext",
                              "You must own the 'HOME DOCK' business to be able to hire captains.\nThey will work "
                              "for you and bring you a profit every day!"),
                   270, 240, 740, 170, 15);
    auto& ok = kit::captionButton(errorpanel, "ok", {.word = game::Word::Ok}, {560, 426, 160, 60});
    ok.addHandler("HireCaptains.HideError", [&c] { c.HideError(); });

    auto& open = kit::captionButton(h.menuright, "textcaptain", {"hire captains"}, {1024, 492, 240, 64});
    open.addHandler("HireCaptains.ShowHire", [&c] { c.ShowHire(); });
    h.out.textcaptain = open.object().get<Text>();
}

// ---- The statistics panel ----

void statisticsPanel(Hub& h) {
    using S = game::StatisticsMenu;
    auto& c = holder(h.canvas, "statistics").add<S>();
    c.click = h.click;
    auto& panel = scenes::panel(kit::child(h.canvas, "statspanel", false));
    c.statspanel = &panel;
    c.stats = &title(kit::label(panel, "stats", "STATISTICS"));

    // The amounts with an icon for a caption, then the captioned lines.
    struct Iconed {
        const char* name;
        Text* S::*value;
    };
    float x = 40;  // the three amounts side by side under the title
    for (const Iconed& i : {Iconed{"cash", &S::cash}, Iconed{"coins", &S::coins}, Iconed{"xp", &S::xp}}) {
        kit::place(kit::image(h.world, panel, std::string(i.name) + "icon", std::string("Images/Icons/") + i.name), x, 74,
                   40, 40);
        c.*i.value = &placeText(kit::label(panel, i.name, "0"), x + 50, 74, 240, 40, 18, kWhite, kLeft);
        x += 300;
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
    float y = 128;  // one line each: the caption at the left, its value at the right
    for (const Line& l : lines) {
        c.*l.captionField = &placeText(kit::label(panel, l.caption, l.english), 40, y, 560, 38, 14, kMuted, kLeft);
        c.*l.valueField = &placeText(kit::label(panel, l.value, l.empty), 600, y, 332, 38, 15, kWhite, kRight);
        y += 40;
    }

    // The game services bind these; until then they are shown and do nothing. In a row at the foot.
    x = 24;
    struct Service {
        const char* name;
        const char* english;
        Text* S::*caption;
        platform::Button* StatisticsButtons::*button;
    };
    for (const Service& s : {Service{"viewscore", "VIEW SCORE", &S::viewscore, &StatisticsButtons::viewscore},
                             Service{"submit", "SUBMIT SCORE", &S::submit, &StatisticsButtons::submit},
                             Service{"achievs", "ACHIEVEMENTS", &S::achievs, &StatisticsButtons::achievs}}) {
        auto& b = kit::captionButton(panel, s.name, {s.english}, {x, 544, 290, 60});
        x += 306;
        c.*s.caption = b.object().get<Text>();
        h.out.statistics.*s.button = &b;
    }

    auto& close = closeButton(panel);
    close.addHandler("StatisticsMenu.HidePanel", [&c] { c.HidePanel(); });
    close.addHandler("backmusic.HideMap", [&music = h.music] { music.HideMap(); });

    // The theme follows the panel: a press the panel refuses (another panel up) leaves the music.
    auto& open = kit::captionButton(h.menuright, "mapview", {"live stats"}, {1024, 564, 240, 64});
    open.addHandler("StatisticsMenu.ShowPanel", [&c] { c.ShowPanel(); });
    open.addHandler("backmusic.ShowMap", [&c, &music = h.music] {
        if (c.afisat == 1) music.ShowMap();
    });
    h.out.mapview = open.object().get<Text>();
}

}  // namespace

HubBusiness buildMainMenu2Business(World& world, Object& canvas, game::backmusic& music, Object& biztut) {
    letterIcon(world, "Images/dollars", "$ $ $", kCash);
    letterIcon(world, "Images/Icons/cash", "$", {0.2f, 0.62f, 0.3f, 1});
    letterIcon(world, "Images/Icons/coins", "\u272A", {0.93f, 0.68f, 0.12f, 1});  // a circled star
    letterIcon(world, "Images/Icons/xp", "\u2605", {0.25f, 0.5f, 0.85f, 1});     // a star
    Object* menuright = canvas.findChild("menuright");
    Hub h{world, canvas, menuright ? *menuright : canvas, music};
    businessPanel(h, biztut);
    captainsPanel(h);
    statisticsPanel(h);
    return h.out;
}

}  // namespace scenes
