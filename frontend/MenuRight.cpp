/*
 * Start looks up the stored language in a table of optional entries and copies the two captions
 * into the labels that are bound, leaving the scene's texts alone when the lookup gives nothing.
 */
#include "frontend/MenuRight.h"

#include <array>
#include <optional>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {

// By language number; English has no entry (the scene's own text).
constexpr std::array<std::optional<MenuRightTexts>, kLanguageCount> kTexts{{
    std::nullopt,
    MenuRightTexts{"comprar negocios", "contratar capitanes"},
    MenuRightTexts{"unternehmen kaufen", "kapitäne einstellen"},
    MenuRightTexts{"cumpara afaceri", "angajeaza capitani"},
    MenuRightTexts{"купить бизнес", "нанять капитанов"},
    MenuRightTexts{"购买企业", "雇用队长"},
    MenuRightTexts{"comprare aziende", "assumere capitani"},
    MenuRightTexts{"acheter entreprises", "embaucher capitaines"},
}};

}  // namespace

const MenuRightTexts* menuRightTexts(int32_t language) {
    auto* entry = byLanguage(kTexts, language);
    // Two cases give nullptr: entry is null for a number outside the table, and *entry is empty
    // for English. Otherwise &**entry is the address of the value inside the static table's
    // optional.
    return entry && *entry ? &**entry : nullptr;
}

void MenuRight::Start() {
    const MenuRightTexts* texts = menuRightTexts(keys::get(world().store, keys::language));
    if (!texts) return;
    if (textbiz) textbiz->text = std::string(texts->textbiz);
    if (textcaptain) textcaptain->text = std::string(texts->textcaptain);
}

}  // namespace game
