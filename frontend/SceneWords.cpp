/*
 * Keeps a list of labels and rewrites their text from a fixed table when the stored language
 * differs from the one last shown. Scene code gets the holder through of() and registers labels
 * with add(); Start fills them the first time, and Update then polls the store. Both go through
 * apply(), the one place here that writes label text. Table rows are found by enum value, so they
 * must stay in the order of Word: two swapped rows would still compile but show the wrong words.
 * Labels are held as raw pointers and must stay valid as long as the holder runs.
 */
#include "frontend/SceneWords.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

using Row = std::array<std::string_view, kLanguageCount>;

// By word, then by language 1..8: English, Spanish, German, Romanian, Russian, Chinese, Italian, French.
constexpr std::array<Row, size_t(Word::Count)> kWords{{
    {"watch a video: 40,000 cash and 30 coins", "mira un vídeo: 40,000 de dinero y 30 monedas",
     "Video ansehen: 40,000 Geld und 30 Münzen", "urmărește un video: 40,000 bani și 30 de monede",
     "посмотри видео: 40,000 денег и 30 монет", "观看视频：40,000 现金和 30 金币",
     "guarda un video: 40,000 soldi e 30 monete", "regarde une vidéo : 40,000 d'argent et 30 pièces"},
    {"video: +60,000 cash", "vídeo: +60,000 de dinero", "Video: +60,000 Geld", "video: +60,000 bani",
     "видео: +60,000 денег", "视频：+60,000 现金", "video: +60,000 soldi", "vidéo : +60,000 d'argent"},
    {"video: +50 coins", "vídeo: +50 monedas", "Video: +50 Münzen", "video: +50 de monede", "видео: +50 монет",
     "视频：+50 金币", "video: +50 monete", "vidéo : +50 pièces"},
    {"gifts", "regalos", "Geschenke", "cadouri", "подарки", "礼物", "regali", "cadeaux"},
    {"like us: +50 coins", "danos me gusta: +50 monedas", "Gefällt mir: +50 Münzen", "apreciază-ne: +50 de monede",
     "поставь лайк: +50 монет", "点赞：+50 金币", "mettici mi piace: +50 monete", "aime notre page : +50 pièces"},
    {"subscribe: +30 coins", "suscríbete: +30 monedas", "abonnieren: +30 Münzen", "abonează-te: +30 de monede",
     "подпишись: +30 монет", "订阅：+30 金币", "iscriviti: +30 monete", "abonne-toi : +30 pièces"},
    {"rate us: +30 coins", "valóranos: +30 monedas", "bewerte uns: +30 Münzen", "evaluează-ne: +30 de monede",
     "оцени нас: +30 монет", "给我们评分：+30 金币", "valutaci: +30 monete", "note-nous : +30 pièces"},
    {"start quest", "empezar misión", "Aufgabe starten", "începe misiunea", "начать задание", "开始任务",
     "inizia missione", "lancer la quête"},
    {"LEVEL", "NIVEL", "STUFE", "NIVELUL", "УРОВЕНЬ", "等级", "LIVELLO", "NIVEAU"},
    {"ok", "vale", "gut", "bine", "хорошо", "好的", "va bene", "d'accord"},
    {"online", "en línea", "im Netz", "conectat", "в сети", "在线", "in linea", "en ligne"},
    {"achievements", "logros", "Erfolge", "realizări", "достижения", "成就", "obiettivi", "succès"},
    {"leaderboards", "clasificaciones", "Bestenlisten", "clasamente", "рейтинги", "排行榜", "classifiche",
     "classements"},
    {"our page", "nuestra página", "unsere Seite", "pagina noastră", "наша страница", "我们的主页", "la nostra pagina",
     "notre page"},
    {"our games", "nuestros juegos", "unsere Spiele", "jocurile noastre", "наши игры", "我们的游戏", "i nostri giochi",
     "nos jeux"},
    {"our channel", "nuestro canal", "unser Kanal", "canalul nostru", "наш канал", "我们的频道", "il nostro canale",
     "notre chaîne"},
    {"social", "comunidad", "Sozial", "comunitate", "соцсети", "社区", "comunità", "communauté"},
    {"web", "sitio", "Webseite", "site", "сайт", "网站", "sito", "site"},
    {"games", "juegos", "Spiele", "jocuri", "игры", "游戏", "giochi", "jeux"},
    {"channel", "canal", "Kanal", "canal", "канал", "频道", "canale", "chaîne"},
    // The controls by the names the settings panel gives them.
    {"arrows", "flechas", "Pfeile", "săgeți", "стрелки", "方向键", "frecce", "flèches"},
    {"wheel", "timón", "Steuerrad", "cârmă", "штурвал", "船舵", "timone", "gouvernail"},
    {"tilt", "inclinación", "Neigung", "înclinare", "наклон", "重力感应", "inclinazione", "inclinaison"},
    {"accept", "aceptar", "nehmen", "acceptă", "принять", "接受", "accetta", "accepter"},
    {"complete", "completar", "abschließen", "finalizează", "завершить", "完成", "completa", "terminer"},
    {"tap to punch!", "¡toca para golpear!", "tippe zum Zuschlagen!", "atinge ca să lovești!", "нажми, чтобы ударить!",
     "点击出拳！", "tocca per colpire!", "touche pour frapper !"},
    {"punch", "golpe", "Schlag", "pumn", "удар", "出拳", "pugno", "coup"},
    {"gun", "pistola", "Pistole", "pistol", "пистолет", "开枪", "pistola", "pistolet"},
    {"watch a video", "mira un vídeo", "Video ansehen", "urmărește un video", "смотреть видео", "观看视频",
     "guarda un video", "regarder une vidéo"},
    {"video: earn it again", "vídeo: gánalo otra vez", "Video: noch einmal verdienen", "video: câștigă din nou",
     "видео: получить ещё раз", "视频：再赚一次", "video: guadagnalo di nuovo", "vidéo : gagne-le encore"},
    {"Reload the scene? The boat starts again.", "¿Recargar la escena? El barco empieza de nuevo.",
     "Szene neu laden? Das Boot beginnt von vorn.", "Reîncarci scena? Barca o ia de la capăt.",
     "Перезагрузить сцену? Лодка начнёт заново.", "重新加载场景？船将重新开始。",
     "Ricaricare la scena? La barca riparte da capo.", "Recharger la scène ? Le bateau repart de zéro."},
    {"reload", "recargar", "neu laden", "reîncarcă", "перезагрузить", "重新加载", "ricarica", "recharger"},
    {"cancel", "cancelar", "abbrechen", "anulează", "отмена", "取消", "annulla", "annuler"},
    {"info", "info", "Info", "info", "инфо", "信息", "info", "infos"},
    {"map", "mapa", "Karte", "hartă", "карта", "地图", "mappa", "carte"},
    {"bonus", "bono", "Bonus", "bonus", "бонус", "奖励", "bonus", "bonus"},
    {"quest", "misión", "Aufgabe", "misiune", "задание", "任务", "missione", "quête"},
    {"view", "vista", "Ansicht", "vedere", "вид", "视角", "vista", "vue"},
    {"refill", "repostar", "auftanken", "alimentează", "заправить", "加油", "rifornisci", "faire le plein"},
    {"repair", "reparar", "reparieren", "repară", "починить", "修理", "ripara", "réparer"},
    {"resume", "continuar", "weiter", "continuă", "продолжить", "继续", "riprendi", "reprendre"},
    {"sound: on", "sonido: sí", "Ton: an", "sunet: pornit", "звук: вкл", "声音：开", "suono: sì", "son : activé"},
    {"sound: off", "sonido: no", "Ton: aus", "sunet: oprit", "звук: выкл", "声音：关", "suono: no", "son : coupé"},
    {"go to port", "ir al puerto", "zum Hafen", "mergi în port", "в порт", "回港口", "vai al porto", "aller au port"},
    {"A trip is running. Leave anyway?", "Hay un viaje en curso. ¿Salir de todos modos?",
     "Eine Fahrt läuft. Trotzdem verlassen?", "O cursă este în desfășurare. Pleci oricum?",
     "Рейс ещё идёт. Всё равно уйти?", "行程正在进行。仍要离开吗？", "Un viaggio è in corso. Uscire comunque?",
     "Un trajet est en cours. Partir quand même ?"},
    {"leave", "salir", "verlassen", "pleacă", "уйти", "离开", "esci", "partir"},
    {"stay", "quedarse", "bleiben", "rămâi", "остаться", "留下", "resta", "rester"},
    // The loading screen's caption, as the hub's loading panel words it.
    {"loading...", "cargando...", "spiel lädt...", "se incarca...", "Загрузка игры...", "游戏载入中...",
     "caricamento in corso...", "chargement..."},
}};

}  // namespace

