/*
 * Logs push notification events. Start subscribes one handler to tokens and one to messages, and
 * OnDestroy drops both subscriptions. The message handler passes the sender through escapeForLog,
 * which relies on utf8Length to tell whole characters from stray bytes.
 */
#include "business/PushMessages.h"

#include <cstdio>

#include "platform/world.h"

namespace game {

namespace {

// Length of the UTF-8 character starting at s[i], 0 when the bytes there are not one.
size_t utf8Length(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    // Lead bytes c0 and c1 would encode values below 0x80: c0 8a is a newline in two bytes.
    // Refusing them makes the caller escape each byte.
    if (n == 2 && c < 0xc2) return 0;  // overlong
    return n;
}

}  // namespace

std::string escapeForLog(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        size_t pieceChars, used = 1;
        if (c == '\\') {
            piece = "\\\\";
        } else if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            piece = buf;
        } else if (size_t n = utf8Length(text, i); n > 0) {
            piece.assign(text.substr(i, n));
            used = n;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            piece = buf;
        }
        // A multi-byte character counts as one, an escape as its full printed length. With
        // maxChars 5, "ab", a newline and byte 01 give 2 + 2 = 4, and the last escape (4 more) is
        // dropped whole.
        pieceChars = used > 1 ? 1 : piece.size();
        if (chars + pieceChars > maxChars) break;
        out += piece;
        chars += pieceChars;
        i += used;
    }
    return out;
}

// Both handlers capture this, so the subscriptions must not outlive the component.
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

// The event is ignored, so the log line carries no token value.
void PushMessages::OnTokenReceived(const std::string&, const platform::PushTokenEvent&) {
    world().log.info("Received registration token:");
}

void PushMessages::OnMessageReceived(const std::string&, const platform::PushMessageEvent& message) {
    world().log.info("Received a new message from:" + escapeForLog(message.from));
}

}  // namespace game
