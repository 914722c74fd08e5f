#pragma once

// Background music of the hub, and the themes of three hub panels: while the businesses panel,
// the map or the boat selection is open the hub track is paused and the panel's theme repeats on
// a second source (every 42, 31 or 38 s of game time, at most 15 plays); a close resumes the track.
//
// Bound in the scene: the clips sunet..sunet4 (hub tracks), buybizmusic, mapmusic and playmusic
// (themes), and othersounds (an object with an AudioSource for the themes). The hub track plays on
// this object's own AudioSource. Buttons: ShowBiz/HideBiz, ShowMap/HideMap, SelectBoat/HideBoatSelect.
// ShowBiz reads the hub-wide "apasat" key: bind it before any handler on the same button that sets it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// Which hub track a draw r of 0..5 picks: 0 sunet, 1 sunet2, 2 sunet3, 3 sunet4
// (1 and 4 give sunet2, 3 and 5 sunet4); 0 outside 0..5.
int hubTrackFor(int r);

class backmusic : public platform::Component {
 public:
    platform::AudioSource* source = nullptr;                             // taken from this object at start
    std::shared_ptr<platform::AudioClip> sunet, sunet2, sunet3, sunet4;  // "sound": the hub tracks
    platform::Object* othersounds = nullptr;
    std::shared_ptr<platform::AudioClip> buybizmusic, mapmusic, playmusic;
    int repetari = 15;  // "repetitions": plays left of the current theme
    int apasat = 0;     // "pressed": 1 while a panel holds the music

    backmusic();
    void Start() override;

    void ShowBiz();
    void HideBiz();
    void ShowMap();
    void HideMap();
    void SelectBoat();
    void HideBoatSelect();

    // The repeating calls, started and cancelled by name.
    void PlayBizBackground();
    void PlayMapBackground();
    void BoatSelectBackground();

 private:
    void open(const char* call, double interval);
    void close();
    void playTheme(const char* call, const std::shared_ptr<platform::AudioClip>& theme);
    platform::AudioSource* themeSource() const;

    // The repeating call of the panel holding the music: any close cancels it, so no theme
    // goes on over the hub track when the panel was closed through another panel's button.
    std::string holder_;
};

}  // namespace game
