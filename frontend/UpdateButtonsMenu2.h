#pragma once

// The hub's lettered play and customise buttons and five captions of the boat list and the
// customisation, in the player's language, set when the hub starts.
//
// Bound by the scene: `playbtn`, `customize`, `customize2` (objects with an Image); the labels
// `changeboat`, `mapview`, `flag`, `textul` (text), `culoare` (colour).

#include <cstdint>
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

namespace game {

struct HubCaptions {
    std::string_view changeboat;
    std::string_view mapview;
    std::string_view flag;
    std::string_view textul;   // text
    std::string_view culoare;  // colour
};

// The captions of languages 1..8; nullptr for any other number.
const HubCaptions* hubCaptions(int32_t language);

class UpdateButtonsMenu2 : public platform::Component {
 public:
    platform::Object* playbtn = nullptr;
    platform::Object* customize = nullptr;
    platform::Object* customize2 = nullptr;
    platform::Text* changeboat = nullptr;
    platform::Text* mapview = nullptr;
    platform::Text* flag = nullptr;
    platform::Text* textul = nullptr;
    platform::Text* culoare = nullptr;

    void Start() override;
};

}  // namespace game
