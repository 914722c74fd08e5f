#include "frontend/UpdateButtonsMenu2.h"

#include <array>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/languageSprites.h"
#include "platform/world.h"

namespace game {

namespace {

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

void setText(platform::Text* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

}  // namespace

const HubCaptions* hubCaptions(int32_t language) { return byLanguage(kCaptions, language); }

void UpdateButtonsMenu2::Start() {
    const int32_t language = keys::get(world().store, keys::language);
    const LanguageSprites* sprites = languageSprites(language);
    const HubCaptions* captions = hubCaptions(language);
    if (!sprites || !captions) return;
    setButtonSprite(world().resources, playbtn, sprites->play);
    setButtonSprite(world().resources, customize, sprites->customize);
    setButtonSprite(world().resources, customize2, sprites->customize);
    setText(changeboat, captions->changeboat);
    setText(mapview, captions->mapview);
    setText(flag, captions->flag);
    setText(textul, captions->textul);
    setText(culoare, captions->culoare);
}

}  // namespace game
