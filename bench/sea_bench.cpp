// The sea frame with the sea around the boat running (ports, banner, arrow, maps, cameras, clock
// and weather, pause menu, scenery, gulls, ambience, dolphins, background boats on their
// navigation mesh, the radio), against the same scene with those parts switched off: the figure
// of the sailing core alone. The boat sails at full throttle away from its port in both.
//
//   BM_SeaFrame/around   everything
//   BM_SeaFrame/core     the sea around the boat switched off
// "frame" is the time of one frame (60 a second of game time).

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "common/ports.h"
#include "platform/sim/navigation.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace {

// Root objects of the sea around the boat (the ports' own parts are named after the ports).
bool aroundTheBoat(const platform::Object& o) {
    static const char* kRoots[] = {"PlayRadio", "Ambience", "Seagulls", "windfarm", "oilrig", "floatingwreck",
                                   "WelcomeCountry", "Helper", "MapManager", "minimap", "LastTime", "Weather",
                                   "PauseButton", "ChangeCamera", "ChangerCamera", "waypoints"};
    for (const char* r : kRoots)
        if (o.name() == r) return true;
    const std::string& n = o.name();
    return n.rfind("AutoBoats", 0) == 0 || n.find("dolphins") != std::string::npos || n.find("buoy") != std::string::npos;
}

void BM_SeaFrame(benchmark::State& state, bool around) {
    platform::World world;
    std::ostringstream out, err;
    app::Console console{world, out, err};
    scenes::config().versionFileUrl = "";
    scenes::config().musicServer = "http://127.0.0.1:9/";  // nothing listens: every song fails at once
    scenes::registerAll(world);
    for (auto [k, v] : {std::pair{"newgame", 1}, {"language", 1}, {"policyy", 1}, {"tutorial", 1}, {"vaporr", 3},
                        {"dock", 4}})
        world.store.setInt(k, v);
    world.scenes.loadScene("Ocean1");
    console.execute("frames 30");
    // The port's job board opens on arrival and freezes play: close it (only one side's is shown).
    console.execute("press CurseManager.HideCargoStanga");
    console.execute("press CurseManager.HideCargoDreapta");
    // Out of the board's reach, so it does not open again, in sight of the port.
    if (const game::PortInfo* p = game::portInfo(4)) {
        platform::Object* boat = world.findWithTag("Player");
        const platform::Vec3 at = game::loadPointPosition(*p) + game::dockForward(*p) * 150;
        if (auto* body = boat ? boat->get<platform::Rigidbody>() : nullptr)
            body->teleport({at.x, boat->transform.position().y, at.z}, boat->transform.rotation(), false);
    }
    if (!around) {
        std::vector<platform::Object*> off;
        for (auto& r : world.roots())
            if (aroundTheBoat(*r)) off.push_back(r.get());
        for (auto* o : off) o->setActive(false);
        for (auto* b : world.findAllWithTag("boats"))
            if (auto* a = b->get<platform::NavMeshAgent>()) a->setEnabled(false);
    }
    world.input.setAxis("Vertical", 1);
    console.execute("frames 120");
    constexpr int kBatch = 100;
    for (auto _ : state) console.execute("frames " + std::to_string(kBatch));
    state.counters["frame"] =
        benchmark::Counter(double(kBatch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["timescale"] = world.time.timeScale;  // 1: the sea was running, not frozen by a menu
    state.counters["scaled_s"] = world.time.timeSinceLevelLoad;
    scenes::resetConfig();
}

}  // namespace

BENCHMARK_CAPTURE(BM_SeaFrame, around, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeaFrame, core, false)->Unit(benchmark::kMicrosecond);
