#pragma once

// The loading panel's caption and one of four tips, in the player's language, drawn each time
// the panel's object starts.
//
// Bound by the scene: `loadingtext` (the caption) and `loading` (an object with a Text: the tip).
// English included, every language 1..8 sets them; any other number leaves the scene's texts.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

struct LoadingTexts {
    std::string_view caption;
    std::array<std::string_view, 4> tips;  // tip number 1..4
};

// The texts of language 1..8; nullptr for any other number.
const LoadingTexts* loadingTexts(int32_t language);

class LoadingPanel : public platform::Component {
 public:
    platform::Text* loadingtext = nullptr;
    platform::Object* loading = nullptr;

    void Start() override;
};

}  // namespace game
