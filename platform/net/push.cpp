/*
 * Turns incoming tokens and messages into events emitted later from the queue.
 */
#include "platform/net/push.h"

namespace platform {

namespace {
const std::string kSender = "push";
}

void Push::receiveToken(std::string token) {
    // Captures this, so the Push must outlive the queued call.
    queue_.post([this, e = PushTokenEvent{std::move(token)}] { tokens_.emit(kSender, e); });
}

void Push::receiveMessage(std::string from) {
    queue_.post([this, e = PushMessageEvent{std::move(from)}] { messages_.emit(kSender, e); });
}

}  // namespace platform
