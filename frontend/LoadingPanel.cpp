/*
 * Picks a random tip and writes it, with a translated caption, into the loading panel. Start draws
 * the tip number first, then asks loadingTexts for the row of the stored language, and copies
 * caption and tip into the two bound places, each of which may be missing without affecting the
 * other. Both are set once per Start, so the tip does not change while the panel stays up.
 */
#include "frontend/LoadingPanel.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

// By language number 1..8. The French tips 2 and 4 end with a space.
constexpr std::array<LoadingTexts, kLanguageCount> kTexts{{
    {"loading...",
     {"upgrade ships with ballroom, cinema to attract more people on board!",
      "buy all the businesses for more advantages!", "make consecutive jobs & complete quests to win prizes!",
      "buy more boats and hire captains to make money for you!"}},
    {"cargando...",
     {"¡Mejora los barcos con salón de baile y cine para atraer a más personas a bordo!",
      "compra todos los negocios para más ventajas!",
      "¡Haz transportes consecutivos y completa misiones para ganar premios!",
      "¡Compra más barcos y contrata capitanes para ganar dinero!"}},
    {"spiel lädt...",
     {"Rüsten Sie Schiffe mit Ballsaal und Kino auf, um mehr Leute an Bord zu locken!",
      "Kaufen Sie alle Unternehmen für weitere Vorteile!",
      "Mache aufeinanderfolgende Transporte und beende Quests, um Preise zu gewinnen!",
      "Kaufen Sie mehr Boote und mieten Sie Kapitäne, um Geld für Sie zu verdienen!"}},
    {"se incarca...",
     {"Upgradeaza barcile cu cinema, jocuri si atrage mai multi pasageri!",
      "Cumpara toate afacerile pentru mai multe avantaje in fiecare cursa!",
      "fa transporturi consecutive si activeaza quest-ul pentru a obtine bonusuri!",
      "Cumpara barci si angajeaza capitani, iar ei vor face bani pentru tine!"}},
    {"Загрузка игры...",
     {"модернизируйте корабли с помощью бального зала, кинотеатра, чтобы привлечь на борт больше людей!",
      "купите все предприятия, чтобы получить больше преимуществ!",
      "совершите последовательных перемещений и завершите квесты, чтобы выиграть призы!",
      "покупайте больше лодок и нанимайте капитанов, чтобы заработать для вас деньги!"}},
    {"游戏载入中...",
     {"升级带有宴会厅，电影院的船只，以吸引更多人上船！", "购买所有业务以获得更多优势！",
      "连续进行次运输并完成任务以赢取奖品！", "购买更多船只并雇用船长为您赚钱！"}},
    {"caricamento in corso...",
     {"aggiorna le navi con sala da ballo e cinema per attirare più persone a bordo!",
      "acquista tutte le attività per maggiori vantaggi!",
      "effettua trasporti consecutivi e completa missioni per vincere premi!",
      "compra più barche e assumi capitani per fare soldi per te!"}},
    {"chargement...",
     {"mise à niveau des navires avec salle de bal, cinéma pour attirer plus de personnes à bord!",
      "achetez toutes les entreprises pour plus d'avantages! ",
      "faites transports consécutifs et terminez des quêtes pour gagner des prix!",
      "achetez plus de bateaux et embauchez des capitaines pour gagner de l'argent pour vous! "}},
}};

}  // namespace

// Points into the static table, so the caller frees nothing. Row order is the language number: 2
// gives the second row, "cargando...".
const LoadingTexts* loadingTexts(int32_t language) { return byLanguage(kTexts, language); }

void LoadingPanel::Start() {
    // Tips are numbered from 1, hence the tip - 1 below: tip 1 reads tips[0] and tip 4 reads
    // tips[3]. The draw comes before the language test, so it uses up a random number even when no
    // text is set.
    const int tip = world().random.range(1, 5);
    const LoadingTexts* texts = loadingTexts(keys::get(world().store, keys::language));
    if (!texts) return;
    if (loadingtext) loadingtext->text = std::string(texts->caption);
    // loading is an object, unlike loadingtext, so its Text has to be looked up first; without one
    // the tip is skipped.
    if (loading)
        if (auto* label = loading->get<platform::Text>()) label->text = std::string(texts->tips[size_t(tip - 1)]);
}

}  // namespace game
