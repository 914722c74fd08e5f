/*
 * Turns dice draws and counters into the results of a pirate attack and of the cruise passengers'
 * reactions. An attack starts with a roll that sets the pirate count; punches and shots then lower
 * that count while a per-tick clock decides when the fight ends. Nothing is stored here: callers
 * keep the clock, the count and the damage level and pass them in, and only the clock is changed
 * in place. The same draw should go to the count function and to its message function, so that
 * text and result agree.
 */
#include "trips/pirateRules.h"

namespace game {

// The two tables are separate, so one draw can mean different things: 5 brings 8 to 9 pirates with
// security but 10 to 15 without. With security 3 of the 9 draws bring pirates, without it 4 of 6.
std::optional<PirateCount> rollOutcome(int32_t draw, bool security) {
    if (security) {
        switch (draw) {
            case 5: return PirateCount{8, 9};
            case 6: return PirateCount{10, 15};
            case 8: return PirateCount{7, 8};
            default: return std::nullopt;
        }
    }
    switch (draw) {
        case 1:
        case 4:
        case 5: return PirateCount{10, 15};
        case 3: return PirateCount{8, 15};
        default: return std::nullopt;
    }
}

int32_t rollPirates(int32_t atacati, bool security, platform::Random& random) {
    if (atacati <= 2) return 0;
    // The upper bound of `range` is exclusive, so these give 1..9 and 1..6.
    const int32_t draw = security ? random.range(1, 10) : random.range(1, 7);
    const auto count = rollOutcome(draw, security);
    // The second draw happens only when the outcome brings pirates, so a scripted source must
    // supply none, one or two values per call. The + 1 keeps `hi` reachable: {7, 8} becomes
    // range(7, 9), which gives 7 or 8.
    return count ? random.range(count->lo, count->hi + 1) : 0;
}

FightEnd fightTick(int32_t& atime, int32_t piratenr) {
    if (atime >= 1) {
        --atime;
        // Stops at 0 rather than ending here, so a win is reported by the next tick, through the
        // same path as a timeout.
        if (piratenr < 1) atime = 0;
        return FightEnd::None;
    }
    if (atime < 0) return FightEnd::None;  // over already
    // -1 marks the fight as over, so Win or Defeat is returned by one tick only and later ticks
    // give None.
    atime = -1;
    return piratenr >= 1 ? FightEnd::Defeat : FightEnd::Win;
}

// The count is not clamped, so a hit at 0 gives -1; `fightTick` compares with 1, and any count
// below that means no pirates left.
int32_t afterPunch(int32_t draw, int32_t piratenr) { return draw == 1 || draw == 2 ? piratenr - 1 : piratenr; }

int32_t afterShot(int32_t draw, int32_t piratenr) {
    switch (draw) {
        case 1:
            if (piratenr >= 2) return piratenr - 2;
            return piratenr == 1 ? 0 : piratenr;
        case 2:
        case 3:
        case 4: return piratenr - 1;
        default: return piratenr;
    }
}

namespace {

// Rows follow the language number, starting at 1, so their order must not change. A row left out
// would still compile and leave empty texts at the end.
constexpr std::array<FightTexts, kLanguageCount> kFightTexts{{
    {"TOTAL PIRATES: ",
     {"You hit a pirate and he jumped into water!", "You took a rope and tied up one of the pirates!",
      "You tried to hit a pirate and you missed!"},
     {"You just killed 2 pirates!", "You killed 1 pirate!", "Headshot!", "You killed 1 pirate!",
      "You tried to kill a pirate and you missed!"},
     "You cannot use weapons because you do not own 'Weapon  Industry' business!"},
    {"PIRATAS TOTALES: ",
     {"¡Golpeaste a un pirata y saltó al agua!", "¡Tomaste una cuerda y ataste a uno de los piratas!",
      "¡Intentaste golpear a un pirata y fallaste!"},
     {"¡Acabas de eliminar a 2 piratas!", "¡Eliminaste a 1 pirata!", "¡Disparo a la cabeza!",
      "¡Eliminaste a 1 pirata!", "¡Intentaste eliminar a un pirata y fallaste!"},
     "¡No puedes usar armas porque no tienes el negocio 'Weapon  Industry'!"},
    {"GESAMTPIRATEN: ",
     {"Du hast einen Piraten getroffen und er ist ins Wasser gesprungen!",
      "Du hast ein Seil genommen und einen der Piraten gefesselt!",
      "Du wolltest einen Piraten schlagen und hast verfehlt!"},
     {"Du hast gerade 2 Piraten ausgeschaltet!", "Du hast 1 Piraten ausgeschaltet!", "Kopfschuss!",
      "Du hast 1 Piraten ausgeschaltet!", "Du wolltest einen Piraten treffen und hast verfehlt!"},
     "Du kannst keine Waffen benutzen, weil du das Geschäft 'Weapon  Industry' nicht besitzt!"},
    {"TOTAL PIRATI: ",
     {"Ai lovit un pirat si a sarit in apa!", "Ai luat o franghie si ai legat unul dintre pirati!",
      "Ai incercat sa lovesti un pirat si ai ratat!"},
     {"Tocmai ai eliminat 2 pirati!", "Ai eliminat 1 pirat!", "Headshot! Inca un pirat la pamant!",
      "Ai eliminat 1 pirat!", "Ai incercat sa elimini un pirat si ai ratat!"},
     "Nu poti folosi arme pentru ca nu detii afacerea 'Weapon  Industry'!"},
    {"ВСЕГО ПИРАТОВ: ",
     {"Вы ударили пирата, и он прыгнул в воду!", "Вы взяли верёвку и связали одного из пиратов!",
      "Вы пытались ударить пирата и промахнулись!"},
     {"Вы только что обезвредили 2 пиратов!", "Вы обезвредили 1 пирата!", "Выстрел в голову!",
      "Вы обезвредили 1 пирата!", "Вы пытались обезвредить пирата и промахнулись!"},
     "Вы не можете использовать оружие, потому что у вас нет бизнеса 'Weapon  Industry'!"},
    {"海盗总数: ",
     {"你打中了一个海盗，他跳进了水里！", "你拿起绳子绑住了一个海盗！", "你想打一个海盗，但没打中！"},
     {"你刚刚击倒了2个海盗！", "你击倒了1个海盗！", "爆头！", "你击倒了1个海盗！", "你想击倒一个海盗，但没打中！"},
     "你不能使用武器，因为你没有 'Weapon  Industry' 业务！"},
    {"PIRATI TOTALI: ",
     {"Hai colpito un pirata e si è buttato in acqua!", "Hai preso una corda e legato uno dei pirati!",
      "Hai provato a colpire un pirata e hai mancato!"},
     {"Hai appena messo fuori gioco 2 pirati!", "Hai messo fuori gioco 1 pirata!", "Colpo alla testa!",
      "Hai messo fuori gioco 1 pirata!", "Hai provato a colpire un pirata e hai mancato!"},
     "Non puoi usare armi perché non possiedi l'attività 'Weapon  Industry'!"},
    {"TOTAL DE PIRATES: ",
     {"Vous avez frappé un pirate et il a sauté à l'eau!", "Vous avez pris une corde et attaché un des pirates!",
      "Vous avez essayé de frapper un pirate et vous avez raté!"},
     {"Vous venez de neutraliser 2 pirates!", "Vous avez neutralisé 1 pirate!", "Photo du visage!",
      "Vous avez neutralisé 1 pirate!", "Vous avez essayé de neutraliser un pirate et vous avez raté!"},
     "Vous ne pouvez pas utiliser d'armes car vous ne possédez pas l'entreprise 'Weapon  Industry'!"},
}};

}  // namespace

const FightTexts* fightTexts(int32_t language) { return byLanguage(kFightTexts, language); }

std::string_view punchMessage(const FightTexts& t, int32_t draw) {
    return draw == 1 ? t.punch[0] : draw == 2 ? t.punch[1] : t.punch[2];
}

// Draw 1 maps to index 0. A draw outside 1..5 gets the miss text, matching `afterShot`, which
// leaves the count alone for it.
std::string_view shotMessage(const FightTexts& t, int32_t draw) {
    return draw >= 1 && draw <= 5 ? t.shot[size_t(draw - 1)] : t.shot[4];
}

// `izbit` is the number of reactions so far, and the next one needs a count of exactly `izbit` +
// 2. From 0, count 2 gives 1, and so on until count 5 at level 3 wraps to 0. If the count jumps
// from 2 to 4 while `izbit` is 1, the expected 3 is missed and the result is nullopt.
std::optional<int32_t> damageStep(int32_t damagetime, int32_t izbit) {
    if (izbit < 0 || izbit > 3 || damagetime != izbit + 2) return std::nullopt;
    return (izbit + 1) % 4;
}

IncomeRange activityIncome(Activity a, int32_t m) {
    // Rows are indexed by the numeric value of `Activity`, so the enum and this table must be
    // reordered together.
    static constexpr IncomeRange kTable[3][3] = {
        // angry, sad, happy
        {{12, 19}, {18, 33}, {34, 57}},  // party
        {{30, 39}, {40, 59}, {60, 87}},  // food
        {{12, 21}, {22, 51}, {56, 95}},  // cinema
    };
    // Moods outside 0..2 are clamped to the nearest column; the activity is not checked. Food at
    // mood 1 reads row 1, column 1: 40 to 59.
    const int32_t col = m <= mood::Angry ? 0 : m >= mood::Happy ? 2 : 1;
    return kTable[static_cast<int>(a)][col];
}

}  // namespace game
