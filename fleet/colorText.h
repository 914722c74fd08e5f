#pragma once

// The customisation formats shared by the hub's editors (hull colour, flag, painted name) and
// the sea scene's boat builder: the colour text every customised colour is saved as, the hull
// slot table (which material of a hull carries its colour) and the flag numbers.
//
// Colour text: exactly six upper-case hexadecimal digits, red, green, blue ("FF8000"); no "#",
// no alpha. Writing turns each float channel into a byte by clamping to 0..1, multiplying by 255
// in single precision and rounding halves to the even neighbour (127.5 -> 128, 2.5 -> 2).
// Reading is strict: anything but six hexadecimal digits (either case) is unreadable, and the
// reader then leaves its colour as it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace game {

// A colour of four bytes, the form the colour text is written from.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// One channel as a byte: clamped to 0..1, times 255 in single precision, halves to even.
// NaN counts as 0.
uint8_t channelByte(float c);
Color32 toColor32(const platform::Color& c);

// "X2" of red, green and blue; alpha is not written.
std::string ColorToHex(const Color32& c);
// The colour text of a picked colour: the bytes of toColor32, then ColorToHex.
std::string colorText(const platform::Color& c);

// The colour of a colour text, each channel byte / 255 and alpha 1; nullopt when the text is not
// exactly six hexadecimal digits (the empty text of an absent key included).
std::optional<platform::Color> HexToColor(std::string_view text);

// Hull slot table: the material slot of boat N's hull that takes its colour. Boats 1..9, 11 and
// 12 use slot 0, boat 10 slot 1, boat 13 slot 3; boat 14 (and any other number) has no hull colour.
std::optional<size_t> hullSlot(int32_t boat);
inline constexpr int32_t kHullColourBoats = 13;

// The boat on show in the hull colour editor: boats 1..13 only (section 2 stops at slot 2).
std::optional<int32_t> hullBoatFromSlot(int32_t section, int32_t slot);

// Flag numbers 1..26 index the flag materials mat1..mat26; any other stored value leaves a
// model's own flag in place.
inline constexpr int32_t kFlagCount = 26;
constexpr bool isFlagNumber(int32_t id) { return id >= 1 && id <= kFlagCount; }

}  // namespace game
