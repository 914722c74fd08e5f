/*
 * Runs the shallow-water alarm as one timed sequence. The first "Terrain" trigger raises verificat
 * and starts two routines side by side; BannerOff ends last and lowers the flag, so it decides
 * when a new entry counts again. The boat and the audio source are looked up once, in Start, and
 * whatever is missing is skipped while the rest still runs.
 */
#include "sailing/boat/WLWarning.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"
#include "sailing/boat/DamageManager.h"
#include "sailing/boat/playerBoat.h"

namespace game {

const std::string_view* shallowWaterCaption(int32_t language) {
    static constexpr std::array<std::string_view, 7> kCaptions{
        "agua poco profunda", "flachwasser", "avertizare\n nivel apa", "мелководье", "浅水",
        "acque poco profonde", "eau peu profonde"};
    // The table needs one caption for each language number from Spanish to French, in that order,
    // because the subtraction is the index.
    if (language < lang::Spanish || language > lang::French) return nullptr;
    return &kCaptions[size_t(language - lang::Spanish)];
}

void WLWarning::Awake() {
    registerRoutine("BannerOff", &WLWarning::BannerOff);
    registerRoutine("SecondAlarm", &WLWarning::SecondAlarm);
}

void WLWarning::Start() {
    dmanager = playerBoat(world());
    source = object().get<platform::AudioSource>();
    if (const auto* caption = shallowWaterCaption(keys::get(world().store, keys::language)); caption && warningtext)
        warningtext->text = std::string(*caption);
}

void WLWarning::OnTriggerEnter(platform::Collider& other) {
    if (other.object().tag() != "Terrain" || verificat != 0) return;
    if (auto* d = dmanager ? dmanager->get<DamageManager>() : nullptr) d->LowWater();
    startRoutine("BannerOff");
    startRoutine("SecondAlarm");
    verificat = 1;
    if (source) {
        if (warning) source->playOneShot(warning, 1.0f);
        source->volume = 0.1f;
    }
    // The banner is toggled, not set, so this call and the one in BannerOff must stay paired.
    platform::toggleOpen(wlevel);
}

platform::Routine WLWarning::BannerOff() {
    // 14 s outlasts the 7 s of SecondAlarm, so the second alarm is over before a new entry can
    // start both routines again.
    co_await wait(14);
    platform::toggleOpen(wlevel);
    verificat = 0;
}

platform::Routine WLWarning::SecondAlarm() {
    co_await wait(7);
    if (source && warning) source->playOneShot(warning);
}

}  // namespace game
