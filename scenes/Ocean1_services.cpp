// The sea's rewarded videos: the reward button on the finish panel (the last trip's pay once
// more) and the watch-video buttons of the empty-tank and repair panels, all worked by one
// MonetizeGame with the HUD's fuel and hull gauges.

#include "business/services/MonetizeGame.h"
#include "platform/core/world.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"
#include "scenes/ocean.h"
#include "scenes/seaLayout.h"

namespace scenes {

using platform::Object;
using platform::World;

void buildOcean1Services(World& world, const Ocean& ocean) {
    auto& o = world.createObject("MonetizeGame");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::MonetizeGame>();
    c.adGameId = config().adGameId;
    c.TestMode = config().adTestMode;
    c.win = kit::clip("win", 1.5);
    c.fuelBar = ocean.fuelBar;
    c.damageBar = ocean.damageBar;

    // The panels' own watch-video buttons close their panel; the video and its reward are ours.
    if (ocean.fuelWatchAd) {
        ocean.fuelWatchAd->addHandler("MonetizeGame.FuelReward", [&c] { c.FuelReward(); });
        c.fuel = ocean.fuelWatchAd;
    }
    if (ocean.repairWatchAd) {
        ocean.repairWatchAd->addHandler("MonetizeGame.DamageReward", [&c] { c.DamageReward(); });
        c.damage = ocean.repairWatchAd;
    }

    if (Object* panel = world.findAny("finishpanel")) {
        // Beside "continue" at the foot of the finish panel's card.
        auto& b = kit::captionButton(*panel, "finishreward", {.size = 16, .word = game::Word::EarnAgain},
                                     {330, 494, 290, 68});
        b.addHandler("MonetizeGame.FinishReward", [&c] { c.FinishReward(); });
        c.finish = &b;
    }
}

}  // namespace scenes
