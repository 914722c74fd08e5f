// The sea scene's frame with the player's boat sailing at full throttle against the same scene
// with the boat at rest, split into the physics step (the simulation), the ship controllers
// (input, engines, rudders and the water's forces) and the rest of the frame's game logic.
//
//   BM_SeaFrame/rest   BM_SeaFrame/sailing   counters per frame, in microseconds:
//     frame_us    the whole frame
//     physics_us  the simulation step(s) of the frame, with the contact search
//     ships_us    the ship controllers
//     logic_us    everything else: components, routines, the end of the frame

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "platform/sim/ship.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace {

struct Sea {
    platform::World world;
    std::ostringstream out, err;
    app::Console console{world, out, err};
    platform::Object* boat = nullptr;

    Sea() {
        scenes::config().versionFileUrl = "";
        scenes::registerAll(world);
        for (auto [key, value] : {std::pair{"newgame", 1}, {"language", 1}, {"policyy", 1}, {"tutorial", 1},
                                  {"vaporr", 4}, {"fuel4", 100}, {"damage4", 100}, {"dock", 0}})
            world.store.setInt(key, value);
        world.scenes.loadScene("Ocean1");
        run(120);
        boat = world.findWithTag("Player");
    }
    ~Sea() { scenes::resetConfig(); }
    void run(int frames) { console.execute("frames " + std::to_string(frames)); }
};

void BM_SeaFrame(benchmark::State& state, bool sailing) {
    Sea sea;
    auto* sc = sea.boat ? sea.boat->get<platform::ShipController>() : nullptr;
    if (!sc) return state.SkipWithError("no boat at sea");
    if (sailing) {
        sea.world.input.setAxis("Vertical", 1);
        sea.run(600);  // up to speed
    }
    constexpr int kBatch = 60;
    double physics = 0, ships = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        // Keep to the open sea: back to the south once far enough north, speed kept.
        if (sea.boat->transform.position().z > 1500)
            sc->body()->teleport({0, 1.12f, -1500}, sea.boat->transform.rotation(), true);
        const double p0 = sea.world.physics.simulationSeconds(), s0 = sea.world.physics.controllerSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        sea.run(kBatch);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        physics += sea.world.physics.simulationSeconds() - p0;
        ships += sea.world.physics.controllerSeconds() - s0;
        frames += kBatch;
    }
    const double us = 1e6 / double(frames);
    state.counters["frame_us"] = total * us;
    state.counters["physics_us"] = physics * us;
    state.counters["ships_us"] = ships * us;
    state.counters["logic_us"] = (total - physics - ships) * us;
    state.counters["speed"] = sc->forwardSpeed();
}
BENCHMARK_CAPTURE(BM_SeaFrame, rest, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeaFrame, sailing, true)->Unit(benchmark::kMillisecond);

}  // namespace
