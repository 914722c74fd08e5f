#pragma once

// The captions of the hub's business and captain buttons in the player's language, set when the
// hub starts. English is the scene's own text.
//
// Bound by the scene: the labels `textbiz` (business button) and `textcaptain` (captain button).

#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

struct MenuRightTexts {
    std::string_view textbiz;
    std::string_view textcaptain;
};

// The captions of languages 2..8; nullptr for English and for any other number.
const MenuRightTexts* menuRightTexts(int32_t language);

class MenuRight : public platform::Component {
 public:
    platform::Text* textbiz = nullptr;
    platform::Text* textcaptain = nullptr;

    void Start() override;
};

}  // namespace game
