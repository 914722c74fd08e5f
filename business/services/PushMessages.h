#pragma once

// Logs the push messages the device receives while its scene is up. The registration token is
// the device's secret and never reaches the log; a sender is outside input, so it is logged
// escaped and cut to a length.

#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/net/push.h"
#include "platform/net/services.h"

namespace game {

// Control characters, backslashes and bytes that are not UTF-8 as escapes, at most maxChars
// characters of output, never cutting an escape or a character in two.
std::string escapeForLog(std::string_view text, size_t maxChars = 200);

class PushMessages : public platform::Component {
 public:
    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& sender, const platform::PushTokenEvent& token);
    void OnMessageReceived(const std::string& sender, const platform::PushMessageEvent& message);

 private:
    platform::Subscription tokens_, messages_;
};

}  // namespace game
