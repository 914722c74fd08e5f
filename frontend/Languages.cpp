/*
 * Holds the sea scene's texts as a compile-time table with one row per language and copies one row
 * into the scene's labels. Start reads the language number from the store, seaTexts turns it into
 * a row or nullptr, and Start pairs the fields of that row with the bound labels and writes them
 * in one pass. The rows are string_views over literals, so they stay valid for the whole run and
 * nobody frees them. The language is read once per Start, so a later change of keys::language
 * leaves these labels as they are until Start runs again.
 */
#include "frontend/Languages.h"

#include <array>
#include <string>
#include <utility>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

// By language number 1..8.
constexpr std::array<SeaTexts, kLanguageCount> kTexts{{
    // 1 English
    {.questav = "quest available",
     .timp = "Time:",
     .damaget = "Damage times:",
     .objective = "objectives",
     .contain = "- fight against pirates and take the best decision\n\n"
                "- unlock all the boats and enjoy each transport\n\n"
                "- own all the businesses for more advantages\n\n"
                "- complete all the quests for more prizes\n\n"
                "- hire captains to make money for you\n\n"
                "- make a perfect mission for more prizes\n\n"
                "- do not damage your boat to receive bonus",
     .miscom = "mission complete",
     .stats = "statistics",
     .bizbonus = "businesses bonus:",
     .othersb = "perfect job:",
     .continuare = "continue",
     .infomap = "Informations",
     .destmap = "Destination",
     .playermap = "Player position",
     .confirmquit = "If you leave the game, this race will be lost:",
     .fuel = "You ran out of fuel!",
     .nonet = "No internet connection(watch ad)",
     .damage = "Your ship is completely damaged!",
     .ycfuel = "Your cash:",
     .soundpause = "Sounds",
     .resume = "resume game",
     .quit = "quit game",
     .resolution = "resolution",
     .graphic = "graphics"},
    // 2 Spanish
    {.questav = "misión disponible",
     .timp = "Hora:",
     .damaget = "Choques:",
     .objective = "objetivos",
     .contain = "- lucha contra los piratas y toma la mejor decisión\n\n"
                "- desbloquea todos los barcos y disfruta de cada transporte\n\n"
                "- posee todos los negocios para más ventajas\n\n"
                "- completa todas las misiones para más premios\n\n"
                "- contrata capitanes para que ganen dinero por ti\n\n"
                "- haz una misión perfecta para más premios\n\n"
                "- no dañes tu barco para recibir una bonificación",
     .miscom = "misión completada",
     .stats = "estadísticas",
     .bizbonus = "bono de negocios:",
     .othersb = "trabajo perfecto:",
     .continuare = "continuar",
     .infomap = "Información",
     .destmap = "Destino final",
     .playermap = "Su posición",
     .confirmquit = "Si abandonas el juego, esta carrera se perderá:",
     .fuel = "¡Te has quedado sin combustible!",
     .nonet = "sin conexión a internet.(ver anuncio)",
     .damage = "¡Tu barco está completamente dañado!",
     .ycfuel = "Tu dinero:",
     .soundpause = "Sonidos",
     .resume = "reanudar juego",
     .quit = "salir del juego",
     .resolution = "resolución",
     .graphic = "gráficos"},
    // 3 German
    {.questav = "Quest verfügbar",
     .timp = "Zeit:",
     .damaget = "Stürzt ab:",
     .objective = "Ziele",
     .contain = "- kämpfe gegen Piraten und triff die beste Entscheidung\n\n"
                "- schalte alle Boote frei und genieße jeden Transport\n\n"
                "- besitze alle Unternehmen für weitere Vorteile\n\n"
                "- schließe alle Quests ab für mehr Preise\n\n"
                "- stelle Kapitäne ein, die Geld für dich verdienen\n\n"
                "- mache eine perfekte Mission für mehr Preise\n\n"
                "- beschädige dein Boot nicht, um einen Bonus zu erhalten",
     .miscom = "Mission erfüllt",
     .stats = "Statistiken",
     .bizbonus = "Unternehmensbonus:",
     .othersb = "perfekter beruf:",
     .continuare = "weiter",
     .infomap = "Informationen",
     .destmap = "Ziel",
     .playermap = "Ihre Position",
     .confirmquit = "Wenn Sie das Spiel verlassen, ist diese Fahrt verloren:",
     .fuel = "Ihnen ist der Treibstoff ausgegangen!",
     .nonet = "keine Internetverbindung.(Anzeige ansehen)",
     .damage = "Ihr Schiff ist völlig beschädigt!",
     .ycfuel = "Ihr Geld:",
     .soundpause = "Geräusche",
     .resume = "Spiel fortsetzen",
     .quit = "Spiel beenden",
     .resolution = "Auflösung",
     .graphic = "Grafik"},
    // 4 Romanian
    {.questav = "misiune disponibila",
     .timp = "Timp:",
     .damaget = "Accidente:",
     .objective = "obiective",
     .contain = "- lupta impotriva piratilor si ia cea mai buna decizie\n\n"
                "- deblocheaza toate barcile si bucura-te de fiecare transport\n\n"
                "- detine toate afacerile pentru mai multe avantaje\n\n"
                "- completeaza toate misiunile pentru mai multe premii\n\n"
                "- angajeaza capitani care sa faca bani pentru tine\n\n"
                "- fa o cursa perfecta pentru mai multe premii\n\n"
                "- nu iti avaria barca si vei primi bonus",
     .miscom = "misiune completa",
     .stats = "statistici",
     .bizbonus = "bonus afaceri:",
     .othersb = "traseu perfect:",
     .continuare = "continua",
     .infomap = "Informatii",
     .destmap = "Destinatia cursei",
     .playermap = "Pozitia pe harta",
     .confirmquit = "Daca parasesti jocul, aceasta cursa va fi pierduta:",
     .fuel = "Ai ramas fara combustibil!",
     .nonet = "Fara conexiune la internet.(anunt)",
     .damage = "Nava ta este complet avariata!",
     .ycfuel = "Banii tai:",
     .soundpause = "Sunet",
     .resume = "continua jocul",
     .quit = "iesi din joc",
     .resolution = "rezolutie",
     .graphic = "grafica"},
    // 5 Russian
    {.questav = "квест доступен",
     .timp = "Время:",
     .damaget = "Сбои:",
     .objective = "цели",
     .contain = "- сражайтесь с пиратами и принимайте лучшее решение\n\n"
                "- откройте все лодки и наслаждайтесь каждой перевозкой\n\n"
                "- владейте всеми предприятиями для больших преимуществ\n\n"
                "- выполняйте все квесты, чтобы получить больше призов\n\n"
                "- нанимайте капитанов, чтобы они зарабатывали для вас деньги\n\n"
                "- выполните миссию идеально, чтобы получить больше призов\n\n"
                "- не повреждайте лодку, чтобы получить бонус",
     .miscom = "миссия выполнена",
     .stats = "статистика",
     .bizbonus = "бонус бизнеса:",
     .othersb = "отличная работа",
     .continuare = "продолжить",
     .infomap = "информация",
     .destmap = "назначения",
     .playermap = "Ваша позиция",
     .confirmquit = "Если вы покинете игру, этот рейс будет потерян:",
     .fuel = "У вас закончилось топливо!",
     .nonet = "нет подключения к интернету.(смотреть объявление)",
     .damage = "Ваш корабль полностью поврежден!",
     .ycfuel = "Ваши деньги:",
     .soundpause = "звуки",
     .resume = "продолжить игру",
     .quit = "выйти из игры",
     .resolution = "разрешение",
     .graphic = "графика"},
    // 6 Chinese
    {.questav = "任务可用",
     .timp = "时间:",
     .damaget = "崩溃:",
     .objective = "目标",
     .contain = "- 与海盗战斗并做出最佳决定\n\n"
                "- 解锁所有船只并享受每一次运输\n\n"
                "- 拥有所有企业以获得更多优势\n\n"
                "- 完成所有任务以赢取更多奖品\n\n"
                "- 雇用船长为您赚钱\n\n"
                "- 完美完成任务以赢取更多奖品\n\n"
                "- 不要损坏您的船以获得奖金",
     .miscom = "任务完成",
     .stats = "统计",
     .bizbonus = "企业奖金:",
     .othersb = "完美的工作",
     .continuare = "继续",
     .infomap = "名称符号",
     .destmap = "目的地",
     .playermap = "玩家的位置",
     .confirmquit = "如果您离开游戏，这次航行将会丢失:",
     .fuel = "您的燃料用完了！",
     .nonet = "没有互联网连接（观看广告）",
     .damage = "您的船已完全损坏！",
     .ycfuel = "您的现金:",
     .soundpause = "声音",
     .resume = "继续游戏",
     .quit = "退出游戏",
     .resolution = "解析度",
     .graphic = "图形"},
    // 7 Italian
    {.questav = "missione disponibile",
     .timp = "Tempo:",
     .damaget = "Arresti anomali:",
     .objective = "obiettivi",
     .contain = "- combatti contro i pirati e prendi la decisione migliore\n\n"
                "- sblocca tutte le barche e goditi ogni trasporto\n\n"
                "- possiedi tutte le aziende per maggiori vantaggi\n\n"
                "- completa tutte le missioni per più premi\n\n"
                "- assumi capitani che facciano soldi per te\n\n"
                "- fai una missione perfetta per più premi\n\n"
                "- non danneggiare la tua barca per ricevere il bonus",
     .miscom = "missione completata",
     .stats = "statistiche",
     .bizbonus = "bonus aziende:",
     .othersb = "lavoro perfetto:",
     .continuare = "continua",
     .infomap = "Information",
     .destmap = "Destinazione",
     .playermap = "La tua posizione",
     .confirmquit = "Se lasci il gioco, questa corsa andrà persa:",
     .fuel = "Hai finito il carburante!",
     .nonet = "nessuna connessione a Internet.(guarda l'annuncio)",
     .damage = "La tua nave è completamente danneggiata!",
     .ycfuel = "I tuoi soldi:",
     .soundpause = "Suoni",
     .resume = "riprendi il gioco",
     .quit = "esci dal gioco",
     .resolution = "risoluzione",
     .graphic = "grafica"},
    // 8 French
    {.questav = "quête disponible",
     .timp = "Temps:",
     .damaget = "Crashes:",
     .objective = "objectifs",
     .contain = "- combattez les pirates et prenez la meilleure décision\n\n"
                "- débloquez tous les bateaux et profitez de chaque transport\n\n"
                "- possédez toutes les entreprises pour plus d'avantages\n\n"
                "- terminez toutes les quêtes pour plus de prix\n\n"
                "- embauchez des capitaines pour gagner de l'argent pour vous\n\n"
                "- réussissez une mission parfaite pour plus de prix\n\n"
                "- n'endommagez pas votre bateau pour recevoir un bonus",
     .miscom = "mission accomplie",
     .stats = "statistiques",
     .bizbonus = "bonus entreprises:",
     .othersb = "travail parfait:",
     .continuare = "continuer",
     .infomap = "Information",
     .destmap = "Destination",
     .playermap = "Votre position",
     .confirmquit = "Si vous quittez le jeu, cette course sera perdue:",
     .fuel = "Vous êtes à court de carburant!",
     .nonet = "pas de connexion Internet.(regarder l'annonce)",
     .damage = "Votre navire est complètement endommagé!",
     .ycfuel = "Votre argent:",
     .soundpause = "Sons",
     .resume = "reprendre le jeu",
     .quit = "quitter le jeu",
     .resolution = "résolution",
     .graphic = "graphiques"},
}};

}  // namespace

