/*
 * Waits for a language to be chosen and then translates the port picker's seven labels once. Start
 * clears actualizat and launches Verificare, which looks at the stored language every two seconds
 * by starting itself again at its end. The first positive number sets actualizat, and from then on
 * the passes change nothing until Start runs again.
 */
#include "frontend/NGLanguageUpdate.h"

#include <optional>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

// By language number; English has no entry (the scene's own text).
const std::array<std::optional<PickerTexts>, kLanguageCount> kTexts{{
    std::nullopt,
    PickerTexts{"Elija el puerto donde comienza su negocio!", "información", "Su posición", "Otros puertos",
                "Destino final", "Misiones extra",
                "Si comienzas un juego nuevo, todo tu progreso se perderá.\n\nEstás seguro de que quieres comenzar "
                "un nuevo juego?"},
    PickerTexts{"Wählen Sie den Port, an dem Sie Ihr Unternehmen gründen!", "Informationen", "Ihre Position",
                "Andere Ports", "Ziel", "Zusätzliche quests",
                "Wenn Sie ein neues Spiel starten, gehen alle Ihre Fortschritte verloren.\n\nBist du sicher, dass du "
                "ein neues Spiel starten willst ? "},
    PickerTexts{"Alege portul in care doresti sa-ti incepi afacerea!", "Informatii", "Pozitia pe harta", "Porturi",
                "Destinatia cursei", "Misiuni extra",
                "Daca incepi un joc nou tot progresul de pana acum va fi pierdut.\n\nEsti sigur ca doresti sa incepi "
                "din nou?"},
    PickerTexts{"Выберите порт, где вы начинаете свой бизнес!", "информация", "Ваша позиция", "Другие порты",
                "назначения", "квесты",
                "если вы начнете новую игру, все ваши успехи будут потеряны.\n\nВы уверены, что хотите начать новую "
                "игру?"},
    PickerTexts{"选择您开店的港口", "名称符号", "玩家的位置", "其他港口", "目的地", "额外任务",
                "如果您开始一个新游戏，您的所有进度将丢失。\n\n您确定要开始新游戏吗？"},
    PickerTexts{"Scegli la porta in cui vuoi avviare la tua attività!", "Information", "La tua posizione", "Porti",
                "Destinazione", "Missioni extra",
                "Se inizi una nuova partita, tutti i progressi finora persi. \n\nSei sicuro di voler ricominciare?"},
    PickerTexts{"Choisissez le port où vous souhaitez démarrer votre entreprise!", "Information", "Votre position",
                "Ports", "Destination", "Missions extra",
                "Si vous démarrez une nouvelle partie, toute la progression jusqu'à présent sera perdue. "
                "\n\nVoulez-vous vraiment recommencer?"},
}};

// The legend names what the map shows: the player, the other ports, the destination and the
// extra quests, as every other language does.
constexpr PickerTexts kEnglish{"Choose your home port to start a business!", "Information", "Your position",
                               "Other ports", "Destination", "Extra quests",
                               "If you accept to start a new game, all your progress will be lost.\n\nAre you sure "
                               "you want to start a new game? "};

}  // namespace

const PickerTexts& pickerEnglish() { return kEnglish; }

const PickerTexts* pickerTexts(int32_t language) {
    // A null entry means a number outside the table, an empty optional means English; both become
    // nullptr, so English has to be fetched through pickerEnglish.
    auto* entry = byLanguage(kTexts, language);
    return entry && *entry ? &**entry : nullptr;
}

NGLanguageUpdate::NGLanguageUpdate() { registerRoutine("Verificare", &NGLanguageUpdate::Verificare); }

void NGLanguageUpdate::Start() {
    // Cleared before the routine starts, so that its first pass can write the labels.
    actualizat = 0;
    startRoutine(Verificare());
}

platform::Routine NGLanguageUpdate::Verificare() {
    // The wait comes before the read, so each pass sees the language as it is after the two
    // seconds, and a choice made in that time counts.
    co_await wait(2);
    const int32_t language = keys::get(world().store, keys::language);
    if (language > 0 && actualizat == 0) {
        // Set before the lookup and whatever it returns, so English also counts as done though no
        // label is written.
        actualizat = 1;
        if (const PickerTexts* texts = pickerTexts(language)) {
            platform::Text* labels[] = {t1, t2, t3, t4, t5, t6, t7};
            // Texts and labels are matched by position alone: index 1, the legend's heading, goes
            // to t2, and index 6, the new-game warning, to t7. The order of labels must follow
            // that of the rows, and labels needs at least as many entries as PickerTexts.
            for (size_t i = 0; i < texts->size(); ++i)
                if (labels[i]) labels[i]->text = std::string((*texts)[i]);
        }
    }
    startRoutine(Verificare());
}

}  // namespace game
