#include "fleet/colorText.h"

#include <cmath>

#include "common/numbers.h"

namespace game {

namespace {

// 0..15 for a hexadecimal digit of either case, -1 otherwise. Written by hand: library parsers
// accept signs, spaces or "0x", or stop early, and a saved colour must be all or nothing.
int nibble(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

}  // namespace

uint8_t channelByte(float c) {
    if (std::isnan(c)) return 0;
    const float clamped = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
    // Single precision on purpose: in double, half of the exact halves (2.5/255 * 255 ...) land
    // just above .5 and round up.
    const float scaled = clamped * 255.0f;
    return static_cast<uint8_t>(std::nearbyintf(scaled));  // default rounding: halves to even
}

Color32 toColor32(const platform::Color& c) {
    return {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)};
}

std::string ColorToHex(const Color32& c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(6);
    for (uint8_t v : {c.r, c.g, c.b}) {
        out += kDigits[v >> 4];
        out += kDigits[v & 0x0F];
    }
    return out;
}

std::string colorText(const platform::Color& c) { return ColorToHex(toColor32(c)); }

std::optional<platform::Color> HexToColor(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    float channel[3];
    for (size_t i = 0; i < 3; ++i) {
        const int hi = nibble(text[2 * i]);
        const int lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = float(hi * 16 + lo) / 255.0f;
    }
    return platform::Color{channel[0], channel[1], channel[2], 1.0f};
}

std::optional<size_t> hullSlot(int32_t boat) {
    if (boat < 1 || boat > kHullColourBoats) return std::nullopt;
    if (boat == 10) return 1;
    if (boat == 13) return 3;
    return 0;
}

std::optional<int32_t> hullBoatFromSlot(int32_t section, int32_t slot) {
    auto boat = boatFromSlot(section, slot);
    if (!boat || *boat > kHullColourBoats) return std::nullopt;
    return boat;
}

}  // namespace game