// The enum value picks the row and the language picks the column. Word::Gifts has the value 3, so
// with language 3 it takes the fourth row and its third entry, "Geschenke". The result is a view
// of a string literal and stays valid for the whole run of the program.
std::string_view sceneWord(Word word, int32_t language) {
    const size_t w = size_t(word);
    // Word::Count equals the number of rows, so passing it gives an empty view instead of a read
    // past the table. A negative value cast to Word becomes huge as size_t and is caught as well.
    if (w >= kWords.size()) return {};
    const std::string_view* t = byLanguage(kWords[w], language);
    // A language without a column gives null, and column 0 holds the English.
    return t ? *t : kWords[w][0];
}

// Looks for the object by its fixed name first, so that callers in one world add to the same list.
// If no such holder is found, an object of that name is created and given the component.
SceneWords& SceneWords::of(platform::World& world) {
    if (platform::Object* o = world.findAny("SceneWords"))
        if (auto* c = o->get<SceneWords>()) return *c;
    return world.createObject("SceneWords").add<SceneWords>();
}

// Only stores the entry and writes no text. A label added after Start keeps its present text until
// the next language change, so it has to be registered earlier to be translated from the start.
// Null labels are dropped here, which lets apply() use each pointer unchecked.
void SceneWords::add(platform::Text* label, Word word, std::string suffix) {
    if (label) labels.push_back({label, word, std::move(suffix)});
}

// Builds each text anew from word and suffix rather than editing what the label shows. Word::Level
// with the suffix " 5" reads "NIVEL 5" in language 2 and becomes "STUFE 5" after a switch to 3.
void SceneWords::apply(int32_t language) {
    // Stores the number as given, even one outside 1..8. Update then sees no difference and does
    // not rewrite the same English texts on every call.
    shown_ = language;
    for (const Entry& e : labels) e.label->text = std::string(sceneWord(e.word, language)) + e.suffix;
}

// Applies without comparing, so labels registered by now are filled even if no language has been
// chosen yet.
void SceneWords::Start() { apply(keys::get(world().store, keys::language)); }

void SceneWords::Update() {
    const int32_t language = keys::get(world().store, keys::language);
    // The usual call costs one store read and one comparison; the labels are touched only on a
    // change.
    if (language != shown_) apply(language);
}

}  // namespace game
