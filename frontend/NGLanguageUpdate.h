#pragma once

// The port picker's captions and the new-game confirmation question on the title scene, in the
// player's language. The language may still be unknown when the title starts (the first-start
// panel is up), so the texts are set at the first 2 s poll that finds one, and only then.
//
// Bound by the scene: the labels `t1` (choose a home port), `t2` (information box heading),
// `t3` .. `t6` (legend: own position, other ports, destination, extra quests) and `t7` (the
// confirmation question). English is the scene's own text.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

using PickerTexts = std::array<std::string_view, 7>;  // t1 .. t7

// The texts of languages 2..8; nullptr for English and for any other number.
const PickerTexts* pickerTexts(int32_t language);
// The scene's English texts: the title scene builds the labels with them, and the settings
// panel's language arrows bring them back when the player returns to English.
const PickerTexts& pickerEnglish();

class NGLanguageUpdate : public platform::Component {
 public:
    NGLanguageUpdate();

    platform::Text* t1 = nullptr;
    platform::Text* t2 = nullptr;
    platform::Text* t3 = nullptr;
    platform::Text* t4 = nullptr;
    platform::Text* t5 = nullptr;
    platform::Text* t6 = nullptr;
    platform::Text* t7 = nullptr;
    int actualizat = 0;  // updated: 1 once a language was found and the texts handled

    void Start() override;

    // Every 2 s: the first poll that finds a language sets the texts; the poll goes on.
    platform::Routine Verificare();
};

}  // namespace game
