#include "common/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace game {

std::string formatGrouped(int64_t v) {
    // Work on the magnitude as unsigned so INT64_MIN has one.
    const uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');

    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (v < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string formatGroupedBelow(int64_t v, int64_t threshold) {
    return v < threshold ? std::to_string(v) : formatGrouped(v);
}

std::string formatOneDecimal(double v) {
    if (std::isnan(v)) return "NaN";
    const bool negative = std::signbit(v);
    if (std::isinf(v)) return negative ? "-Infinity" : "Infinity";

    // The magnitude as 15 significant digits d1 d2 ... times 10^scale (0.d1d2... x 10^scale),
    // correctly rounded from the binary value: 12.5 is "125..." with scale 2, 0.05 is "5..."
    // with scale -1. Zero has no digits.
    std::string digits;
    int scale = 0;
    if (const double magnitude = std::fabs(v); magnitude != 0.0) {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
        const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));  // "d.ddddddddddddddde-x"
        const size_t e = text.find('e');
        digits += text[0];
        digits.append(text.substr(2, e - 2));
        scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    }

    // Whole tenths: the first scale + 1 digits (padded with zeros), then round half up on the
    // next digit of the decimal text.
    const int tenthsDigits = scale + 1;
    std::string tenths;
    char next = '0';
    if (tenthsDigits >= 0) {
        const size_t n = static_cast<size_t>(tenthsDigits);
        tenths = digits.substr(0, n);
        tenths.resize(n, '0');
        if (n < digits.size()) next = digits[n];
    }
    if (next >= '5') {
        size_t i = tenths.size();
        while (i > 0 && tenths[i - 1] == '9') tenths[--i] = '0';
        if (i == 0) {
            tenths.insert(tenths.begin(), '1');
        } else {
            ++tenths[i - 1];
        }
    }
    while (tenths.size() < 2) tenths.insert(tenths.begin(), '0');

    std::string out;
    if (negative) out += '-';
    out.append(tenths, 0, tenths.size() - 1);
    out += '.';
    out += tenths.back();
    return out;
}

std::string hubAmount(int64_t v) { return formatGroupedBelow(v, kHubGroupFrom); }

}  // namespace game
