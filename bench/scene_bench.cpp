// Frames of the game's own scenes, built by their scene builders and run through the console's
// frame path, and how long the save's commit holds a frame over a long session in the hub.
//
//   BM_SceneFrame/<scene>   the frame logic of a settled scene (in-memory save): "frame" is the
//                           time of one frame, "allocs" the allocations it makes; "sea" has the
//                           player's boat out at sea, as a player sees it
//   BM_SceneChange/<scene>  after a second on the hub, the frames from its request to open a
//                           scene until that scene has run two seconds: "max_ms" the longest of them, "over20ms" how
//                           many took longer than 20 ms (the loading screen's rudder stops).
//                           Registered first and run once: it is the process's first sea, as a
//                           player's first launch is (what a run builds once is built in it)
//   BM_HubSession/<frames>  frames of the hub on a save file: the time of every frame that wrote
//                           the save (p50, p99, max, and how many went over 2 ms), of every frame
//                           whatever it did, and how often the log was folded into the file.
//                           "/writes" adds one changed key a frame, as the sea's gauges do, so the
//                           log fills about a page a frame. A frame in which the system took the
//                           processor away (an involuntary switch: a busy machine, not the game)
//                           is counted under "preempted" and left out of the commit figures;
//                           the frame figures keep it.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Console.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace fs = std::filesystem;

namespace {
std::atomic<long> allocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form goes through malloc and free, so whichever form allocates, any form frees.
namespace {
void* counted(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* countedOrThrow(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// The game opened on one of its scenes as a returning player sees it (language chosen, terms
// accepted), settled for two seconds.
struct Game {
    platform::World world;
    std::ostringstream out, err;
    app::Console console{world, out, err};

    explicit Game(const char* scene, const std::string& save = {}) {
        scenes::config().versionFileUrl = "";  // no update check against a server that is not there
        if (!save.empty()) attached = world.store.attachFile(save).ok;
        scenes::registerAll(world);
        world.store.setInt("newgame", 1);
        world.store.setInt("language", 1);
        world.store.setInt("policyy", 1);
        // A boat of the player's, fuelled and sound, that the sea puts out of the harbour.
        for (auto [key, value] : {std::pair{"tutorial", 1}, {"vaporr", 4}, {"fuel4", 100}, {"damage4", 100}, {"dock", 0}})
            world.store.setInt(key, value);
        world.scenes.loadScene(scene);
        frames("120");
    }
    ~Game() { scenes::resetConfig(); }
    bool frames(const std::string& n) {
        out.str("");
        return console.execute("frames " + n) == app::Console::Result::Ok;
    }
    bool attached = true;
};

void BM_SceneChange(benchmark::State& state, const char* scene) {
    double longest = 0, over = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game("MainMenu2");
        // A second on the hub before play is pressed, as a player's shortest stay there: what the
        // hub starts ahead of the sea runs meanwhile, as it would for them.
        for (int i = 0; i < 60; ++i) {
            game.world.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        state.ResumeTiming();
        game.world.scenes.loadSceneAsync(scene);
        double settled = -1;
        for (int i = 0; i < 2000 && (settled < 0 || game.world.time.realtimeSinceStartup - settled < 2); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            game.world.frame(1.0 / 60);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest = std::max(longest, ms);
            over += ms > 20 ? 1 : 0;
            ++frames;
            if (settled < 0 && game.world.scenes.activeName() == scene) settled = game.world.time.realtimeSinceStartup;
        }
        if (settled < 0) return state.SkipWithError("the scene did not open");
    }
    state.counters["max_ms"] = longest;
    state.counters["over20ms"] = over / double(state.iterations());
    state.counters["frames"] = frames / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_SceneChange, sea, "Ocean1")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state, const char* scene) {
    Game game(scene);
    if (game.world.scenes.activeName() != scene) return state.SkipWithError("the scene did not open");
    constexpr int kBatch = 100;
    const std::string batch = std::to_string(kBatch);
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        if (!game.frames(batch)) return state.SkipWithError(game.err.str().c_str());
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["frame"] =
        benchmark::Counter(double(kBatch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The console's own answer to "frames" is a few of these per batch; the rest are the frames'.
    state.counters["allocs"] = double(allocated) / double(state.iterations() * kBatch);
}
BENCHMARK_CAPTURE(BM_SceneFrame, title, "MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, hub, "MainMenu2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, sea, "Ocean1")->Unit(benchmark::kMicrosecond);


struct Distribution {
    std::vector<double> ms;
    double at(double q) const { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; }
    void report(benchmark::State& state, const std::string& name) {
        std::sort(ms.begin(), ms.end());
        state.counters[name + "_n"] = double(ms.size());
        state.counters[name + "_p50_ms"] = at(0.5);
        state.counters[name + "_p99_ms"] = at(0.99);
        state.counters[name + "_max_ms"] = ms.empty() ? 0 : ms.back();
        state.counters[name + "_over2ms"] = double(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2.0));
    }
};

long involuntarySwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
}

void BM_HubSession(benchmark::State& state, bool writes) {
    const long n = long(state.range(0));
    std::string tmpl = (fs::temp_directory_path() / "tidemoor-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return state.SkipWithError("cannot create a temp folder");
    const fs::path dir = tmpl;
    for (auto _ : state) {
        Distribution committing, all;
        uint64_t folds = 0, deferred = 0, preempted = 0;
        {
            Game game("MainMenu2", (dir / "save.db").string());
            if (!game.attached) return state.SkipWithError("cannot open the save");
            platform::Store& store = game.world.store;
            all.ms.reserve(size_t(n));
            long switches = involuntarySwitches();
            for (long i = 0; i < n; ++i) {
                if (writes) store.setInt("benchtick", int32_t(i));
                const uint64_t before = store.commits();
                auto t0 = std::chrono::steady_clock::now();
                game.frames("1");
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                const long now = involuntarySwitches();
                all.ms.push_back(ms);
                if (store.commits() == before) {
                } else if (now != switches) {
                    ++preempted;
                } else {
                    committing.ms.push_back(ms);
                }
                switches = now;
            }
            folds = store.checkpoints();
            deferred = store.deferredCommits();
        }
        committing.report(state, "commit");
        all.report(state, "frame");
        state.counters["folds"] = double(folds);
        state.counters["deferred"] = double(deferred);
        state.counters["preempted"] = double(preempted);
        std::error_code ec;
        fs::remove_all(dir / "save.db", ec);
        fs::remove_all(dir / "save.db-wal", ec);
        fs::remove_all(dir / "save.db-shm", ec);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK_CAPTURE(BM_HubSession, hub, false)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_HubSession, writes, true)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
