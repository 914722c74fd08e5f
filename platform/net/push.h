#pragma once

// The push-message client. The local one has no outside server: a registration token and incoming
// messages are handed to it (the console, tests) and reach the subscribers at the next frame. The
// token is the device's secret: the client never logs it.

#include <string>

#include "platform/net/services.h"

namespace platform {

struct PushTokenEvent {
    std::string token;
};
struct PushMessageEvent {
    std::string from;  // the sender as the push server gives it: outside input
};

class Push {
 public:
    explicit Push(MainThreadQueue& queue) : queue_(queue) {}

    // sender: what raised the event (this client's name, "push").
    Subscription onTokenReceived(std::function<void(const std::string& sender, const PushTokenEvent&)> fn) {
        return tokens_.add(std::move(fn));
    }
    Subscription onMessageReceived(std::function<void(const std::string& sender, const PushMessageEvent&)> fn) {
        return messages_.add(std::move(fn));
    }

    // Delivered to the subscribers of the moment of delivery, at the next frame.
    void receiveToken(std::string token);
    void receiveMessage(std::string from);

    size_t tokenSubscribers() const { return tokens_.size(); }
    size_t messageSubscribers() const { return messages_.size(); }

 private:
    MainThreadQueue& queue_;
    Listeners<const std::string&, const PushTokenEvent&> tokens_;
    Listeners<const std::string&, const PushMessageEvent&> messages_;
};

}  // namespace platform
