/*
 * Shows the flag of the stored language at start and lets the panel's eight buttons change it.
 * Each button passes its number to Choose, which swaps the flag, starts the routine that hides the
 * panel, plays the click, stores the number and updates the title buttons to match.
 */
#include "frontend/SetLanguage.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"

namespace game {

SetLanguage::SetLanguage() { registerMethod("LoadMenu", &SetLanguage::LoadMenu); }

void SetLanguage::Start() {
    ShowFlag(keys::get(world().store, keys::language));
    source = object().get<platform::AudioSource>();
}

std::shared_ptr<platform::Material> SetLanguage::flagMaterial(int32_t language) const {
    const std::array<const std::shared_ptr<platform::Material>*, kLanguageCount> table{
        &english, &spain, &deutsch, &romana, &russian, &chinese, &italian, &francaise};
    // The table holds addresses, so no material is copied to build it; m points to an entry, hence
    // the double dereference. Language 3 gives deutsch.
    auto* m = byLanguage(table, language);
    return m ? **m : nullptr;
}

// Any other number, or an unbound material, leaves the flag as the scene holds it.
void SetLanguage::ShowFlag(int32_t language) {
    auto material = flagMaterial(language);
    if (!material || !flag) return;
    if (auto* renderer = flag->get<platform::Renderer>()) renderer->setMaterial(std::move(material));
}

void SetLanguage::LoadMenu() {
    if (languagepanel) languagepanel->setActive(false);
}

void SetLanguage::Choose(int32_t language) {
    ShowFlag(language);
    startRoutine("LoadMenu");
    if (source) source->playOneShot(click, 1.0f);
    keys::set(world().store, keys::language, language);
    setTitleButtons(world().resources, language, playbtn, newgame, newgame1, continuebutton);
}

}  // namespace game
