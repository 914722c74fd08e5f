#pragma once

// Putting the game's own words on scene labels; a label the scene did not bind is skipped.

#include <string>
#include <string_view>

#include "common/objects.h"
#include "platform/core/ui.h"

namespace game {

// A prompt's words: its message and the captions of its two buttons.
struct PromptTexts {
    std::string_view message, first, second;
};

inline void setPrompt(const PromptTexts& t, platform::Text* message, platform::Text* first, platform::Text* second) {
    setText(message, t.message);
    setText(first, t.first);
    setText(second, t.second);
}

}  // namespace game
