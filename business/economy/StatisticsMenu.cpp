/*
 * Shows the player's totals as text, formatted from the store at the moment the panel opens and
 * not updated while it stays open. Start clears the shared apasat key and puts the captions in the
 * chosen language; ShowPanel then takes the key, shows the panel and calls fill, and HidePanel
 * gives the key back. The afisat member records that this panel is the one holding the key.
 * Nothing but that key is written to the store here.
 */
#include "business/economy/StatisticsMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/format.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

// Captions in the order stats, play, traveled, jobsdone, ownedships, hcaptains, earningsfrom,
// totalearnings, ownedbiz, piratesattack, quests, viewscore, submit, achievs.
using Captions = std::array<std::string_view, 14>;
// One entry per language, English included, unlike the captains panel's table. The texts are
// matched to labels by position only, and an entry with fewer than 14 compiles with empty captions
// at its end.
constexpr std::array<Captions, kLanguageCount> kCaptions{{
    {"STATISTICS", "PLAYING TIME:", "DISTANCE TRAVELED:", "JOBS DONE:", "OWNED SHIPS:", "HIRED CAPTAINS:",
     "EARNINGS FROM EMPLOYERS:", "TOTAL EARNINGS:", "OWNED BUSINESSES:", "PIRATES ATTACKS:", "COMPLETED QUESTS:",
     "VIEW SCORE", "SUBMIT SCORE", "ACHIEVEMENTS"},
    {"ESTADÍSTICAS", "TIEMPO JUGADO:", "DISTANCIA VIAJADA:", "TRABAJOS REALIZADOS:", "VAPOR DETENIDO:",
     "CAPITANES EMPLEADOS:", "RECIBOS DE EMPLEADOS:", "RECIBOS TOTALES:", "NEGOCIOS PROPIOS:", "ATAQUES DE PIRATAS:",
     "QUESTS COMPLETADAS:", "ver puntuación", "enviar pnt.", "logros"},
    {"STATISTIKEN", "GESPIELTE ZEIT:", "ENTFERNUNG REISEN:", "JOBS FERTIG:", "DAMPF BESTIMMT:",
     "BESCHÄFTIGTE KAPITÄNE:", "MITARBEITEREMPFÄNGE:", "GESAMTEMPFÄNGE:", "EIGENE UNTERNEHMEN:", "PIRATENANGRIFFE:",
     "ABGESCHLOSSENE FRAGEN:", "punktzahl anzeigen", "spielstand eingeben", "erfolge"},
    {"STATISTICI", "TIMP JUCAT:", "DISTANTA PARCURSA:", "CURSE FINALIZATE:", "VAPOARE DETINUTE:",
     "CAPITANI ANGAJATI:", "INCASARI ANGAJATI:", "TOTAL INCASARI:", "AFACERI DETINUTE:", "ATACURI PIRATI:",
     "QUEST-URI FINALIZATE:", "VEZI SCOR", "SALVEAZA SCOR", "OBIECTIVE"},
    {"СТАТИСТИКА", "ВРЕМЯ ИГРЫ:", "ПРОЙДЕННЫЙ ПУТЬ:", "ВЫПОЛНЕННЫЕ РАБОТЫ:", "ЗАДЕРЖАННЫЙ ПАРОВ:",
     "НАСТОЯЩИЕ КАПИТАНЫ:", "КВИТАНЦИЯ СОТРУДНИКОВ:", "ИТОГО ПОЛУЧЕНИЯ:", "СОБСТВЕННЫЙ БИЗНЕС:", "АТАКИ ПИРАТОВ:",
     "ЗАВЕРШЕННЫЕ ЗАДАНИЯ:", "просмотреть оценку", "отправить оценку", "достижения"},
    {"统计", "播放时间：", "行驶距离：", "工作完成：", "蒸汽详细信息：", "雇员人数：", "员工收据：", "总收款：",
     "自有业务：", "海盗袭击：", "完成的查询：", "查看分数", "提交成绩", "成就"},
    {"STATISTICHE", "TEMPO GIOCATO:", "DISTANZA PERCORSA:", "LAVORI ESEGUITI:", "VAPORE TRATTENUTO:",
     "CAPITANI IMPIEGATI:", "RICEVUTE DEI DIPENDENTI:", "RICEVUTE TOTALI:", "AZIENDE DI PROPRIETÀ:",
     "ATTACCHI DEI PIRATI:", "MISSIONI COMPLETATE:", "punteggio", "inserisci pnt.", "realizzazioni"},
    {"STATISTIQUES", "TEMPS JOUÉ:", "DISTANCE PARCOURUE:", "TRAVAUX EFFECTUÉS:", "VAPEUR RETENUE:",
     "CAPITAINES EMPLOYÉS:", "REÇUS DES EMPLOYÉS:", "TOTAL DES RECETTES:", "ENTREPRISES PROPRES:",
     "ATTAQUES DE PIRATES:", "QUÊTES TERMINÉES:", "voir le score", "soumettre sScore", "réalisations"},
}};

