#pragma once

// The online menu: the service's achievements and leaderboards screens and three of the maker's
// pages, with an indicator shown while the device is online. Opening it freezes the game (time
// scale 1e-6). As it starts online after the tutorial it signs the player in and reports the
// eight scores, on the run's one game-services session.
//
// Bound in the scene: ach (the online indicator), menu (the panel), the clip click (on this
// object's AudioSource) and the three links.
// Buttons: ShowMenu, HideMenu, ShowAchievements, ShowLeaderboard, AddScoreToLeaderboard, OpenFB,
// OpenGames, OpenYT.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/net/services.h"

namespace game {

class ShowAchievs : public platform::Component {
 public:
    platform::Object* ach = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    platform::Object* menu = nullptr;
    int32_t activated = 0;  // 1 while this component has ach shown
    int32_t apasat = 0;     // "pressed": link debounce, 1 for about 2 real seconds after a press
    int64_t timpjucat = 0;  // "time played": milliseconds of the latest score report
    std::string socialPage, developerPage, videoChannel;

    ShowAchievs();
    void Start() override;
    void OnDestroy() override { life_.end(); }

    void ShowMenu();
    void HideMenu();
    void ShowAchievements();
    void ShowLeaderboard();
    void AddScoreToLeaderboard();
    void OpenFB();
    void OpenGames();
    void OpenYT();

 private:
    void AuthenticateUser();
    void playClick();
    void openLink(const std::string& link);
    platform::Routine CheckAch();
    platform::Routine ResetApasare();

    bool signInPending_ = false;
    platform::LifeToken life_;
};

}  // namespace game
