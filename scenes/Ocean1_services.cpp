// The sea's rewarded videos: the reward buttons on the finish panel (the last trip's pay once
// more) and, where the sea has them, on the empty-tank, repair and boost panels, all worked by
// one MonetizeGame with the HUD's fuel and hull gauges.

#include <string>

#include "business/MonetizeGame.h"
#include "frontend/DamageSlide.h"
#include "frontend/FuelSlide.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

template <class T>
T* findComponent(World& world) {
    T* found = nullptr;
    world.forEachObject([&](Object& o) {
        if (!found) found = o.get<T>();
    });
    return found;
}

}  // namespace

void buildOcean1Services(World& world) {
    auto& o = world.createObject("MonetizeGame");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::MonetizeGame>();
    c.adGameId = config().adGameId;
    c.TestMode = config().adTestMode;
    c.win = kit::clip("win", 1.5);
    c.fuelBar = findComponent<game::FuelSlide>(world);
    c.damageBar = findComponent<game::DamageSlide>(world);

    struct Reward {
        const char* panel;
        const char* name;
        const char* caption;
        platform::Button* game::MonetizeGame::*field;
        void (game::MonetizeGame::*handler)();
        const char* binding;
    };
    for (const Reward& r : {Reward{"finishpanel", "finishreward", "video: earn it again", &game::MonetizeGame::finish,
                                   &game::MonetizeGame::FinishReward, "MonetizeGame.FinishReward"}}) {
        Object* panel = world.findAny(r.panel);
        if (!panel) continue;
        auto& b = kit::labelButton(*panel, r.name, r.caption);
        b.addHandler(r.binding, [&c, h = r.handler] { (c.*h)(); });
        c.*r.field = &b;
    }
}

}  // namespace scenes
