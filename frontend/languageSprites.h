#pragma once

// The lettered button sprites by language: the title's play, new-game and continue buttons and
// the hub's play and customise buttons carry the language's lettering. The title menu, the
// language panel, the settings panel's language arrows and the hub all pick from this one table.

#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

// Resource paths of one language's lettered sprites.
struct LanguageSprites {
    std::string_view play;
    std::string_view newGame;
    std::string_view continueGame;
    std::string_view customize;
};

// The sprites of language 1..8; nullptr for any other number (the scene's sprites stay).
const LanguageSprites* languageSprites(int32_t language);

// Puts the sprite at path on the button's image. A path that does not resolve leaves the image
// with no sprite; a missing button or a button without an image is skipped.
void setButtonSprite(const platform::Resources& resources, platform::Object* button, std::string_view path);

// The title buttons for a language, in this order: playbtn the play sprite, newgame and newgame1
// the new-game sprite, continuebutton the continue sprite. Outside 1..8 nothing is set and the
// result is false.
bool setTitleButtons(const platform::Resources& resources, int32_t language, platform::Object* playbtn,
                     platform::Object* newgame, platform::Object* newgame1, platform::Object* continuebutton);

}  // namespace game
