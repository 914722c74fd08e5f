#pragma once

// The sea scene's HUD and menu texts in the player's language, set when the sea scene starts:
// trip labels, objectives, the finish panel, the map legend, the fuel and repair panels and the
// pause menu.
//
// Bound by the scene: every label below (a platform::Text). `nonetd` shows the same text as
// `nonet`, and `ycdamage` the same as `ycfuel`.

#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// One language's texts. The repair panel repeats two of the fuel panel's texts, so they are held
// once: nonetd shows nonet, ycdamage shows ycfuel.
struct SeaTexts {
    std::string_view questav;  // the quest is open
    std::string_view timp;     // trip timer ("time")
    std::string_view damaget;  // trip damage hits
    std::string_view objective;
    std::string_view contain;  // the objectives list
    std::string_view miscom;   // finish panel heading ("mission complete")
    std::string_view stats;
    std::string_view bizbonus;
    std::string_view othersb;     // perfect-job bonus
    std::string_view continuare;  // finish panel button ("continue")
    std::string_view infomap;
    std::string_view destmap;
    std::string_view playermap;
    std::string_view confirmquit;  // leaving during a trip loses it
    std::string_view fuel;
    std::string_view nonet;
    std::string_view damage;
    std::string_view ycfuel;  // "your cash"
    std::string_view soundpause;
    std::string_view resume;
    std::string_view quit;
    std::string_view resolution;
    std::string_view graphic;
};

// The texts of languages 1..8; nullptr for any other number.
const SeaTexts* seaTexts(int32_t language);

class Languages : public platform::Component {
 public:
    platform::Text* questav = nullptr;
    platform::Text* timp = nullptr;
    platform::Text* damaget = nullptr;
    platform::Text* objective = nullptr;
    platform::Text* contain = nullptr;
    platform::Text* miscom = nullptr;
    platform::Text* stats = nullptr;
    platform::Text* bizbonus = nullptr;
    platform::Text* othersb = nullptr;
    platform::Text* continuare = nullptr;
    platform::Text* infomap = nullptr;
    platform::Text* destmap = nullptr;
    platform::Text* playermap = nullptr;
    platform::Text* confirmquit = nullptr;
    platform::Text* fuel = nullptr;
    platform::Text* nonet = nullptr;
    platform::Text* nonetd = nullptr;
    platform::Text* damage = nullptr;
    platform::Text* ycfuel = nullptr;
    platform::Text* ycdamage = nullptr;
    platform::Text* soundpause = nullptr;
    platform::Text* resume = nullptr;
    platform::Text* quit = nullptr;
    platform::Text* resolution = nullptr;
    platform::Text* graphic = nullptr;

    void Start() override;
};

}  // namespace game
