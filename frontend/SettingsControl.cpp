#include "frontend/SettingsControl.h"

#include <initializer_list>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/languageSprites.h"
#include "frontend/settingsRules.h"
#include "platform/world.h"

namespace game {

namespace {

// By language number 1..8, as the title shows them.
const std::array<SettingsTexts, kLanguageCount> kTexts{{
    // 1 English
    SettingsTexts{
        "Choose your home port to start a business!",
        "Informations",
        "- Your position",
        "- Businesses",
        "- Destination",
        "- Missions",
        "If you accept to start a new game, all your progress will be lost.\n\nAre you sure you want to start a new game? ",
        "Settings",
        "Controls",
        "Graphics",
        "Resolution",
        "Units",
        "Language",
        "Sounds",
        "loading...",
        {"upgrade ships with ballroom, cinema to attract more people on board!",
         "buy all the businesses for more advantages!",
         "save people from the ocean & complete extra mission to win prizes!",
         "buy more boats and hire captains to make money for you!"},
    },
    // 2 Spanish
    SettingsTexts{
        "Elija el puerto donde comienza su negocio!",
        "información",
        "- Su posición",
        "- Negocios",
        "- Destino final",
        "- Misiones extra",
        "Si comienzas un juego nuevo, todo tu progreso se perderá.\n\nEstás seguro de que quieres comenzar un nuevo juego?",
        "Ajustes",
        "Controlar",
        "Gráficos",
        "Resolución",
        "Unidades",
        "Idioma",
        "Sonidos",
        "cargando...",
        {"¡Mejora los barcos con salón de baile y cine para atraer a más personas a bordo!",
         "compra todos los negocios para más ventajas!",
         "¡Salva a la gente del océano y completa una misión adicional para ganar premios!",
         "¡Compra más barcos y contrata capitanes para ganar dinero!"},
    },
    // 3 German
    SettingsTexts{
        "Wählen Sie den Port, an dem Sie Ihr Unternehmen gründen!",
        "Informationen",
        "- Ihre Position",
        "- Unternehmen",
        "- Ziel",
        "- Zusätzliche quests",
        "Wenn Sie ein neues Spiel starten, gehen alle Ihre Fortschritte verloren.\n\nBist du sicher, dass du ein neues Spiel starten willst ? ",
        "Einstellungen",
        "KONTROLLEN",
        "Grafik",
        "AuflÖsung",
        "Einheiten",
        "Sprache",
        "Geräusche",
        "spiel lädt...",
        {"Rüsten Sie Schiffe mit Ballsaal und Kino auf, um mehr Leute an Bord zu locken!",
         "Kaufen Sie alle Unternehmen für weitere Vorteile!",
         "Rette Menschen vor dem Meer und erfülle eine zusätzliche Mission, um Preise zu gewinnen!",
         "Kaufen Sie mehr Boote und mieten Sie Kapitäne, um Geld für Sie zu verdienen!"},
    },
    // 4 Romanian
    SettingsTexts{
        "Alege portul in care doresti sa-ti incepi afacerea!",
        "Informatii",
        "- Pozitia pe harta",
        "- Afaceri",
        "- Destinatia cursei",
        "- Misiuni extra",
        "Daca incepi un joc nou tot progresul de pana acum va fi pierdut.\n\nEsti sigur ca doresti sa incepi din nou?",
        "SETARI",
        "CONTROL",
        "GRAFICA",
        "REZOLUTIE",
        "UNITATI",
        "LIMBA",
        "SUNET",
        "se incarca...",
        {"Upgradeaza barcile cu cinema, jocuri si atrage mai multi pasageri!",
         "Cumpara toate afacerile pentru mai multe avantaje in fiecare cursa!",
         "Salveaza oameni, completeaza extra misiuni si castiga xp & bani!",
         "Cumpara barci si angajeaza capitani, iar ei vor face bani pentru tine!"},
    },
    // 5 Russian
    SettingsTexts{
        "Выберите порт, где вы начинаете свой бизнес!",
        "информация",
        "- Ваша позиция",
        "- бизнес",
        "- назначения",
        "- квесты",
        "если вы начнете новую игру, все ваши успехи будут потеряны.\n\nВы уверены, что хотите начать новую игру?",
        "настройки",
        "управления",
        "графика",
        "резолюция",
        "единицы",
        "язык",
        "звуки",
        "Загрузка игры...",
        {"модернизируйте корабли с помощью бального зала, кинотеатра, чтобы привлечь на борт больше людей!",
         "купите все предприятия, чтобы получить больше преимуществ!",
         "спасти людей из океана и выполнить дополнительную миссию, чтобы выиграть призы!",
         "покупайте больше лодок и нанимайте капитанов, чтобы заработать для вас деньги!"},
    },
    // 6 Chinese
    SettingsTexts{
        "选择您开店的港口",
        "名称符号",
        "- 玩家的位置",
        "- 商业",
        "- 目的地",
        "- 额外任务",
        "如果您开始一个新游戏，您的所有进度将丢失。\n\n您确定要开始新游戏吗？",
        "设定",
        "控制项",
        "图形",
        "解析度",
        "单位",
        "语言",
        "声音",
        "游戏载入中...",
        {"升级带有宴会厅，电影院的船只，以吸引更多人上船！",
         "购买所有业务以获得更多优势！",
         "从海洋中拯救人们并完成额外任务以赢取奖品！",
         "购买更多船只并雇用船长为您赚钱！"},
    },
    // 7 Italian
    SettingsTexts{
        "Scegli la porta in cui vuoi avviare la tua attività!",
        "Information",
        "- La tua posizione",
        "- Aziende",
        "- Destinazione",
        "- Missioni extra",
        "Se inizi una nuova partita, tutti i progressi finora persi. \n\nSei sicuro di voler ricominciare?",
        "Impostazioni",
        "Controlli",
        "Grafica",
        "Risoluzione",
        "Unità",
        "Linguaggio",
        "Suoni",
        "caricamento in corso...",
        {"aggiorna le navi con sala da ballo e cinema per attirare più persone a bordo!",
         "acquista tutte le attività per maggiori vantaggi!",
         "salva le persone dall'oceano e completa la missione extra per vincere premi!",
         "compra più barche e assumi capitani per fare soldi per te!"},
    },
    // 8 French
    SettingsTexts{
        "Choisissez le port où vous souhaitez démarrer votre entreprise!",
        "Information",
        "- Votre position",
        "- Entreprises",
        "- Destination",
        "- Missions extra",
        "Si vous démarrez une nouvelle partie, toute la progression jusqu'à présent sera perdue. \n\nVoulez-vous vraiment recommencer?",
        "Réglages",
        "Contrôles",
        "Graphique",
        "Résolution",
        "Unités",
        "Langue",
        "Des Sons",
        "chargement...",
        {"mise à niveau des navires avec salle de bal, cinéma pour attirer plus de personnes à bord!",
         "achetez toutes les entreprises pour plus d'avantages! ",
         "sauver les gens de l'océan et terminer une mission supplémentaire pour gagner des prix!",
         "achetez plus de bateaux et embauchez des capitaines pour gagner de l'argent pour vous! "},
    },
}};

// Shows exactly the indicator of index in a row and hides the others; an index outside the
// row hides them all (a stale scene default must never show next to the stored value).
void showOnly(std::initializer_list<platform::Object*> row, int32_t index) {
    int32_t i = 0;
    for (platform::Object* o : row) {
        if (o) o->setActive(i == index);
        ++i;
    }
}

void setText(platform::Text* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

// The controls and units rows store their value and apply nothing here: the sea reads them.
std::optional<int32_t> stepStored(platform::Store& store, const keys::IntKey& key, bool right) {
    const int32_t from = keys::get(store, key);
    const auto to = right ? cycleRight(from) : cycleLeft(from);
    if (to) keys::set(store, key, *to);
    return to;
}

}  // namespace

const SettingsTexts* settingsTexts(int32_t language) { return byLanguage(kTexts, language); }

SettingsControl::SettingsControl() {
    registerRoutine("CheckChanges", &SettingsControl::CheckChanges);
    registerRoutine("ResetApasare", &SettingsControl::ResetApasare);
}

void SettingsControl::Start() {
    source = object().get<platform::AudioSource>();
    startRoutine("CheckChanges");
}

void SettingsControl::playClick() {
    if (source) source->playOneShot(click, 1.0f);
}

void SettingsControl::ShowPanel() {
    if (leaving || apasat == 1) return;
    apasat = 1;
    startRoutine("ResetApasare");
    playClick();

    auto& store = world().store;
    switch (keys::get(store, keys::sounds)) {
        case 0:
            if (soundoff) soundoff->setActive(false);
            if (soundon) soundon->setActive(true);
            break;
        case 1:
            if (soundoff) soundoff->setActive(true);
            if (soundon) soundon->setActive(false);
            break;
        default: break;  // neither button is touched
    }
    platform::toggleOpen(panel);

    showOnly({classic, rudder, tilt}, keys::get(store, keys::controltype));
    showOnly({medium, high, low}, keys::get(store, keys::graphictype));
    showOnly({mediumm, highh, loww}, keys::get(store, keys::resolutiontype));
    showOnly({knots, kmh, mph}, keys::get(store, keys::unitstype));
    const int32_t language = keys::get(store, keys::language);
    showOnly({engleza, spaniola, germana, romana, rusa, chineza, italiana, franceza},
             isLanguage(language) ? language - 1 : -1);
}

void SettingsControl::SoundOff() {
    if (leaving) return;
    if (soundoff) soundoff->setActive(false);
    if (soundon) soundon->setActive(true);
    playClick();
    writeSounds(world(), 0);
}

void SettingsControl::SoundOn() {
    if (leaving) return;
    if (soundoff) soundoff->setActive(true);
    if (soundon) soundon->setActive(false);
    writeSounds(world(), 1);
}

void SettingsControl::LeftControl() {
    if (leaving) return;
    playClick();
    if (auto to = stepStored(world().store, keys::controltype, false)) showOnly({classic, rudder, tilt}, *to);
}

void SettingsControl::RightControl() {
    if (leaving) return;
    playClick();
    if (auto to = stepStored(world().store, keys::controltype, true)) showOnly({classic, rudder, tilt}, *to);
}

void SettingsControl::LeftGraphic() {
    if (leaving) return;
    playClick();
    if (auto s = stepGraphics(world(), false)) showOnly({medium, high, low}, s->to);
}

void SettingsControl::RightGraphic() {
    if (leaving) return;
    playClick();
    if (auto s = stepGraphics(world(), true)) showOnly({medium, high, low}, s->to);
}

void SettingsControl::LeftResolution() {
    if (leaving) return;
    playClick();
    if (auto s = stepResolution(world(), false)) showOnly({mediumm, highh, loww}, s->to);
}

void SettingsControl::RightResolution() {
    if (leaving) return;
    playClick();
    if (auto s = stepResolution(world(), true)) showOnly({mediumm, highh, loww}, s->to);
}

void SettingsControl::LeftUnits() {
    if (leaving) return;
    playClick();
    if (auto to = stepStored(world().store, keys::unitstype, false)) showOnly({knots, kmh, mph}, *to);
}

void SettingsControl::RightUnits() {
    if (leaving) return;
    playClick();
    if (auto to = stepStored(world().store, keys::unitstype, true)) showOnly({knots, kmh, mph}, *to);
}

void SettingsControl::LeftLanguage() { stepLanguage(false); }
void SettingsControl::RightLanguage() { stepLanguage(true); }

void SettingsControl::stepLanguage(bool right) {
    if (leaving) return;
    playClick();
    actualizat = 0;
    const int32_t from = keys::get(world().store, keys::language);
    const auto to = right ? languageRight(from) : languageLeft(from);
    if (!to) return;
    setTitleButtons(world().resources, *to, playbtn, newgame, newgame1, continuebutton);
    keys::set(world().store, keys::language, *to);
    showOnly({engleza, spaniola, germana, romana, rusa, chineza, italiana, franceza}, *to - 1);
}

platform::Routine SettingsControl::CheckChanges() {
    co_await wait(0.5);
    const int tip = world().random.range(1, 5);  // 1..4
    const int32_t language = keys::get(world().store, keys::language);
    if (language > 0 && actualizat == 0) {
        actualizat = 1;
        if (const SettingsTexts* t = settingsTexts(language)) {
            const std::array<std::shared_ptr<platform::Material>*, kLanguageCount> flags{
                &english, &spain, &deutsch, &rom, &russian, &chinese, &italian, &francaise};
            const auto& material = *flags[static_cast<size_t>(language - 1)];
            if (flag && material)
                if (auto* r = flag->get<platform::Renderer>()) r->setMaterial(material);
            setText(t1, t->t1);
            setText(t2, t->t2);
            setText(t3, t->t3);
            setText(t4, t->t4);
            setText(t5, t->t5);
            setText(t6, t->t6);
            setText(t7, t->t7);
            setText(o1, t->o1);
            setText(o2, t->o2);
            setText(o3, t->o3);
            setText(o4, t->o4);
            setText(o5, t->o5);
            setText(o6, t->o6);
            setText(soundstext, t->soundstext);
            setText(loadingtext, t->loadingtext);
            if (loading) setText(loading->get<platform::Text>(), t->tips[static_cast<size_t>(tip - 1)]);
        }
    }
    startRoutine("CheckChanges");
}

platform::Routine SettingsControl::ResetApasare() {
    co_await wait(1.5);
    apasat = 0;
}

}  // namespace game
