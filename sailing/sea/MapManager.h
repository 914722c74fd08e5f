#pragma once

// The full-screen map: opening it freezes play and turns the sound down, shows the marker of the
// running trip's destination and hides the HUD; closing undoes all that. Letters the map's legend.
//
// Bound by the scene: `bigmap`, `backbutton`, `markers` (quebec .. reykjavik, by port number),
// `CanvasObject`, `click`, `t2` .. `t6`. The own object carries an AudioSource. Buttons:
// "MapManager.ShowMap", "MapManager.HideMap".

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The legend t2 .. t6 of a language number 1..8; null otherwise.
const std::array<std::string_view, 5>* mapLegend(int32_t language);

class MapManager : public platform::Component {
 public:
    platform::Object* bigmap = nullptr;
    platform::Object* backbutton = nullptr;
    // By port number 1..15: quebec, ny, miami, belem, salvador, rio, buenos, capetown, dakar,
    // walvis, abidjan, barca, porto, liverpool, reykjavik.
    std::array<platform::Object*, 15> markers{};
    platform::Canvas* CanvasObject = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;
    std::array<platform::Text*, 5> t{};  // t2 .. t6
    int apasat = 0;  // "pressed": 1 while the map is open

    void Start() override;
    void ShowMap();
    void HideMap();

 private:
    platform::Object* shownMarker_ = nullptr;
    double foundScale_ = 1;  // the time scale the map opened over
    float volumeBefore_ = 1;  // the listener volume the map found
};

}  // namespace game
