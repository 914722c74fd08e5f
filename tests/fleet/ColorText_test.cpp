#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "fleet/colorText.h"

using namespace game;
using platform::Color;

namespace {

TEST(ColorText, WritesRoundedClampedUpperCaseBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color colour;
        const char* text;
    } cases[] = {
        {{1, 0, 0, 1}, "FF0000"},
        {{0.5f, 0.5f, 0.5f, 1}, "808080"},  // 127.5 rounds to the even 128
        {{1, 0.5f, 0, 1}, "FF8000"},
        {{0.75f, 0.25f, 1, 1}, "BF40FF"},  // 191.25 -> 191, 63.75 -> 64
        {{1.7f, -0.3f, 2, 0.2f}, "FF00FF"},  // out of range channels clamp; alpha is never written
        {{0.5f / 255, 2.5f / 255, 0.5f, 1}, "000280"},  // halves to even, not away from zero
        {{1.5f / 255, 3.5f / 255, 254.5f / 255, 1}, "0204FE"},
        {{10.0f / 255, 0.0f, 171.0f / 255, 1}, "0A00AB"},  // a leading zero, hex letters in upper case
        {{nan, 1, 0, 1}, "00FF00"},
    };
    for (const auto& c : cases) EXPECT_EQ(colorText(c.colour), c.text) << c.text;
}

// Every exact half k + 0.5 goes to the even neighbour; a double-precision product or
// round-half-away gets about half of these wrong.
TEST(ColorText, EveryHalfWayChannelRoundsToEven) {
    for (int k = 0; k < 255; ++k) {
        const float c = (float(k) + 0.5f) / 255.0f;
        const int expected = k % 2 == 0 ? k : k + 1;
        EXPECT_EQ(int(channelByte(c)), expected) << "half above " << k;
    }
}

TEST(ColorText, ReadsSixHexDigitsOfEitherCaseWithFullAlpha) {
    auto c = HexToColor("00ff7f");
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, (Color{0, 1, 127.0f / 255, 1}));
    EXPECT_EQ(HexToColor("ff8000"), HexToColor("FF8000"));
    EXPECT_EQ(HexToColor("aBcDeF"), (Color{171.0f / 255, 205.0f / 255, 239.0f / 255, 1}));
}

TEST(ColorText, AnythingButSixHexDigitsIsUnreadable) {
    const char* unreadable[] = {
        "",           // an absent key
        "12345",      // short
        "00FF7F12",   // long
        "GG0000",     // not hex
        "1G0000",     // a library parser would stop at G and read 1
        " 0FF00",     // leading space
        "+0FF00",     // sign
        "-0FF00",
        "0x0FF0",     // prefix
        "#FF000",
        "FF 000",
        "FF00\xC3\xA9",  // a non-ASCII character
    };
    for (const char* t : unreadable) EXPECT_EQ(HexToColor(t), std::nullopt) << '"' << t << '"';
    EXPECT_EQ(HexToColor(std::string("FF\0" "000", 6)), std::nullopt);  // an embedded NUL
}

// A colour saved and read back is the colour quantised to bytes, and saving that again gives the
// same text: the hub's re-colouring and the sea's builder never drift.
TEST(ColorText, RoundTripIsStableForEveryByte) {
    for (int v = 0; v < 256; ++v) {
        Color32 bytes{uint8_t(v), uint8_t(255 - v), uint8_t(v ^ 0x5A), 255};
        const std::string text = ColorToHex(bytes);
        ASSERT_EQ(text.size(), 6u);
        auto back = HexToColor(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(toColor32(*back), bytes) << text;
        EXPECT_EQ(colorText(*back), text);
    }
}

TEST(ColorText, HullSlotTable) {
    struct Case {
        int32_t boat;
        std::optional<size_t> slot;
    } cases[] = {
        {1, 0}, {5, 0}, {9, 0}, {10, 1}, {11, 0}, {12, 0}, {13, 3},
        {14, std::nullopt}, {0, std::nullopt}, {15, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(hullSlot(c.boat), c.slot) << "boat " << c.boat;
}

TEST(ColorText, HullEditorBoatsStopAtThirteen) {
    EXPECT_EQ(hullBoatFromSlot(0, 0), 1);
    EXPECT_EQ(hullBoatFromSlot(1, 4), 10);
    EXPECT_EQ(hullBoatFromSlot(2, 2), 13);
    EXPECT_EQ(hullBoatFromSlot(2, 3), std::nullopt);  // boat 14 has no hull colour
    EXPECT_EQ(hullBoatFromSlot(2, 4), std::nullopt);
    EXPECT_EQ(hullBoatFromSlot(0, 5), std::nullopt);
    EXPECT_EQ(hullBoatFromSlot(3, 0), std::nullopt);
}

TEST(ColorText, FlagNumbersAreOneToTwentySix) {
    for (int32_t id : {1, 13, 26}) EXPECT_TRUE(isFlagNumber(id)) << id;
    for (int32_t id : {0, -1, 27, std::numeric_limits<int32_t>::min()}) EXPECT_FALSE(isFlagNumber(id)) << id;
}

}  // namespace
