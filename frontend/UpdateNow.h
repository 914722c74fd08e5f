#pragma once

// The update prompt: downloads the latest version string and shows the prompt when it differs
// from the version the player last updated to. Only a successful download with a usable text is
// compared; a failed, empty or oversized one keeps the prompt hidden and stores nothing.
//
// Bound in the scene: newVersionAvailable (the prompt); its labels text (the message),
// updatetext and storetext (the two buttons' captions), in the player's language from the start.
// Set by the scene: URL (the version file) and storePage (the game's store page). Buttons:
// UpdateGame, OpenURL (with the link as argument).

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The version in a downloaded text: trimmed of surrounding white space, 1 to 64 characters, each
// a digit, a letter (a-z, A-Z), '.', '-' or '+'; nothing otherwise.
std::optional<std::string> versionFromText(std::string_view body);
// The link with one more query parameter: "?" before the first one, "&" after others.
std::string withQuery(const std::string& url, std::string_view parameter);

class UpdateNow : public platform::Component {
 public:
    std::string URL;            // the version file; empty fails the check quietly
    std::string CurVersion;     // the stored "curversion", read at start
    std::string latestVersion;  // the version downloaded; empty until a usable one arrives
    platform::Object* newVersionAvailable = nullptr;
    platform::Text* text = nullptr;
    platform::Text* updatetext = nullptr;
    platform::Text* storetext = nullptr;
    std::string storePage;
    double timeoutSeconds = 10;  // the download gives up after this long

    UpdateNow();
    void Start() override;

    void UpdateGame();
    void OpenURL(const std::string& link);
    platform::Routine LoadTxtData(std::string url);
};

}  // namespace game
