/*
 * Opens and closes the exit panel and leads to the other app's page. Two flags guard the buttons:
 * apasat follows the panel and is cleared by Resume, while apasatLink clears itself through a
 * timed routine. Sound, label and animator are each skipped when unbound.
 */
#include "frontend/ExitManager.h"

#include <array>
#include <string_view>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr std::array<std::string_view, kLanguageCount> kThanks{
    "Thank you!\nTry more games by Quenloft:",
    "¡Gracias!\nPor favor, intente más juegos de Quenloft:",
    "Vielen Dank! \nBitte probieren Sie weitere Spiele von Quenloft aus:",
    "Iti multumim!\nIncearca mai multe jocuri de la Quenloft:",
    "Спасибо! \nПопробуйте больше игр от Quenloft:",
    "谢谢！\n请尝试Quenloft的其他游戏：",
    "Grazie!\nSi prega di provare altri giochi con Quenloft:",
    "Merci!\nVeuillez essayer d'autres jeux avec Quenloft:",
};
}  // namespace

// The name must match the one passed to startRoutine.
ExitManager::ExitManager() { registerRoutine("ResetApasare", &ExitManager::ResetApasare); }

void ExitManager::Start() {
    source = object().get<platform::AudioSource>();
    // A scene that starts with the panel open starts in the open state.
    apasat = platform::isOpen(exitpanel) ? 1 : 0;
}

void ExitManager::ExitPanel() {
    // Also refuses to open during the 2 s after the other-app button was used.
    if (apasat != 0 || apasatLink != 0) return;
    apasat = 1;
    playImpact();
    setOpen(true);
    // Looked up at each opening, so a language changed since the last one shows; without a match
    // the label keeps its text.
    if (const auto* t = byLanguage(kThanks, keys::get(world().store, keys::language)); t && text)
        text->text = std::string(*t);
}

void ExitManager::Resume() {
    if (apasat != 1) return;
    apasat = 0;
    playImpact();
    setOpen(false);
}

void ExitManager::OpenVellomir() {
    if (apasatLink != 0) return;
    // Set before the routine starts, so further presses are ignored until it clears the flag.
    apasatLink = 1;
    startRoutine("ResetApasare");
    playImpact();
    world().app.openURL(otherAppPage);
}

platform::Routine ExitManager::ResetApasare() {
    co_await wait(2);
    apasatLink = 0;
}

void ExitManager::playImpact() {
    if (source && impact) source->playOneShot(impact, 1.0f);
}

// Set, not toggled: what is shown follows apasat whatever the animator held before.
void ExitManager::setOpen(bool open) {
    if (!exitpanel) return;
    if (auto* a = exitpanel->get<platform::Animator>()) a->setBool("open", open);
}

}  // namespace game
