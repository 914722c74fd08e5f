/*
 * Runs the two ways out of the hub: to sea with the selected boat, or back to the title. Each
 * button starts routines that continue over later frames, and both paths end in leaveFor(), which
 * adds up the play time and loads the target scene. The apasat flag is shared, so a press on one
 * button blocks both while it is set. Start() has to run first for the sounds, since it fetches
 * the audio sources.
 */
#include "fleet/ButtonsSelection.h"

#include <charconv>
#include <string>

#include "common/keys.h"
#include "common/numbers.h"
#include "fleet/BuyBoats.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

namespace {

constexpr std::array<std::string_view, kLanguageCount> kPlaySprites{
    "Images/Buttons/play/play",       "Images/Buttons/play/playspanish", "Images/Buttons/play/playdeutsch",
    "Images/Buttons/play/playromana", "Images/Buttons/play/playru",      "Images/Buttons/play/playch",
    "Images/Buttons/play/playitaly",  "Images/Buttons/play/playfranch",
};

// std::to_chars writes no terminating null, so the string is built from the range up to p. A
// progress of 0.5 gives "0.5".
std::string progressText(float progress) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, progress);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace

std::optional<std::string_view> playSpriteFor(int32_t language) {
    if (const std::string_view* s = byLanguage(kPlaySprites, language)) return *s;
    return std::nullopt;
}

int launchTipPanel(int r) {
    switch (r) {
        case 0: return 0;
        case 1:
        case 6: return 1;
        case 2:
        case 5: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return -1;
    }
}

// BackToPlay() and HomeMenu() start these routines by name, so each string here must match the one
// passed to startRoutine().
ButtonsSelection::ButtonsSelection() {
    registerRoutine("RudderStart", &ButtonsSelection::RudderStart);
    registerRoutine("BackToPlayy", &ButtonsSelection::BackToPlayy);
    registerRoutine("LoadMenu", &ButtonsSelection::LoadMenu);
}

void ButtonsSelection::Start() {
    auto& w = world();
    source2 = backmusic ? backmusic->get<platform::AudioSource>() : nullptr;
    source = object().get<platform::AudioSource>();
    w.time.timeScale = 1;
    if (const auto path = playSpriteFor(keys::get(w.store, keys::language))) {
        if (auto* image = playbtn ? playbtn->get<platform::Image>() : nullptr)
            image->sprite = w.resources.loadSprite(std::string(*path));
    }
}

void ButtonsSelection::playOneShot(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void ButtonsSelection::BackToPlay() {
    if (apasat != 0) return;
    auto& w = world();
    // Only a boat the player owns goes to sea: a stray selection would otherwise send an old or
    // missing boat ("vaporr" 0 leaves the sea without a player boat).
    const auto boat = boatFromSlot(keys::get(w.store, keys::menusection), keys::get(w.store, keys::boatid));
    if (!boat || !ownsBoat(w.store, *boat)) return;
    // Both keys are written before the routines start, so the choice is already stored when the
    // sea scene begins to load.
    keys::set(w.store, keys::vapor, *boat);
    keys::set(w.store, keys::vaporr, *boat);

    // Set only after the ownership check, so a refused press leaves both buttons live.
    // ResetApasat() lowers it again after 2 seconds.
    apasat = 1;
    startRoutine(ResetApasat());
    startRoutine("RudderStart");
    if (source2) source2->pause();
    const std::array<platform::Object*, 5> panels{panel, panel2, panel3, panel4, panel5};
    const int tip = launchTipPanel(w.random.range(0, 7));
    // A draw of 6 gives tip 1, which is panel2. The sign test must come before the cast, because
    // -1 as a size_t would index far outside the array.
    if (tip >= 0 && panels[size_t(tip)]) panels[size_t(tip)]->setActive(true);
    platform::toggleOpen(loadingpanel);
    playOneShot(clicksound);
    playOneShot(maintheme);
    startRoutine("BackToPlayy");
}

void ButtonsSelection::HomeMenu() {
    if (apasat != 0) return;
    // Not cleared again: the title replaces the hub.
    apasat = 1;
    playOneShot(clicksound);
    startRoutine("LoadMenu");
}

platform::Routine ButtonsSelection::ResetApasat() {
    co_await wait(2);
    apasat = 0;
}

platform::Routine ButtonsSelection::RudderStart() {
    co_await wait(1);
    if (rudder) rudder->setActive(true);
}

// Contains no co_await, so it is a plain function that passes on the routine made by leaveFor().
platform::Routine ButtonsSelection::BackToPlayy() { return leaveFor("Ocean1"); }

platform::Routine ButtonsSelection::LoadMenu() { return leaveFor("MainMenu"); }

// Accrues the hub's play time, then loads the next scene in the background; the hub stays up,
// logging the progress, until the new scene replaces it.
platform::Routine ButtonsSelection::leaveFor(std::string_view scene) {
    // Copied before the first suspension: the coroutine keeps the string_view itself but not the
    // characters behind it, and the name is needed after the wait.
    const std::string target(scene);
    co_await wait(0.1);
    auto& w = world();
    keys::set(w.store, keys::playtime,
              keys::get(w.store, keys::playtime) + static_cast<float>(w.time.timeSinceLevelLoad));
    auto op = w.scenes.loadSceneAsync(target);
    while (!op->isDone()) {
        w.log.info(progressText(op->progress()));
        // Gives control back once per pass; without it the loop would spin inside a single frame
        // and hold up the game.
        co_await nextFrame();
    }
}

}  // namespace game