// The place of a row in kTexts is its language number less one: language 3 gives kTexts[2], whose
// timp is "Zeit:", while 0 or 9 gives nullptr, so callers must test the result. A row inserted in
// the middle would therefore shift every language after it. The result points into the static
// table: it is shared, read-only and not to be deleted. The rows use designated initialisers,
// which C++ accepts only in the order SeaTexts declares its fields, so moving a field there means
// moving it in all eight rows too.
const SeaTexts* seaTexts(int32_t language) { return byLanguage(kTexts, language); }

// Twenty-three texts fill twenty-five labels, because nonet and ycfuel each go to two. A new text
// needs four changes: a field in SeaTexts, its value in every row, a label in Languages and a pair
// in the list below. The compiler does not insist on all of them. A value left out of a row
// becomes an empty view, which blanks the label in that language alone, and a pair left out of the
// list means the label keeps the scene's text in every language.
void Languages::Start() {
    // The number comes from the store rather than from a member, so the choice has to be saved
    // before this component starts. t is a pointer into the table and copies nothing; with
    // language 8, for instance, t->resume is a view of "reprendre le jeu". The characters are
    // copied only in the loop at the end.
    const SeaTexts* t = seaTexts(keys::get(world().store, keys::language));
    // This test has to come before the list, since building the list reads through t for each
    // entry, bound label or not. Leaving here changes no label at all, so the scene's own texts
    // stay together as one set instead of being mixed with translated ones. Language 0 ends here
    // as well: it is the value for which MainMenu::Start opens the language panel.
    if (!t) return;
    // In the order the labels are listed; a label the scene leaves unbound is skipped.
    const std::pair<platform::Text*, std::string_view> labels[] = {
        {questav, t->questav},       {timp, t->timp},         {damaget, t->damaget},
        {objective, t->objective},   {contain, t->contain},   {miscom, t->miscom},
        {stats, t->stats},           {bizbonus, t->bizbonus}, {othersb, t->othersb},
        {continuare, t->continuare}, {infomap, t->infomap},   {destmap, t->destmap},
        {playermap, t->playermap},   {confirmquit, t->confirmquit}, {fuel, t->fuel},
        {nonet, t->nonet},           {nonetd, t->nonet},      {damage, t->damage},
        {ycfuel, t->ycfuel},         {ycdamage, t->ycfuel},   {soundpause, t->soundpause},
        {resume, t->resume},         {quit, t->quit},         {resolution, t->resolution},
        {graphic, t->graphic},
    };
    // Each pair holds a copy of the label pointer and a view of the text, so the const reference
    // protects only the pair, and the label behind the pointer can still be written. The
    // std::string is built from the view's own length, and the bytes go over unchanged: accented,
    // Cyrillic and Chinese letters stay as encoded in the literals, and the "\n\n" between the
    // objectives arrives as two line breaks, which leaves an empty line between the items. With
    // language 4, nonet and nonetd both receive "Fara conexiune la internet.(anunt)".
    for (const auto& [label, text] : labels)
        if (label) label->text = std::string(text);
}

}  // namespace game
