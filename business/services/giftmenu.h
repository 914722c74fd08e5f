#pragma once

// The hub's gift panel: three one-time coin gifts, each paid as the player follows one of the
// maker's links (its social page, its video channel, the store page of its other app), with a
// gift icon shown while a gift is left. The panel closes itself 7 s after it opens.
//
// Bound in the scene: giftmenus (the panel, shown through its animator's "open"), panelfundal (its
// background), the gift buttons rated, liked and subscribed, giftbox (the icon), the clip click
// (on this object's AudioSource) and the three links.
// Buttons: ShowMenu, LikeUs, Subscribe, RateUs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The store page in the player's language: the link with "hl" set to the language's code
// (English for a language out of range).
std::string storePageIn(const std::string& link, int32_t language);

class giftmenu : public platform::Component {
 public:
    platform::Object* giftmenus = nullptr;
    platform::Object* panelfundal = nullptr;  // "background"
    platform::Object* rated = nullptr;
    platform::Object* liked = nullptr;
    platform::Object* subscribed = nullptr;
    platform::Object* giftbox = nullptr;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    int32_t atins = 0;                        // "touched": 1 while the panel is up
    int32_t luate = 3;                        // "taken": gifts still open
    std::shared_ptr<platform::AudioClip> click;
    std::string socialPage, videoChannel, otherAppPage;

    giftmenu();
    void Start() override;
    void ShowMenu();
    void LikeUs();
    void Subscribe();
    void RateUs();

 private:
    void gift(std::string_view key, int32_t coins, platform::Object* button, const std::string& link);
    void close();
    platform::Routine hidemenu();
};

}  // namespace game
