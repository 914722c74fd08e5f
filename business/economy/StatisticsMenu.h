#pragma once

// The hub's statistics panel: the player's totals read from the store each time the panel opens.
// It holds the hub's shared "apasat" key while open, and clears it whenever the hub loads, so a
// key left at 1 by an earlier visit never blocks the hub's panels.
//
// Bound in the scene: statspanel; the captions stats, play, traveled, jobsdone, ownedships,
// hcaptains, earningsfrom, totalearnings, ownedbiz, piratesattack, quests, viewscore, submit,
// achievs; the values distance, cash, coins, xp, ptime, jobsd, owneds, hiredc, earningship,
// totale, ownedb, piratesa, questsc; the clip click. The click plays on this object's AudioSource.
// Buttons: ShowPanel, HidePanel. The panel's view score, submit score and achievements buttons
// belong to the game services.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// A play time of t seconds as whole hours, minutes and seconds: 3725.9 -> "1h:2m:5s".
std::string playTimeText(double t);

// The statistics screen's amounts: plain digits below 1,000, grouped "{0:0,0}" from 1,000 on.
std::string statisticsAmount(int64_t v);

class StatisticsMenu : public platform::Component {
 public:
    platform::Object* statspanel = nullptr;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::shared_ptr<platform::AudioClip> click;

    platform::Text *stats = nullptr, *play = nullptr, *traveled = nullptr, *jobsdone = nullptr,
                   *ownedships = nullptr, *hcaptains = nullptr, *earningsfrom = nullptr, *totalearnings = nullptr,
                   *ownedbiz = nullptr, *piratesattack = nullptr, *quests = nullptr, *viewscore = nullptr,
                   *submit = nullptr, *achievs = nullptr;
    platform::Text *distance = nullptr, *cash = nullptr, *coins = nullptr, *xp = nullptr, *ptime = nullptr,
                   *jobsd = nullptr, *owneds = nullptr, *hiredc = nullptr, *earningship = nullptr,
                   *totale = nullptr, *ownedb = nullptr, *piratesa = nullptr, *questsc = nullptr;

    int afisat = 0;  // "shown": 1 while the panel is open

    void Start() override;
    void ShowPanel();
    void HidePanel();

 private:
    void fill();
};

}  // namespace game
