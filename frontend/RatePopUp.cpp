/*
 * Decides at scene start whether to ask for a rating, and records the answer. Start fills the
 * labels and opens the panel if rateDue agrees; one button puts the question off, the other marks
 * the game as rated and opens the store page. Both test and set apasat, so the first press settles
 * it.
 */
#include "frontend/RatePopUp.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/labels.h"
#include "platform/core/world.h"

namespace game {

namespace {

// The question, then the later and rate buttons, by language 1..8.
constexpr std::array<PromptTexts, kLanguageCount> kTexts{{
    {"Do you enjoy the game? Rate it!", "Later", "Rate"},
    {"¿Te gusta el juego? ¡Valóralo!", "Más tarde", "Valorar"},
    {"Gefällt dir das Spiel? Bewerte es!", "Später", "Bewerten"},
    {"Îți place jocul? Evaluează-l!", "Mai târziu", "Evaluează"},
    {"Нравится игра? Оцените её!", "Позже", "Оценить"},
    {"喜欢这款游戏吗？给它评个分吧！", "稍后", "评分"},
    {"Ti piace il gioco? Lascia una valutazione!", "Più tardi", "Valuta"},
    {"Vous aimez le jeu ? Donnez-lui une note !", "Plus tard", "Noter"},
}};

}  // namespace

void RatePopUp::Start() {
    source = object().get<platform::AudioSource>();
    auto& store = world().store;
    // With no row for the language the pointer is null, and the labels keep the scene's own text.
    if (const PromptTexts* t = byLanguage(kTexts, keys::get(store, keys::language)))
        setPrompt(*t, text, latertext, ratetext);
    if (rateDue(keys::get(store, keys::rated), keys::get(store, keys::biztut), keys::get(store, keys::ratelater)) &&
        ratepanel)
        ratepanel->setActive(true);
}

void RatePopUp::Later() {
    if (apasat == 1) return;
    apasat = 1;
    playClick();
    if (ratepanel) ratepanel->setActive(false);
    // Restarts the count: rateDue needs more than 1, so 1 is still too few and 2 asks again.
    keys::set(world().store, keys::ratelater, 0);
}

void RatePopUp::RateGame() {
    if (apasat == 1) return;
    apasat = 1;
    if (ratepanel) ratepanel->setActive(false);
    playClick();
    keys::set(world().store, keys::rated, 1);
    world().app.openURL(storePage);
}

void RatePopUp::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

}  // namespace game
