#include "business/services/PushMessages.h"

#include <cstdio>

#include "platform/core/world.h"

namespace game {

namespace {

// The well-formed UTF-8 character starting at s[i]: its length and code point; length 0 when the
// bytes there are not one (a stray continuation, an overlong form of any length, a surrogate,
// above U+10FFFF, F5..FF, or cut short).
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xc2 && c <= 0xdf) {
        n = 2, min = 0x80, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3, min = 0x800, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3f);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// Characters that would break or reorder a log line: C0 and C1 controls, DEL, the line and
// paragraph separators and the bidirectional embeddings, overrides and isolates.
bool unsafeInLog(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202a && cp <= 0x202e) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string escapeForLog(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t n = decodeUtf8(text, i, cp);
        std::string piece;
        char buf[16];
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(text[i]));
            piece = buf;
        } else if (cp == '\\') {
            piece = "\\\\";
        } else if (cp == '\n') {
            piece = "\\n";
        } else if (cp == '\r') {
            piece = "\\r";
        } else if (cp == '\t') {
            piece = "\\t";
        } else if (cp < 0x80 && unsafeInLog(cp)) {
            std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(cp));
            piece = buf;
        } else if (unsafeInLog(cp)) {
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
            piece = buf;
        } else {
            piece.assign(text.substr(i, n));
        }
        const size_t used = n == 0 ? 1 : n;
        const size_t pieceChars = used > 1 && piece[0] != '\\' ? 1 : piece.size();
        if (chars + pieceChars > maxChars) break;
        out += piece;
        chars += pieceChars;
        i += used;
    }
    return out;
}

void PushMessages::Start() {
    auto& push = world().push;
    tokens_ = push.onTokenReceived(
        [this](const std::string& s, const platform::PushTokenEvent& e) { OnTokenReceived(s, e); });
    messages_ = push.onMessageReceived(
        [this](const std::string& s, const platform::PushMessageEvent& e) { OnMessageReceived(s, e); });
}

void PushMessages::OnDestroy() {
    tokens_.reset();
    messages_.reset();
}

void PushMessages::OnTokenReceived(const std::string&, const platform::PushTokenEvent&) {
    world().log.info("Received registration token:");
}

void PushMessages::OnMessageReceived(const std::string&, const platform::PushMessageEvent& message) {
    world().log.info("Received a new message from:" + escapeForLog(message.from));
}

}  // namespace game
