#pragma once

// Buttons that open the maker's pages: its social page, web site, developer page in the app store
// and video channel. One 1.5 s debounce for all four.
//
// Bound in the scene: impact (press sound, on this object's AudioSource) and the four links.
// Buttons: OpenFB, OpenWEB, OpenGames, OpenYT.

#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace platform {
class World;
}

namespace game {

// Opens a configured link: only https links are handed to the system; anything else is refused
// and logged. True when it was handed over.
bool openLink(platform::World& world, const std::string& url);

class URLS : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> impact;
    platform::AudioSource* source = nullptr;  // taken from this object as it wakes
    int apasat = 0;                           // "pressed": 1 from a press until 1.5 s later
    std::string socialPage, webSite, developerPage, videoChannel;

    URLS();
    void Awake() override;
    void OpenFB();
    void OpenWEB();
    void OpenGames();
    void OpenYT();

 private:
    void open(const std::string& link);
    platform::Routine ResetApasare();
};

}  // namespace game
