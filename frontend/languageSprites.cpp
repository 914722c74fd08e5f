/*
 * Maps a language number to the image paths of its lettered buttons and puts those images on
 * button objects. setTitleButtons looks up one row and hands each path to setButtonSprite, which
 * loads the sprite and assigns it. The table is constant, so the pointers handed out stay valid
 * for the whole run.
 */
#include "frontend/languageSprites.h"

#include <array>
#include <string>

#include "common/numbers.h"
#include "platform/core/ui.h"

namespace game {

namespace {

// By language number 1..8. The paths are the asset names as shipped (mixed case included).
constexpr std::array<LanguageSprites, kLanguageCount> kSprites{{
    {"Images/Buttons/play/play", "Images/Buttons/NewGame/newgame", "Images/Buttons/Continue/continue",
     "Images/Buttons/customize/customize"},
    {"Images/Buttons/play/playspanish", "Images/Buttons/NewGame/ngspanish", "Images/Buttons/Continue/continuespanish",
     "Images/Buttons/customize/cuESP"},
    {"Images/Buttons/play/playdeutsch", "Images/Buttons/NewGame/ngdeutsch", "Images/Buttons/Continue/continuegermana",
     "Images/Buttons/customize/cuGE"},
    {"Images/Buttons/play/playromana", "Images/Buttons/NewGame/ngromana", "Images/Buttons/Continue/continueromana",
     "Images/Buttons/customize/cuRO"},
    {"Images/Buttons/play/playru", "Images/Buttons/NewGame/ngrusa", "Images/Buttons/Continue/continuerussian",
     "Images/Buttons/customize/cuRU"},
    {"Images/Buttons/play/playch", "Images/Buttons/NewGame/ngchineza", "Images/Buttons/Continue/continuechineza",
     "Images/Buttons/customize/cuCH"},
    {"Images/Buttons/play/playitaly", "Images/Buttons/NewGame/ngitaliana", "Images/Buttons/Continue/continueitaly",
     "Images/Buttons/customize/cuIT"},
    {"Images/Buttons/play/playfranch", "Images/Buttons/NewGame/ngfrench", "Images/Buttons/Continue/continuefranceza",
     "Images/Buttons/customize/cufr"},
}};

}  // namespace

// The row is found by position, so the table's order is part of its meaning: language 4 gets the
// fourth row, with "playromana" and "ngromana". Callers must check for nullptr before using the
// result.
const LanguageSprites* languageSprites(int32_t language) { return byLanguage(kSprites, language); }

void setButtonSprite(const platform::Resources& resources, platform::Object* button, std::string_view path) {
    if (!button) return;
    if (auto* image = button->get<platform::Image>()) image->sprite = resources.loadSprite(std::string(path));
}

// The language is checked before any button is touched, so a false result means all four kept
// their sprites. True only says that the language has a row: a button that is missing or has no
// image is still passed over.
bool setTitleButtons(const platform::Resources& resources, int32_t language, platform::Object* playbtn,
                     platform::Object* newgame, platform::Object* newgame1, platform::Object* continuebutton) {
    const LanguageSprites* s = languageSprites(language);
    if (!s) return false;
    setButtonSprite(resources, playbtn, s->play);
    setButtonSprite(resources, newgame, s->newGame);
    setButtonSprite(resources, newgame1, s->newGame);
    setButtonSprite(resources, continuebutton, s->continueGame);
    return true;
}

}  // namespace game
