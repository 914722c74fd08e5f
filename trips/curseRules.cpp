/*
 * Works out what a trip offers and pays, from fixed tables, the caller's numbers and a random
 * source passed in; nothing here keeps state between calls. A goods type is drawn first, then
 * freightContract or cruiseContract turns it into load, fuel and pay, using the bases
 * applyPayLadder has set for the boat. On arrival payout adds up the cash, and drawCoins,
 * drawExperience and levelRule give the rest. Unknown types, ports or languages come back as null,
 * nullopt or an empty range, which callers must check. Sums that could overflow are done in 64
 * bits or with saturating helpers.
 */
#include "trips/curseRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/format.h"
#include "common/money.h"

namespace game {

namespace {

using Names = std::array<std::string_view, kLanguageCount>;

// Entries follow the language numbers 1..8: English, Spanish, German, Romanian, Russian, Chinese,
// Italian, French. A list that is one short still compiles and leaves the last name empty, so
// count them when editing.
constexpr Names kVegetables{"VEGETABLES", "VEGETALES", "GEMÜSE", "LEGUME", "Овощи", "蔬菜", "VERDURE", "DES LÉGUMES"};
constexpr Names kTuna{"FRESH TUNA",   "ATÚN FRESCO", "FRISCHE TUNA", "TON PROASPAT",
                      "СВЕЖИЙ ТУНЕЦ", "新鲜金枪鱼",  "TONNO FRESCO", "THON FRAIS"};
constexpr Names kCars{"LUXURY CARS", "CARROS DE LUJO", "LUXUSAUTOS", "MASINI LUX",
                      "МАШИНЫ",      "豪华车",          "MACCHINA",   "VOITURES"};
constexpr Names kFurniture{"FURNITURE", "MUEBLE", "MÖBEL", "MOBILIER", "МЕБЕЛЬ", "家具类", "MOBILIA", "MEUBLES"};
constexpr Names kTech{"TECHNOLOGY", "TECNOLOGÍA", "TECHNOLOGIE", "TEHNOLOGIE",
                      "ТЕХНОЛОГИИ", "技术",       "TECNOLOGIA",  "TECHNOLOGIE"};
constexpr Names kCharcoal{"CHARCOAL", "CARBÓN", "HOLZKOHLE", "CARBUNE", "УГОЛЬ", "木炭", "CARBONE", "CHARBON"};
constexpr Names kWood{"WOOD", "MADERA", "HOLZ", "LEMNE", "ДЕРЕВО", "木", "LEGNA", "BOIS"};
constexpr Names kFireworks{"FIREWORKS", "ARTIFICIALES", "FEUERWERK",          "ARTIFICII",
                           "ФЕЙЕРВЕРК", "烟花",         "FUOCHI D'ARTIFICIO", "FEUX D'ARTIFICE"};
constexpr Names kNitrogen{"NITROGEN", "NITRÓGENO", "STICKSTOFF", "NITROGEN", "АЗОТ", "氮", "AZOTO", "AZOTE"};
constexpr Names kPaints{"PAINTS", "PINTURAS", "FARBEN", "VOPSELE", "КРАСКИ", "绘画", "VERNICI", "DES PEINTURES"};
constexpr Names kPetroleum{"PETROLEUM", "PETRÓLEO", "PETROLEUM", "PETROL", "НЕФТЬ", "石油", "PETROLIO", "PÉTROLE"};
constexpr Names kGasoline{"GASOLINE", "GASOLINA", "BENZIN", "BENZINA", "БЕНЗИН", "汽油", "BENZINA", "DE L'ESSENCE"};
constexpr Names kDiesel{"DIESEL", "DIESEL", "DIESEL", "MOTORINA", "ДИЗЕЛЬ", "柴油机", "DIESEL", "DIESEL"};
constexpr Names kPassengers{"PASSENGERS", "PASAJEROS", "PASSAGIERE", "PASAGERI",
                            "ПАССАЖИРОВ", "乘员",      "PASSEGGERI", "PASSAGERS"};
constexpr Names kVip{"VIP PASSENGERS", "PASAJEROS VIP", "VIP-PASSAGIERE", "PASAGERI VIP",
                     "VIP ПАССАЖИРЫ",  "贵宾乘客",      "PASSEGGERI VIP", "PASSAGERS VIP"};

// Cargo and tanker goods 1..7 with their weight draws; cruise goods 1..2 (draws per port).
const std::array<Goods, 7> kCargo{{
    {"Images/vegetables", 35000, 45000, kVegetables},
    {"Images/tuna", 35000, 45000, kTuna},
    {"Images/car", 70000, 75000, kCars},
    {"Images/furniture", 45000, 50000, kFurniture},
    {"Images/tech", 75000, 80000, kTech},
    {"Images/containers", 50000, 55000, kCharcoal},
    {"Images/wood", 45000, 50000, kWood},
}};
// Types 6 and 7 are the same diesel row. It fills the table to the seven types drawGoodsType can
// return, and makes diesel come up in 2 draws of 8, as often as fireworks.
const std::array<Goods, 7> kTanker{{
    {"Images/firework", 65000, 70000, kFireworks},
    {"Images/nitro", 94000, 98000, kNitrogen},
    {"Images/paints", 60000, 70000, kPaints},
    {"Images/petroleum", 95000, 105000, kPetroleum},
    {"Images/fire", 85000, 90000, kGasoline},
    {"Images/fire", 80000, 85000, kDiesel},
    {"Images/fire", 80000, 85000, kDiesel},
}};
// The zero weights are not used for a draw: freightContract refuses cruise mode, and
// cruiseContract takes its range from kCruiseRanges.
const std::array<Goods, 2> kCruise{{
    {"Images/passengers", 0, 0, kPassengers},
    {"Images/vip", 0, 0, kVip},
}};

// Passengers (type 1) and VIP passengers (type 2) drawn for a cruise to ports 1..7; every east
// port draws like the last row.
constexpr std::array<std::array<DrawRange, 2>, 8> kCruiseRanges{{
    {{{80, 120}, {90, 160}}},  // Quebec
    {{{50, 120}, {90, 160}}},  // New York
    {{{50, 125}, {90, 170}}},  // Miami
    {{{50, 125}, {90, 160}}},  // Belem
    {{{50, 120}, {90, 160}}},  // Salvador
    {{{50, 122}, {90, 160}}},  // Rio De Janeiro
    {{{50, 135}, {90, 170}}},  // Buenos Aires
    {{{50, 120}, {90, 160}}},  // every east port
}};

// Boat numbers run on across the modes, so each ladder is indexed by the boat number less the
// first of its mode: tanker boat 8 is index 2 and gets 2,800.
constexpr std::array<int32_t, 5> kCargoBase{1200, 1700, 2200, 2800, 3300};     // boats 1..5
constexpr std::array<int32_t, 5> kTankerBase{1700, 2300, 2800, 3500, 4200};    // boats 6..10
constexpr std::array<int32_t, 4> kCruiseBase{2000, 4000, 5500, 6900};          // ships 11..14
// Shares its index with kCruiseBase, so both need an entry for a new ship: ship 13 has base pay
// 5,500 and 160 passengers.
constexpr std::array<int32_t, 4> kCruisePassengers{30, 70, 160, 270};          // ships 11..14

// Brings a 64-bit result back into 32 bits by stopping at the limits instead of wrapping:
// 4,000,000,000 becomes 2,147,483,647. The sum must already be 64-bit when it arrives, or it has
// overflowed before the clamp.
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The strings fill TripLabels by position, and all its fields have the same type, so two swapped
// entries compile without a word. The 10 coins and 5,000$ are typed into the texts, while the
// fight uses kWinCoins and kDefeatCash; a change to either constant needs all eight languages
// edited.
constexpr std::array<TripLabels, kLanguageCount> kLabels{{
    {"Congratulations!\n You killed all the pirates and received 10 coins!",
     "You lost the fight against the pirates!\n They stole 5,000$ from you!",
     "Pirates are boarding your ship!\nDefend it with weapons or with your fists!",
     "satisfaction", "incomes", "cinema", "room service", "let's party", "jobs"},
    {"¡Felicidades!\n ¡Has vencido a todos los piratas y has recibido 10 monedas!",
     "¡Perdiste la pelea contra los piratas!\n ¡Te robaron 5,000$!",
     "¡Los piratas abordan tu barco!\n¡Defiéndelo con armas o con tus puños!",
     "satisfacción", "ingresos", "el cine", "servir comida", "vamos de fiesta", "trabajos"},
    {"Glückwunsch!\n Du hast alle Piraten besiegt und 10 Münzen erhalten!",
     "Du hast den Kampf gegen die Piraten verloren!\n Sie haben dir 5,000$ gestohlen!",
     "Piraten entern dein Schiff!\nVerteidige es mit Waffen oder mit deinen Fäusten!",
     "befriedigung", "erlöse", "das kino", "zimmerservice", "party", "arbeitsplätze"},
    {"Felicitari!\n Ai invins toti piratii si ai primit 10 monede!",
     "Ai pierdut lupta cu piratii!\n Ti-au furat 5,000$!",
     "Piratii iti abordeaza vaporul!\nApara-l cu arme sau cu pumnii!",
     "satisfactie", "venituri", "cinema", "room service", "petrecere", "curse"},
    {"Поздравляем!\n Вы победили всех пиратов и получили 10 монет!",
     "Вы проиграли бой с пиратами!\n Они украли у вас 5,000$!",
     "Пираты берут ваш корабль на абордаж!\nЗащищайте его оружием или кулаками!",
     "удовлетворение", "доходы", "кинотеатр", "подавать еду", "партия", "рабочие места"},
    {"恭喜！\n 你打败了所有海盗，获得了10枚金币！",
     "你输掉了与海盗的战斗！\n 他们抢走了你5,000$！",
     "海盗正在登上你的船！\n用武器或拳头保卫它！",
     "满足", "收益", "电影院", "提供食物", "狂欢吧", "职位"},
    {"Congratulazioni!\n Hai sconfitto tutti i pirati e ricevuto 10 monete!",
     "Hai perso la battaglia contro i pirati!\n Ti hanno rubato 5,000$!",
     "I pirati stanno abbordando la tua nave!\nDifendila con le armi o con i pugni!",
     "soddisfazione", "ricavi", "cinema", "room-service", "facciamo festa", "lavori"},
    {"Félicitations!\n Vous avez vaincu tous les pirates et reçu 10 pièces!",
     "Vous avez perdu le combat contre les pirates!\n Ils vous ont volé 5,000$!",
     "Des pirates abordent votre navire!\nDéfendez-le avec des armes ou avec vos poings!",
     "satisfaction", "revenus", "cinéma", "room-service", "faisons la fête", "emplois"},
}};

constexpr std::array<std::string_view, kLanguageCount> kCustomiseTip{
    "Hello, sailor! \n Customize your ship with text, color or flag from the main menu!",
    "¡Hola, marinero! \n ¡Personaliza tu barco con texto, color o bandera desde el menú principal!",
    "Hallo, Seemann! \n Gestalte dein Schiff im Hauptmenü mit Text, Farbe oder Flagge!",
    "Salut, marinare! \n Personalizeaza-ti vaporul cu text, culoare sau steag din meniul principal!",
    "Привет, моряк! \n Украсьте свой корабль надписью, цветом или флагом в главном меню!",
    "你好，水手！\n 在主菜单中用文字、颜色或旗帜定制你的船！",
    "Ciao, marinaio! \n Personalizza la tua nave con testo, colore o bandiera dal menu principale!",
    "Bonjour, marin! \n Personnalisez votre navire avec un texte, une couleur ou un drapeau depuis le menu principal!",
};
// The 10 is part of each text and also of the "/10" that consecutiveText appends, so the two must
// change together.
constexpr std::array<std::string_view, kLanguageCount> kQuestTip{
    "Make 10 consecutive transports to activate a random quest! \n You will receive big prizes!",
    "¡Haz 10 transportes consecutivos para activar una misión aleatoria! \n ¡Recibirás grandes premios!",
    "Mache 10 Transporte hintereinander, um eine zufällige Mission freizuschalten! \n Du erhältst große Preise!",
    "Fa 10 transporturi consecutive pentru a activa o misiune aleatorie! \n Vei primi premii mari!",
    "Совершите 10 перевозок подряд, чтобы открыть случайное задание! \n Вы получите большие призы!",
    "连续完成10次运输即可激活随机任务！\n 你将获得丰厚奖品！",
    "Fai 10 trasporti consecutivi per attivare una missione casuale! \n Riceverai grandi premi!",
    "Faites 10 transports consécutifs pour activer une quête aléatoire! \n Vous recevrez de gros prix!",
};

constexpr std::array<std::string_view, kLanguageCount> kStreakLabels{
    "Consecutive deliveries:", "Entregas consecutivas:", "Aufeinanderfolgende Lieferungen:",
    "Transporturi consecutive:", "Последовательные поставки:", "连续交付:",
    "Consegne consecutive:", "Livraisons consécutives:",
};

}  // namespace

// The type check must come before the subtraction, since type 0 would otherwise become a huge
// index. The result points into a static table: it stays valid for the whole run and is not the
// caller's to free.
const Goods* goods(int32_t mode, int32_t marfatype) {
    if (!isGoodsType(mode, marfatype)) return nullptr;
    const size_t i = static_cast<size_t>(marfatype - 1);
    switch (mode) {
        case category::Cargo: return &kCargo[i];
        case category::Tanker: return &kTanker[i];
        // Stands for cruise, and relies on isGoodsType having refused every other mode; a new mode
        // needs its own case, or it would read the two-row cruise table.
        default: return &kCruise[i];
    }
}

const std::string_view* goodsName(int32_t mode, int32_t marfatype, int32_t language) {
    const Goods* g = goods(mode, marfatype);
    return g ? byLanguage(g->names, language) : nullptr;
}

int32_t drawGoodsType(int32_t mode, platform::Random& random) {
    // boardMode is applied first, so an unknown stored mode draws from the seven cargo types. On a
    // cruise, one row in three is VIP.
    if (boardMode(mode) == category::Cruise) return random.range(0, 3) == 1 ? 2 : 1;
    const int32_t r = random.range(0, 8);
    return r >= 1 && r <= 6 ? r + 1 : 1;
}

// An unknown port or type gives an empty range, whose hi of 0 is what cruiseContract tests for; a
// real row must therefore keep hi above 0.
DrawRange cruiseRange(int32_t portid, int32_t marfatype) {
    if (!isPort(portid) || !isGoodsType(category::Cruise, marfatype)) return {};
    // Ports past the last western one share the final row: with LastWest at 7, port 3 reads row 2,
    // while ports 8 and 9 both read row 7. Adding a western port needs a new row before the last.
    const size_t row = static_cast<size_t>(std::min(portid, port::LastWest + 1) - 1);
    return kCruiseRanges[row][static_cast<size_t>(marfatype - 1)];
}

// Writes just the fields of the given mode and leaves the others as they were. The freight weight
// base, vaporgreutate, is not touched in any mode.
void applyPayLadder(int32_t mode, int32_t vaporr, PayBase& base) {
    switch (mode) {
        case category::Cargo:
            if (vaporr >= 1 && vaporr <= 5) base.vaporbonus = kCargoBase[size_t(vaporr - 1)];
            break;
        case category::Tanker:
            if (vaporr >= 6 && vaporr <= 10) base.vaporbonus = kTankerBase[size_t(vaporr - 6)];
            break;
        case category::Cruise:
            if (vaporr >= 11 && vaporr <= 14) {
                base.cruisebonus = kCruiseBase[size_t(vaporr - 11)];
                base.cruisegreutate = kCruisePassengers[size_t(vaporr - 11)];
            }
            break;
        default: break;
    }
}

// Boat 1 with a draw of 35,000 and the default weight base: load 35,215, fuel 2 x 352 = 704, pay
// 1,200 + 3,521 = 4,721. The checks come before the draw, so a refused row takes nothing from the
// random source.
std::optional<Contract> freightContract(int32_t mode, int32_t marfatype, const PayBase& base,
                                        platform::Random& random) {
    // Cruise has to be refused here, because goods would find its row and the draw would then run
    // on an empty 0..0 range.
    if (mode != category::Cargo && mode != category::Tanker) return std::nullopt;
    const Goods* g = goods(mode, marfatype);
    if (!g) return std::nullopt;
    Contract c;
    c.load = addSaturating(random.range(g->lo, g->hi), base.vaporgreutate);
    // The division comes before the doubling, so fuel moves in steps of 2 litres for each full 100
    // kg: 35,299 kg still gives 704.
    c.fuel = 2 * (c.load / 100);
    c.pay = addSaturating(base.vaporbonus, c.load / 10);
    c.loadText = formatGrouped(c.load) + "kg";
    c.fuelText = formatWhole(c.fuel) + "l";
    c.payText = formatGrouped(c.pay);
    return c;
}

// Ship 12 to Quebec with 100 ordinary passengers drawn: load 100 + 70 = 170, fuel with a draw of
// 65 is 65 + 340 = 405, pay 4,000 + 17,000 = 21,000.
std::optional<Contract> cruiseContract(int32_t portid, int32_t marfatype, const PayBase& base,
                                       platform::Random& random) {
    const DrawRange r = cruiseRange(portid, marfatype);
    if (r.hi == 0) return std::nullopt;
    Contract c;
    // Passengers are drawn before fuel; a scripted random source depends on that order.
    c.load = addSaturating(random.range(r.lo, r.hi), base.cruisegreutate);
    c.fuel = clampToInt(int64_t{random.range(60, 80)} + 2 * int64_t{c.load});
    // Widened before multiplying, since 100 times the load would overflow 32 bits from about 21.5
    // million passengers.
    c.pay = clampToInt(int64_t{base.cruisebonus} + 100 * int64_t{c.load});
    c.loadText = formatGrouped(c.load);
    c.fuelText = formatWhole(c.fuel) + "l";
    c.payText = formatGrouped(c.pay);
    return c;
}

// The contract pay counts twice, and premiumText shows the second share. With pay 5,721, time
// bonus 11,000 and business bonus 572, cash is 11,442 + 11,000 + 572 = 23,014.
Payout payout(int32_t cursabani, int32_t cursabonus, int32_t bizbonus, int32_t biznr) {
    Payout p;
    p.cash = clampToInt(2 * int64_t{cursabani} + cursabonus + bizbonus);
    p.cashText = "+" + formatGrouped(p.cash);
    p.timeBonusText = bonusText(cursabonus);
    // biznr decides just what is shown; bizbonus has gone into the cash above either way.
    p.businessBonusText = biznr != 0 ? formatGrouped(bizbonus) : "0";
    p.premiumText = "+" + formatGrouped(cursabani);
    return p;
}

// Compares by order instead of matching modes, so a mode above cruise still draws 6..8 coins,
// where drawExperience gives nothing.
int32_t drawCoins(int32_t gamemode, platform::Random& random) {
    return gamemode < category::Cruise ? random.range(3, 6) : random.range(6, 9);
}

std::optional<int32_t> drawExperience(int32_t gamemode, platform::Random& random) {
    switch (gamemode) {
        case category::Cargo: return random.range(40, 60);
        case category::Tanker: return random.range(60, 85);
        case category::Cruise: return random.range(85, 120);
        default: return std::nullopt;
    }
}

// Level 4 with 1,300 experience needs 1,200 and becomes level 5 with 100 left. One call gains at
// most one level: level 1 with 1,000 becomes level 2 with 700, which is enough for another call.
// At level 0 the need is 0, so even zero experience raises it. After a raise, need still holds the
// old level's figure.
LevelStep levelRule(int32_t level, int32_t xp) {
    LevelStep s;
    s.need = clampToInt(int64_t{level} * 300);
    s.level = level;
    s.xp = xp;
    if (xp >= s.need) {
        s.level = addSaturating(level, 1);
        s.xp = subtractSaturating(xp, s.need);
        s.raised = true;
    }
    return s;
}

int32_t wholeMiles(double units) {
    if (!std::isfinite(units) || units <= 0) return 0;
    // The cap comes before the cast because converting a double too large for int64_t is
    // undefined. 4.0e9 lies above the 32-bit limit, so clampToInt still returns its maximum. The
    // fraction is dropped: 189 units count as 18 miles, while boardDistanceText shows 19nm.
    return clampToInt(static_cast<int64_t>(std::min(units / 10.0, 4.0e9)));
}

std::string formatWhole(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    const double r = std::round(v);  // halves away from zero
    // Below this bound the value fits int64_t, and the cast also loses the sign of a negative
    // zero: -0.3 prints as "0", where "%.0f" would give "-0".
    if (std::fabs(r) < 9.0e15) return std::to_string(static_cast<int64_t>(r));
    // The largest double has 309 digits before the point, so 400 leaves room for the sign and the
    // terminator.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string boardDistanceText(double units) { return formatWhole(units / 10.0) + "nm"; }

// A distance that is not a number fails both comparisons and gives nullopt, just as exactly 180
// does.
std::optional<std::string> destinationLine(std::string_view portname, double units) {
    if (units > 180.0) return std::string(portname) + ": " + formatWhole(units / 10.0) + "nm";
    if (units < 180.0) return std::string(portname) + " Port";
    return std::nullopt;
}

// Affects the text alone: 999 or a negative bonus shows as "0", but payout adds the real value.
std::string bonusText(int32_t cursabonus) {
    return cursabonus >= 1000 ? "+" + formatGrouped(cursabonus) : "0";
}

std::string seaAmountText(int32_t v) { return formatGroupedBelow(v, 10); }

// The number follows the label's colon with no space, and the streak is not capped: 12 would read
// "12/10".
std::optional<std::string> consecutiveText(int32_t language, int32_t streak) {
    const std::string_view* label = byLanguage(kStreakLabels, language);
    if (!label) return std::nullopt;
    return std::string(*label) + std::to_string(streak) + "/10";
}

// These three lookups hand out pointers into the static tables above, with null for a language
// outside 1..8, so test before reading.
const TripLabels* tripLabels(int32_t language) { return byLanguage(kLabels, language); }
const std::string_view* customiseTip(int32_t language) { return byLanguage(kCustomiseTip, language); }
const std::string_view* questTip(int32_t language) { return byLanguage(kQuestTip, language); }

}  // namespace game
