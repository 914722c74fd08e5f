#pragma once

// The hub's lettered play and customise buttons and five captions of the boat list and the
// customisation, in the player's language, set when the hub starts.
//
// Bound by the scene: `playbtn`, `customize`, `customize2` (objects with an Image); the labels
// `changeboat`, `mapview`, `flag`, `textul` (text), `culoare` (colour); and the captions of the
// fleet panels' worded buttons: every buy, back and play button, clear, home, and the buy
// buttons that name their price.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ui.h"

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

// The words on the fleet panels' buttons.
struct ButtonWords {
    std::string_view buy, back, clear, home, play;
};
const ButtonWords* buttonWords(int32_t language);  // languages 1..8, else nullptr

// A buy button that names its price in coins: the buy word, a space, the price, and the coin sign
// so the price does not read as cash.
struct PricedCaption {
    platform::Text* label = nullptr;
    int32_t price = 0;
};
std::string pricedCaption(std::string_view buy, int32_t price);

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
    std::vector<platform::Text*> buytexts, backtexts, playtexts;
    platform::Text* cleartext = nullptr;
    platform::Text* hometext = nullptr;
    std::vector<PricedCaption> pricedtexts;

    void Start() override;
};

}  // namespace game
