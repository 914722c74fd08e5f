/*
 * Letters the hub's buttons and captions once, at start, from the language number in the store; a
 * language stored later does not change them until Start runs again. Start looks up the sprites
 * and captions first, then fills the single labels, the repeated buttons and finally the priced
 * ones, whose text pricedCaption builds.
 */
#include "frontend/UpdateButtonsMenu2.h"

#include <array>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/languageSprites.h"
#include "frontend/labels.h"
#include "platform/core/world.h"

namespace game {

namespace {

// Row order is language order, 1 to 8, because byLanguage picks by number; a moved row would show
// another language's words.
constexpr std::array<HubCaptions, kLanguageCount> kCaptions{{
    {"boats&customize", "live stats", "FLAG", "TEXT", "COLOR"},
    {"lista de barcos", "estadísticas", "BANDERA", "TEXTO", "COLOR"},
    {"liste der boote", "statistiken", "FLAGGE", "TEXT", "FARBE"},
    {"lista barci", "statistici", "STEAG", "TEXT", "CULOARE"},
    {"список лодок", "статистика", "ФЛАГ", "ТЕКСТ", "ЦВЕТ"},
    {"船名单", "统计", "旗", "文本", "颜色"},
    {"elenco di barche", "statistiche", "BANDIERA", "TESTO", "COLORE"},
    {"liste de bateaux", "statistiques", "DRAPEAU", "TEXTE", "COULEUR"},
}};

constexpr std::array<ButtonWords, kLanguageCount> kWords{{
    {"buy", "back", "clear", "home", "play"},
    {"comprar", "volver", "borrar", "inicio", "jugar"},
    {"kaufen", "zurück", "löschen", "Hauptmenü", "spielen"},
    {"cumpără", "înapoi", "șterge", "meniu", "joacă"},
    {"купить", "назад", "очистить", "меню", "играть"},
    {"购买", "返回", "清除", "主页", "开始"},
    {"compra", "indietro", "cancella", "menu", "gioca"},
    {"acheter", "retour", "effacer", "accueil", "jouer"},
}};

}  // namespace

const HubCaptions* hubCaptions(int32_t language) { return byLanguage(kCaptions, language); }
const ButtonWords* buttonWords(int32_t language) { return byLanguage(kWords, language); }

void UpdateButtonsMenu2::Start() {
    const int32_t language = keys::get(world().store, keys::language);
    const LanguageSprites* sprites = languageSprites(language);
    const HubCaptions* captions = hubCaptions(language);
    // An unknown language leaves the whole hub as the scene holds it, rather than changing only
    // part of it.
    if (!sprites || !captions) return;
    setButtonSprite(world().resources, playbtn, sprites->play);
    setButtonSprite(world().resources, customize, sprites->customize);
    setButtonSprite(world().resources, customize2, sprites->customize);
    setText(changeboat, captions->changeboat);
    setText(mapview, captions->mapview);
    setText(flag, captions->flag);
    setText(textul, captions->textul);
    setText(culoare, captions->culoare);
    // Needs no null check: captions was found, and kWords has the same length as kCaptions, so
    // this number has a row too.
    const ButtonWords& words = *buttonWords(language);
    for (platform::Text* t : buytexts) setText(t, words.buy);
    for (platform::Text* t : backtexts) setText(t, words.back);
    for (platform::Text* t : playtexts) setText(t, words.play);
    setText(cleartext, words.clear);
    setText(hometext, words.home);
    for (const PricedCaption& p : pricedtexts)
        setText(p.label, pricedCaption(words.buy, p.price));
}

// The word buy with price 500 gives buy 500, then a space and the coin sign. Digits are not
// grouped.
std::string pricedCaption(std::string_view buy, int32_t price) {
    return std::string(buy) + " " + std::to_string(price) + " \u272A";  // the hub's coin, a circled star
}

}  // namespace game
