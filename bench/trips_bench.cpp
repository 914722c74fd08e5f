// The trip rules' costs: one job board's fill (a goods draw and a contract row for each of the
// 15 ports), one tick of the trip loop with a trip running (the business clocks, the timer, the
// HUD refresh of an info window and the arrival test), and a frame of the whole sea scene with
// the boat under way on a trip, against the same scene with the boat at rest and no trip.

#include <benchmark/benchmark.h>

#include "common/keys.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "common/ports.h"
#include "platform/core/world.h"
#include "trips/CurseManager.h"
#include "trips/curseRules.h"

using namespace game;

namespace {

void BM_BoardFill(benchmark::State& state) {
    const int32_t mode = int32_t(state.range(0));
    platform::Random random(7);
    PayBase base;
    applyPayLadder(mode, mode == 3 ? 14 : 5, base);
    for (auto _ : state) {
        for (int32_t id = 1; id <= 15; ++id) {
            const int32_t type = drawGoodsType(mode, random);
            auto row = mode == 3 ? cruiseContract(id, type, base, random) : freightContract(mode, type, base, random);
            benchmark::DoNotOptimize(row);
        }
    }
    state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_BoardFill)->Arg(1)->Arg(3);

void BM_TripLoopTick(benchmark::State& state) {
    platform::World world;
    CurseManager* cm = nullptr;
    world.scenes.add(3, "Ocean1", [&](platform::World& w) {
        auto& boat = w.createObject("b1");
        boat.setTag("Player");
        auto& hud = w.createObject("Canvas");
        auto& o = w.createObject("CurseManager");
        cm = &o.add<CurseManager>();
        cm->CanvasObject = &hud.add<platform::Canvas>();
        for (const PortInfo& info : kPorts) {
            auto& r = cm->ports[size_t(info.portid - 1)];
            r.port = &w.createObject(std::string(info.portObject));
            r.load = &w.createObject(std::string(info.loadPoint));
            r.load->transform.setPosition(loadPointPosition(info));
        }
        for (auto field : {&CurseManager::timetext, &CurseManager::bonussuma, &CurseManager::damagetimes,
                           &CurseManager::consecutive, &CurseManager::xpnr, &CurseManager::coinnr,
                           &CurseManager::cashnr})
            cm->*field = &hud.addChild("line").add<platform::Text>();
    });
    keys::set(world.store, keys::language, 1);
    keys::set(world.store, keys::level, 3);
    world.scenes.loadScene("Ocean1");
    world.runFrames(2);
    keys::set(world.store, keys::cursa, port::Porto);
    keys::set(world.store, keys::timpcursa, 1 << 30);
    cm->panelafisat = 1;
    for (auto _ : state) cm->tick();
}
BENCHMARK(BM_TripLoopTick);

// The sea as a returning player launches it from Quebec: with a trip, the Reykjavik contract is
// taken at the first board and the boat sails at full throttle; without one, the boat starts in
// open water, idle.
void BM_SeaFrame(benchmark::State& state) {
    const bool trip = state.range(0) != 0;
    scenes::config().versionFileUrl = "";
    platform::World world;
    scenes::registerAll(world);
    for (auto [key, v] : {std::pair{"language", 1}, {"tutorial", 1}, {"gamemode", 1}, {"vaporr", 1}, {"vapor", 1},
                          {"level", 1}, {"policyy", 1}, {"fuel1", 100}, {"damage1", 100}, {"boat1", 1},
                          {"dock", trip ? port::Quebec : 0}})
        world.store.setInt(key, v);
    world.scenes.loadScene("Ocean1");
    world.run(1.5);
    if (trip) {
        auto* cm = world.findAny("CurseManager")->get<CurseManager>();
        cm->CursaReyk();
        if (auto* throttle = world.findAny("Canvas/throttle")) throttle->get<platform::Slider>()->setValue(1);
        world.run(5.0);
        if (keys::get(world.store, keys::cursa) != port::Reykjavik) state.SkipWithError("no trip under way");
    }
    for (auto _ : state) world.frame(1.0 / 60);
    scenes::resetConfig();
}
BENCHMARK(BM_SeaFrame)->ArgName("trip")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
