/*
 * Turns ball numbers, seconds, distances and box choices into positions, readouts and prizes,
 * using fixed tables and no state of its own. The numbers that index a table are clamped here
 * first, so a stray one falls on the nearest valid entry. A prize takes two random draws in a
 * fixed order, first the kind and then an amount from the range that kind selects.
 */
#include "sailing/quest/questRules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Each pair is x and z; the height is added by ballSlot.
constexpr float kSlots[kQuestBalls][3][2] = {
    {{330.4f, -990.3f}, {-1826, -73}, {-1945, 499}},
    {{1541, 120}, {1776, -503}, {808, 555}},
    {{-232, 259}, {-382.3f, 987.6f}, {-1112, 760}},
    {{171, -536}, {1558, 890}, {-1009, -15}},
    {{-27.9f, -419}, {1108, -491}, {337, 1812}},
};

// Coin ranges by box, then pick, then k = 3..6.
constexpr PrizeRange kCoins[kPrizeBoxes][2][4] = {
    {{{44, 65}, {55, 72}, {55, 98}, {65, 82}}, {{55, 84}, {75, 88}, {65, 74}, {75, 92}}},
    {{{46, 74}, {75, 80}, {48, 78}, {65, 75}}, {{55, 80}, {45, 60}, {55, 78}, {55, 75}}},
    {{{46, 64}, {65, 88}, {60, 86}, {55, 72}}, {{46, 64}, {45, 78}, {50, 86}, {45, 72}}},
    {{{46, 64}, {65, 88}, {50, 76}, {55, 75}}, {{46, 64}, {65, 75}, {55, 70}, {45, 75}}},
    {{{64, 74}, {45, 78}, {40, 55}, {45, 65}}, {{46, 70}, {55, 80}, {55, 68}, {65, 78}}},
    {{{46, 65}, {55, 78}, {50, 79}, {48, 78}}, {{46, 89}, {70, 90}, {50, 78}, {65, 77}}},
};

// Rows are picked by language number, so their order matters. Each body text spells out the total
// of 5 and has to change along with kQuestBalls.
constexpr std::array<QuestTexts, kLanguageCount> kTexts{{
    {"BALL QUEST\n Follow the path to each ball to win prizes!\nTOTAL BALLS: 5", "TOTAL BALLS:", "ELAPSED TIME:",
     "QUEST COMPLETED", "CHOOSE A BOX TO WIN PRIZES:"},
    {"BOLAS QUEST\n ¡Sigue el camino hacia cada bola para ganar premios!\n ¡TOTAL DE BOLAS: 5", "BOLAS TOTALES:",
     "TIEMPO TRANSCURRIDO:", "MISIÓN COMPLETA", "ELIJA UNA CAJA PARA GANAR PREMIOS:"},
    {"BÄLLE QUEST\n Folgen Sie dem Pfad zu jedem Ball, um Preise zu gewinnen!\n GESAMTBÄLLE: 5", "GESAMTKUGELN:",
     "VERSTRICHENE ZEIT:", "FRAGE ABGESCHLOSSEN", "WÄHLEN SIE EINE BOX, UM PREISE ZU GEWINNEN:"},
    {"QUEST MINGI\n Urmareste traseul catre fiecare minge pentru a castiga premii!\n TOTAL MINGI: 5", "TOTAL MINGI:",
     "TIMP SCURS:", "QUEST COMPLETAT", "ALEGE O CUTIE PENTRU A CASTIGA PREMII:"},
    {"МЯЧИ \n Следуйте по пути к каждому мячу, чтобы выиграть призы! \n ВСЕГО МЯЧЕЙ: 5", "ИТОГО МЯЧЕЙ:",
     "ПРОЙДЕННОЕ ВРЕМЯ:", "Квест ЗАВЕРШЕН", "ВЫБЕРИТЕ КОРОБКУ, ЧТОБЫ ВЫИГРАТЬ ПРИЗ:"},
    {"球\n 沿着每个球的路径赢取奖品！\n 总球数：5！", "总球数：", "所需时间：", "任务完成", "选择一个盒子来赢奖："},
    {"PALLINE QUEST\n Segui il percorso verso ogni pallina per vincere premi! \n TOTALE PALLINE: 5",
     "PALLINE TOTALI:", "TEMPO TRASCORSO:", "MISSIONE COMPLETATA", "SCEGLI UNA SCATOLA PER VINCERE I PREMI:"},
    {"BALLES QUEST\n Suivez le chemin de chaque balle pour gagner des prix! \n TOTAL BALLS: 5", "TOTAL DE BOULES:",
     "TEMPS ÉCOULÉ:", "QUÊTE TERMINÉE", "CHOISISSEZ UNE BOÎTE POUR GAGNER DES PRIX:"},
}};

}  // namespace

platform::Vec3 ballSlot(int32_t ball, int32_t slot) {
    const auto& s = kSlots[std::clamp(ball, 1, kQuestBalls) - 1][std::clamp(slot, 0, 2)];
    return {s[0], kBallHeight, s[1]};
}

std::string questClock(int32_t t) {
    t = std::max(t, 0);
    return std::to_string(t / 3600) + "h:" + std::to_string(t % 3600 / 60) + "m:" + std::to_string(t % 60) + "s";
}

// The finite test must come first: NaN would pass through the clamp, and casting it to an integer
// is undefined. The clamp keeps huge values within long long. For example, 374 units give 37.4 and
// read "37nm".
std::string questDistance(double units) {
    if (!std::isfinite(units)) return "0nm";
    return std::to_string(static_cast<long long>(std::round(std::clamp(units / 10, -1e15, 1e15)))) + "nm";
}

// atan2 takes x before z, so the angle is measured from the bow: a point at x 10, z 10 gives 45
// degrees and a roll of 225.
float arrowRoll(const platform::Vec3& p) { return 180.0f + std::atan2(p.x, p.z) * 57.29578f; }

// After the clamp the default branch sees only k 3..6, so k - 3 stays within the four columns. Box
// 2, pick 1, k 4 reads kCoins[1][0][1], which is {75, 80}.
PrizeRange prizeRange(int32_t box, int32_t pick, int32_t k) {
    box = std::clamp(box, 1, kPrizeBoxes);
    pick = std::clamp(pick, 1, 2);
    k = std::clamp(k, 0, 6);
    switch (k) {
        case 0: return box == 1 && pick == 1 ? PrizeRange{104000, 182000} : PrizeRange{104000, 132000};
        case 1: return {120000, 150000};
        case 2: return {104000, 114000};
        default: return kCoins[box - 1][pick - 1][k - 3];
    }
}

Prize drawPrize(int32_t box, int32_t pick, platform::Random& random) {
    const int32_t k = random.range(0, 7);
    const PrizeRange r = prizeRange(box, pick, k);
    return {prizeKind(k), random.range(r.lo, r.hi)};
}

const QuestTexts* questTexts(int32_t language) { return byLanguage(kTexts, language); }

}  // namespace game
