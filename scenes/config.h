#pragma once

// Every outside address the game uses, in one place. The scene builders copy them into the
// components' address fields; tests change them through config() before building a scene.
// The defaults are local: the version file is served from this machine, and the pages sit under
// a reserved example domain until the real ones are known.

#include <string>

namespace scenes {

struct Config {
    // Plain text whose whole body is the latest version string (the update prompt).
    std::string versionFileUrl = "http://127.0.0.1:8765/tidemoor/version.txt";
    // The game's own store page (rating and updating).
    std::string gameStorePage = "https://store.example.com/apps/tidemoor";
    // The store page of the maker's other app (the exit panel's button).
    std::string otherAppStorePage = "https://store.example.com/apps/other-app";
    // The two pages of the consent dialog.
    std::string termsPage = "https://www.example.com/tidemoor/terms";
    std::string privacyPage = "https://www.example.com/tidemoor/privacy";
    // The sea radio's music server: songs are "<base>muzica/<number>.mp3".
    std::string musicServer = "http://127.0.0.1:8766/";
    // The maker's pages of the online menu, the link buttons and the gifts. Only https links open.
    std::string socialPage = "https://social.example.com/tidemoor.maker";
    std::string webSite = "https://www.example.com/";
    std::string developerPage = "https://store.example.com/developer?id=Tidemoor+Maker&gl=GB";
    std::string videoChannel = "https://video.example.com/tidemoor-maker?view_as=subscriber";
    // The video ads: the game's identifier with the ad service, and its test mode.
    std::string adGameId = "1234567";
    bool adTestMode = false;
};

// The process's addresses; mutable so a test can point them at a loopback server.
Config& config();

// Back to the defaults above (tests that changed config()).
void resetConfig();

}  // namespace scenes