// A whole part of a play time; a stored time that is not a number counts as none, and one beyond
// any real game stays within range.
int64_t whole(double v) {
    // NaN has to go first, since clamp would pass it through. The clamp then keeps the value in
    // the range of int64_t, because converting a double outside it is undefined behaviour.
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(v), -1e15, 1e15));
}


}  // namespace

std::string playTimeText(double t) {
    // Hours are cut off first and the remainder is split again: 7384.5 leaves 184.5, which is 3
    // minutes and 4.5 seconds, shown as "2h:3m:4s". The parts are cut, never rounded, so 59.9
    // seconds cannot show as 60.
    const double rest = std::fmod(t, 3600.0);
    return std::to_string(whole(t / 3600.0)) + "h:" + std::to_string(whole(rest / 60.0)) + "m:" +
           std::to_string(whole(std::fmod(rest, 60.0))) + "s";
}

std::string statisticsAmount(int64_t v) { return hubAmount(v); }

void StatisticsMenu::Start() {
    auto& store = world().store;
    keys::set(store, keys::apasat, 0);
    source = object().get<platform::AudioSource>();
    const Captions* c = byLanguage(kCaptions, keys::get(store, keys::language));
    // Without captions for the stored language the labels keep the scene's texts.
    if (!c) return;
    // Must stay in the order of Captions, as the loop below pairs the two by index.
    platform::Text* labels[] = {stats,         play,     traveled,      jobsdone, ownedships,
                                hcaptains,     earningsfrom, totalearnings, ownedbiz, piratesattack,
                                quests,        viewscore,    submit,        achievs};
    for (size_t i = 0; i < std::size(labels); ++i) setText(labels[i], std::string((*c)[i]));
}

void StatisticsMenu::ShowPanel() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || afisat != 0) return;
    // The key keeps other hub panels that test it closed, and afisat lets HidePanel know that the
    // hold is this panel's own.
    keys::set(store, keys::apasat, 1);
    afisat = 1;
    if (source && click) source->playOneShot(click, 1.0f);
    if (statspanel) statspanel->setActive(true);
    fill();
}

void StatisticsMenu::HidePanel() {
    // Without this test, a stray call could release the key while another panel holds it.
    if (afisat != 1) return;
    keys::set(world().store, keys::apasat, 0);
    afisat = 0;
    if (source && click) source->playOneShot(click, 1.0f);
    if (statspanel) statspanel->setActive(false);
}

void StatisticsMenu::fill() {
    const auto& store = world().store;
    auto get = [&store](const keys::IntKey& key) { return keys::get(store, key); };
    setText(distance, statisticsAmount(get(keys::distancetraveled)) + " NM");
    setText(cash, statisticsAmount(get(keys::cash)));
    setText(coins, statisticsAmount(get(keys::coins)));
    setText(xp, statisticsAmount(get(keys::xp)));
    setText(jobsd, statisticsAmount(get(keys::totalcurse)));
    // The visit under way counts as the launch to sea will count it.
    setText(ptime, playTimeText(double(keys::get(store, keys::playtime)) + world().time.timeSinceLevelLoad));
    setText(owneds, std::to_string(get(keys::totalboats)) + "/14");
    setText(hiredc, std::to_string(get(keys::totalhired)));
    setText(earningship, statisticsAmount(get(keys::earningship)));
    // The sum is made in 64 bits: 2,000,000,000 from captains plus 1,000,000,000 of other income
    // shows as 3,000,000,000 instead of overflowing 32 bits.
    setText(totale, statisticsAmount(int64_t{get(keys::earningship)} + get(keys::totalincasari)));
    // The 15 matches the number of tiles on the business panel but is plain text here, so adding a
    // business means changing it by hand.
    setText(ownedb, std::to_string(get(keys::biznr)) + "/15");
    setText(piratesa, std::to_string(get(keys::pattack)));
    setText(questsc, std::to_string(get(keys::questcompleted)));
}

}  // namespace game
