/*
 * Four buttons feed one path that drops presses during the debounce, plays the sound and hands the
 * link to openLink, which the other menus use as well.
 */
#include "business/services/URLS.h"

#include "platform/core/world.h"

namespace game {

bool openLink(platform::World& world, const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        world.log.warn("link not opened: only https links are configured to open (" + url + ")");
        return false;
    }
    return world.app.openURL(url);
}

URLS::URLS() { registerRoutine("ResetApasare", &URLS::ResetApasare); }

void URLS::Awake() { source = object().get<platform::AudioSource>(); }

void URLS::OpenFB() { open(socialPage); }
void URLS::OpenWEB() { open(webSite); }
void URLS::OpenGames() { open(developerPage); }
void URLS::OpenYT() { open(videoChannel); }

void URLS::open(const std::string& link) {
    if (apasat != 0) return;
    // Set before the link is tried, so a refused link holds the debounce too.
    apasat = 1;
    startRoutine("ResetApasare");
    if (source && impact) source->playOneShot(impact, 1.0f);
    openLink(world(), link);
}

platform::Routine URLS::ResetApasare() {
    co_await wait(1.5);
    apasat = 0;
}

}  // namespace game
