/*
 * Translates stored setting numbers into quality levels, screen sizes and volume, and steps the
 * settings through their values. The apply functions only read the store and act on the engine,
 * while writeSounds and the two step functions also write it. Both step functions share step(),
 * which reads, cycles and stores a key before the caller applies the new value. A number without a
 * meaning yields an empty result or leaves the engine as it is.
 */
#include "frontend/settingsRules.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

std::optional<int> qualityLevelFor(int32_t graphictype) {
    switch (graphictype) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 0;
        default: return std::nullopt;
    }
}

std::optional<ScreenSize> screenSizeFor(int32_t resolutiontype) {
    switch (resolutiontype) {
        case 0: return ScreenSize{960, 540};
        case 1: return ScreenSize{1280, 720};
        case 2: return ScreenSize{800, 480};
        default: return std::nullopt;
    }
}

std::optional<int32_t> cycleLeft(int32_t value) {
    if (value < 0 || value > 2) return std::nullopt;
    // Adding 2 steps back by one without a negative operand, whose remainder in C++ would be
    // negative: 0 gives 2, and 2 gives 4 % 3 = 1.
    return (value + 2) % 3;
}

std::optional<int32_t> cycleRight(int32_t value) {
    if (value < 0 || value > 2) return std::nullopt;
    return (value + 1) % 3;
}

std::optional<int32_t> languageLeft(int32_t language) {
    if (!isLanguage(language)) return std::nullopt;
    // Languages count from 1, so the wrap is written out instead of using a remainder.
    return language == 1 ? kLanguageCount : language - 1;
}

std::optional<int32_t> languageRight(int32_t language) {
    if (!isLanguage(language)) return std::nullopt;
    return language == kLanguageCount ? 1 : language + 1;
}

void applyVolumeRule(platform::World& world) {
    if (auto v = listenerVolumeFor(keys::get(world.store, keys::sounds))) world.audio.volume = *v;
}

void applyResolutionRule(platform::World& world) {
    if (auto s = screenSizeFor(keys::get(world.store, keys::resolutiontype)))
        world.screen.setResolution(s->width, s->height, true);
}

void applyGraphicsRule(platform::World& world) {
    auto& q = world.quality;
    switch (keys::get(world.store, keys::graphictype)) {
        case 0:  // medium: half-size textures
            q.setShadowsEnabled(false);
            q.setTextureLimit(1);
            q.setParticleRaycastBudget(32);
            q.setQualityLevel(1, true);
            break;
        case 1:  // high
            q.setTextureLimit(0);
            q.setParticleRaycastBudget(64);
            q.setQualityLevel(2, true);
            break;
        case 2:  // low: the budget comes after the level
            q.setShadowsEnabled(false);
            q.setQualityLevel(0, true);
            q.setParticleRaycastBudget(32);
            break;
        default: break;
    }
}

// The number is stored even when it maps to no volume; the listener then keeps its current one.
void writeSounds(platform::World& world, int32_t sounds) {
    keys::set(world.store, keys::sounds, sounds);
    if (auto v = listenerVolumeFor(sounds)) world.audio.volume = *v;
}

namespace {
// Returns before writing when the stored value has no neighbour, so an out-of-range value stays in
// the store untouched.
std::optional<SettingStep> step(platform::World& world, const keys::IntKey& key, bool right) {
    const int32_t from = keys::get(world.store, key);
    const auto to = right ? cycleRight(from) : cycleLeft(from);
    if (!to) return std::nullopt;
    keys::set(world.store, key, *to);
    return SettingStep{from, *to};
}
}  // namespace

std::optional<SettingStep> stepGraphics(platform::World& world, bool right) {
    auto s = step(world, keys::graphictype, right);
    // Dereferencing holds because a successful step ends in 0..2, and each of those has a level.
    // From 1, a right press stores 2 and sets level 0. A new cycle value needs a case in
    // qualityLevelFor too.
    if (s) world.quality.setQualityLevel(*qualityLevelFor(s->to), true);
    return s;
}

std::optional<SettingStep> stepResolution(platform::World& world, bool right) {
    auto s = step(world, keys::resolutiontype, right);
    if (s) {
        // The same bond ties the cycle to screenSizeFor: a left press from 0 stores 2 and gives
        // 800x480.
        const ScreenSize size = *screenSizeFor(s->to);
        world.screen.setResolution(size.width, size.height, true);
    }
    return s;
}

}  // namespace game
