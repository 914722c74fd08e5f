#pragma once

// The hub header: cash, coins, level and the experience bar and text, refreshed every 2 s of game
// time, plus the business-tutorial hint. It also runs the reward clock "rewardtime" while the hub
// is shown.
//
// Bound in the scene: the labels cashtext, coinstext, leveltext, xptext and biztut, the hint
// object bizt, and levelBar. Any of them may be missing; what needs it is skipped.

#include <cstdint>
#include <string>

#include "common/format.h"  // hubAmount
#include "frontend/LevelSlider.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// Experience a level needs: level x 300 (level 0 needs 0).
int64_t experienceNeed(int32_t level);
// "xp/need", e.g. "250/300", "1,250/1,500"; the need always grouped, so level 0 gives "0/00".
std::string experienceText(int32_t xp, int32_t level);

class UpdateValues : public platform::Component {
 public:
    platform::Text* cashtext = nullptr;
    platform::Text* coinstext = nullptr;
    platform::Text* leveltext = nullptr;
    platform::Text* xptext = nullptr;
    LevelSlider* levelBar = nullptr;
    platform::Object* bizt = nullptr;  // business-tutorial hint; only ever activated here
    platform::Text* biztut = nullptr;  // the hint's text
    std::string scor;                  // "score": the last amount shown grouped (scratch)
    std::string minimumxp;             // the grouped experience need of the level (scratch)

    UpdateValues();
    void Start() override;

    // Every 2 s of game time: reward clock, bar, texts; then a fresh copy of itself.
    platform::Routine UpdateVal();

 private:
    void SetBar();
    void ShowValues();
    std::string amountText(int32_t v);
};

}  // namespace game
