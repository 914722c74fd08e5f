#pragma once

// The two number formats of the game's texts. Both are fixed: "," groups thousands and "."
// marks the decimal whatever the machine's locale.

#include <cstdint>
#include <string>

namespace game {

// The grouped format "{0:0,0}": at least two digits, "," between thousands.
// 0 -> "00", 5 -> "05", 1000 -> "1,000", -5 -> "-05", -1500 -> "-1,500".
std::string formatGrouped(int64_t v);

// Plain digits below the screen's threshold, grouped from it on (the hub panels use 1,000, the
// sea display 10): formatGroupedBelow(999, 1000) -> "999", formatGroupedBelow(1000, 1000) -> "1,000".
std::string formatGroupedBelow(int64_t v, int64_t threshold);

// The hub panels' amounts: plain digits below 1,000, grouped from it on.
inline constexpr int64_t kHubGroupFrom = 1000;
std::string hubAmount(int64_t v);

// The one-decimal format "{0:0.0}" of the sea readouts: no grouping, halves rounded away from
// zero. The value is first taken to 15 significant digits and that decimal text is
// rounded, so 0.15 (binary 0.1499999...) gives "0.2" and 2.25 gives "2.3".
// A negative value keeps its sign when it rounds to zero (-0.04 -> "-0.0", as -0.0 does).
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string formatOneDecimal(double v);

}  // namespace game
