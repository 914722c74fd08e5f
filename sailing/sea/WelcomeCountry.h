#pragma once

// The welcome banner: when the player's boat comes within reach of one of thirteen watched ports,
// the banner greets it with the country's name and flag for 7 s. One hide timer serves the
// banner, restarted by each new greeting; leaving a port's reach hides the banner only if that
// port put it up.
//
// Bound by the scene: `welcome`, `port` (the thirteen watched objects), `welcometext`,
// `countrytext`, `flag` (with an Image), `availableDistance`, `i` (the flag sprites i1 .. i9).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The greeting of a language number 1..8; empty otherwise (the scene's text stays).
std::string_view welcomeGreeting(int32_t language);

enum class Country { Iceland, Uk, Portugal, Spain, Africa, Argentina, Brasil, Usa, Canada };
inline constexpr size_t kCountryCount = 9;
// The country names of a language number 1..8 in Country order; null otherwise.
const std::array<std::string_view, kCountryCount>* countryNames(int32_t language);

struct WelcomeSlot {
    Country country;
    int sprite;          // 1..9: i1 .. i9
    bool fixedRadius;    // true: 100 units; false: availableDistance
};
// The thirteen slots in order.
const std::array<WelcomeSlot, 13>& welcomeSlots();

class WelcomeCountry : public platform::Component {
 public:
    static constexpr float kNearRadius = 100;
    static constexpr double kShownSeconds = 7;

    WelcomeCountry();

    platform::Object* welcome = nullptr;
    std::array<platform::Object*, 13> port{};  // port, port2 .. port13
    platform::Text* welcometext = nullptr;
    platform::Text* countrytext = nullptr;
    platform::Object* flag = nullptr;
    float availableDistance = 150;
    platform::Object* Player = nullptr;
    std::array<int, 13> spawnat{};             // spawnat, spawnat2 .. spawnat13
    std::array<std::shared_ptr<platform::Sprite>, 9> i{};  // i1 .. i9
    std::array<float, 13> Distance{};
    // iceland, uk, portugal, spain, africa, argentina, brasil, usa, canada
    std::array<std::string, kCountryCount> countries{"Iceland", "U.K.", "Portugal", "spain", "Africa",
                                                     "Argentine", "Brasil", "USA", "Canada"};
    int shownBy = -1;  // the slot whose greeting is up, -1 none

    void Start() override;
    void check();
    platform::Routine CheckPort();
    platform::Routine CheckPortName();
    platform::Routine HideFlag();
};

}  // namespace game
