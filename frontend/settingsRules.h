#pragma once

// The rules by which the stored sound, graphics and resolution settings take effect, and the
// arrows that step through them. Every writer of "sounds", "graphictype" and "resolutiontype"
// (the title's settings panel, the sea pause menu) and the scene-start apply go through these,
// so the same stored value always means the same thing on screen.

#include <cstdint>
#include <optional>

#include "common/numbers.h"

namespace platform {
class World;
}

namespace game {

// ---- Values ----

// "sounds": listenerVolumeFor, in common/numbers.h.

// "graphictype": 0 medium -> quality level 1, 1 high -> 2, 2 low -> 0 (not in level order).
std::optional<int> qualityLevelFor(int32_t graphictype);

struct ScreenSize {
    int width;
    int height;
    friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
// "resolutiontype": 0 -> 960x540, 1 -> 1280x720, 2 -> 800x480 (always full screen).
std::optional<ScreenSize> screenSizeFor(int32_t resolutiontype);

// ---- Arrows ----

// The three-way rows (controls, graphics, resolution, units): left 0 -> 2 -> 1 -> 0,
// right 0 -> 1 -> 2 -> 0. A stored value outside 0..2 has no next value: the row stays.
std::optional<int32_t> cycleLeft(int32_t value);
std::optional<int32_t> cycleRight(int32_t value);

// The language row: left 1 -> 8, right 8 -> 1; nothing outside 1..8 (0 = not chosen yet).
std::optional<int32_t> languageLeft(int32_t language);
std::optional<int32_t> languageRight(int32_t language);

// ---- Applied at scene start, from the stored values ----

// Listener volume by "sounds"; any other value leaves the volume.
void applyVolumeRule(platform::World& world);
// Screen size by "resolutiontype", full screen; any other value leaves the screen.
void applyResolutionRule(platform::World& world);
// Quality by "graphictype", with the finer settings around the level in this exact order:
//   0: shadows off, texture limit 1, ray-cast budget 32, then level 1;
//   1: texture limit 0, ray-cast budget 64, then level 2;
//   2: shadows off, level 0, then ray-cast budget 32.
// Any other value changes nothing.
void applyGraphicsRule(platform::World& world);

// ---- Writers: a player's change, stored and applied at once ----

// Writes "sounds" (0 on, 1 muted) and sets the listener volume by it.
void writeSounds(platform::World& world, int32_t sounds);

struct SettingStep {
    int32_t from;
    int32_t to;
};

// One press of a graphics arrow: reads "graphictype", writes the next value and sets the
// quality level it stands for (the level alone, with its expensive changes). Nothing happens
// for a stored value outside 0..2 (the result is empty).
std::optional<SettingStep> stepGraphics(platform::World& world, bool right);
// One press of a resolution arrow: reads "resolutiontype", writes the next value and sets its
// screen size, full screen. Nothing happens outside 0..2.
std::optional<SettingStep> stepResolution(platform::World& world, bool right);

}  // namespace game
