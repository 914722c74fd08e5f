/*
 * Runs the settings panel from the store: opening it shows the indicator for each row's stored
 * number, and an arrow press steps that number and moves the indicator with it. Language works in
 * two stages: stepLanguage stores the number and changes the buttons and indicator at once, while
 * CheckChanges, a routine that restarts itself about every half second, rewrites the captions and
 * the flag when actualizat is 0. The leaving flag blocks the button handlers, and apasat also
 * blocks ShowPanel for 1.5 seconds after an accepted press.
 */
#include "frontend/SettingsControl.h"

#include <initializer_list>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/LoadingPanel.h"
#include "frontend/labels.h"
#include "frontend/NGLanguageUpdate.h"
#include "frontend/languageSprites.h"
#include "frontend/settingsRules.h"
#include "platform/core/world.h"

namespace game {

namespace {

// By language number 1..8: the panel's own captions and the words on its indicators.
constexpr std::array<SettingsTexts, kLanguageCount> kTexts{{
    {"Settings", "Controls", "Graphics", "Resolution", "Units", "Language", "Sounds",
     "Arrows", "Wheel", "Tilt", "On", "Off", "Medium", "High", "Low", "knots", "km/h", "mph"},
    {"Ajustes", "Controlar", "Gráficos", "Resolución", "Unidades", "Idioma", "Sonidos",
     "Flechas", "Timón", "Inclinación", "Activado", "Desactivado", "Media", "Alta", "Baja", "nudos", "km/h", "mph"},
    {"Einstellungen", "KONTROLLEN", "Grafik", "AuflÖsung", "Einheiten", "Sprache", "Geräusche",
     "Pfeile", "Steuerrad", "Neigung", "An", "Aus", "Mittel", "Hoch", "Niedrig", "Knoten", "km/h", "mph"},
    {"SETARI", "CONTROL", "GRAFICA", "REZOLUTIE", "UNITATI", "LIMBA", "SUNET",
     "Săgeți", "Cârmă", "Înclinare", "Pornit", "Oprit", "Medie", "Ridicată", "Scăzută", "noduri", "km/h", "mph"},
    {"настройки", "управления", "графика", "резолюция", "единицы", "язык", "звуки",
     "Стрелки", "Штурвал", "Наклон", "Вкл.", "Выкл.", "Средняя", "Высокая", "Низкая", "узлы", "км/ч", "миль/ч"},
    {"设定", "控制项", "图形", "解析度", "单位", "语言", "声音",
     "方向键", "船舵", "重力感应", "开", "关", "中", "高", "低", "节", "公里/小时", "英里/小时"},
    {"Impostazioni", "Controlli", "Grafica", "Risoluzione", "Unità", "Linguaggio", "Suoni",
     "Frecce", "Timone", "Inclinazione", "Attivato", "Disattivato", "Media", "Alta", "Bassa", "nodi", "km/h", "mph"},
    {"Réglages", "Contrôles", "Graphique", "Résolution", "Unités", "Langue", "Des Sons",
     "Flèches", "Gouvernail", "Inclinaison", "Activé", "Désactivé", "Moyenne", "Haute", "Basse", "nœuds", "km/h", "mph"},
}};

// Shows exactly the indicator of index in a row and hides the others; an index outside the
// row hides them all (a stale scene default must never show next to the stored value).
void showOnly(std::initializer_list<platform::Object*> row, int32_t index) {
    // i counts null entries too, so an unbound indicator does not shift the ones after it: with
    // index 2 the third object shows even if the second is null.
    int32_t i = 0;
    for (platform::Object* o : row) {
        if (o) o->setActive(i == index);
        ++i;
    }
}

// An indicator is a label of its own.
void setIndicatorText(platform::Object* indicator, std::string_view text) {
    if (indicator) setText(indicator->get<platform::Text>(), text);
}

// The controls and units rows store their value and apply nothing here: the sea reads them.
std::optional<int32_t> stepStored(platform::Store& store, const keys::IntKey& key, bool right) {
    // When the cycle function gives no next value, the store is left untouched and the empty
    // result tells the caller to leave its indicators alone.
    const int32_t from = keys::get(store, key);
    const auto to = right ? cycleRight(from) : cycleLeft(from);
    if (to) keys::set(store, key, *to);
    return to;
}

}  // namespace

// The result points into the constant table, so callers free nothing. Row order is language order:
// 3 gives the German row.
const SettingsTexts* settingsTexts(int32_t language) { return byLanguage(kTexts, language); }

SettingsControl::SettingsControl() {
    // startRoutine looks these up by name, so the strings must match those used in Start,
    // ShowPanel and CheckChanges.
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
    // A second press within 1.5 seconds is dropped, so a double tap cannot open the panel and
    // close it again at once.
    if (leaving || apasat == 1) return;
    apasat = 1;
    startRoutine("ResetApasare");
    playClick();

    auto& store = world().store;
    // Stored 0 means sound is on and 1 means muted, so 0 shows soundon, the button that mutes.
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
    // The same call opens and closes the panel, so the rows below are refreshed from the store on
    // either press.
    platform::toggleOpen(panel);

    showOnly({classic, rudder, tilt}, keys::get(store, keys::controltype));
    showOnly({medium, high, low}, keys::get(store, keys::graphictype));
    showOnly({mediumm, highh, loww}, keys::get(store, keys::resolutiontype));
    showOnly({knots, kmh, mph}, keys::get(store, keys::unitstype));
    // Languages count from 1 but the row from 0: French, 8, is index 7. An unknown number becomes
    // -1, which matches no indicator.
    const int32_t language = keys::get(store, keys::language);
    showOnly({engleza, spaniola, germana, romana, rusa, chineza, italiana, franceza},
             isLanguage(language) ? language - 1 : -1);
}

void SettingsControl::SoundOff() {
    if (leaving) return;
    if (soundoff) soundoff->setActive(false);
    if (soundon) soundon->setActive(true);
    playClick();
    // 0 is the value ShowPanel reads as sound on, so reopening the panel shows the same button as
    // now.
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
    // The result's to field is the new row index; an empty result leaves the indicators as they
    // are.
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
    // Asks CheckChanges for new captions and a new flag on its next tick. This comes before the
    // step is known, so a press that yields no new language still requests a refresh from the
    // stored number.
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
    // While the stored language is 0 or less, actualizat stays as it is and the check repeats, so
    // a first choice made in SetLanguage is picked up within about half a second. The flag is set
    // before the lookup, so a number above 8 is tried once and then left until the next language
    // press.
    if (language > 0 && actualizat == 0) {
        actualizat = 1;
        // A non-null t proves the language is 1..8, which the index below and the unchecked
        // pickerTexts and loadingTexts results rely on. Language 8 takes flags[7], the French
        // material.
        if (const SettingsTexts* t = settingsTexts(language)) {
            const std::array<std::shared_ptr<platform::Material>*, kLanguageCount> flags{
                &english, &spain, &deutsch, &rom, &russian, &chinese, &italian, &francaise};
            const auto& material = *flags[static_cast<size_t>(language - 1)];
            if (flag && material)
                if (auto* r = flag->get<platform::Renderer>()) r->setMaterial(material);
            // The picker's and the loading panel's labels in their owners' words, so each shows
            // one text whichever component set it last.
            const PickerTexts& picker = language == 1 ? pickerEnglish() : *pickerTexts(language);
            // The order here must follow the order of the picker's texts, because the loop pairs
            // them by index.
            platform::Text* const pickerLabels[] = {t1, t2, t3, t4, t5, t6, t7};
            for (size_t i = 0; i < picker.size(); ++i) setText(pickerLabels[i], picker[i]);
            setText(o1, t->o1);
            setText(o2, t->o2);
            setText(o3, t->o3);
            setText(o4, t->o4);
            setText(o5, t->o5);
            setText(o6, t->o6);
            setText(soundstext, t->soundstext);
            const LoadingTexts& lines = *loadingTexts(language);
            setText(loadingtext, lines.caption);
            // tip is 1..4, so the index is 0..3. A number is rolled on every tick, but the tip
            // line changes only when the texts are refreshed.
            if (loading) setText(loading->get<platform::Text>(), lines.tips[static_cast<size_t>(tip - 1)]);
            setIndicatorText(classic, t->arrows);
            setIndicatorText(rudder, t->wheel);
            setIndicatorText(tilt, t->tilt);
            setIndicatorText(soundon, t->on);
            setIndicatorText(soundoff, t->off);
            setIndicatorText(medium, t->medium);
            setIndicatorText(high, t->high);
            setIndicatorText(low, t->low);
            setIndicatorText(knots, t->knots);
            setIndicatorText(kmh, t->kmh);
            setIndicatorText(mph, t->mph);
        }
    }
    // Each run ends by starting the next, outside the if, so polling goes on whether or not a
    // refresh happened.
    startRoutine("CheckChanges");
}

// Lets ShowPanel accept presses again; without it apasat would stay 1 and the panel could neither
// open nor close.
platform::Routine SettingsControl::ResetApasare() {
    co_await wait(1.5);
    apasat = 0;
}

}  // namespace game
