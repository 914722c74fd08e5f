// Drawing cost of the title, the hub and the sea off screen (the software renderer on a machine
// without a GPU), apart from the game logic: the world is not stepped while timing. Each scene is
// drawn at the three screen settings a player can pick, at the quality level that goes with each.
//
//   BM_Draw<Scene>/<width>/<height>/<quality>
//     time (real)   wall time of one frame, drawn and finished (the GL work included)
//     main_ms       CPU time of the main thread a frame (our code and the driver's calls on it)
//     process_ms    CPU time of the whole process a frame (the renderer's worker threads too)
//     heap_MB       heap in use once the scene has been drawn a few times
// A few frames are drawn before timing, so the first frame's uploads and caches are not counted.
// With TIDEMOOR_DRAW_CAPTURES=DIR each scene's last frame is written there as a PNG, to compare
// the look of two builds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/renderer.h"
#include "platform/media/png.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void drawScene(benchmark::State& state, const char* scene) {
    const int width = int(state.range(0)), height = int(state.range(1)), quality = int(state.range(2));
    scenes::config().versionFileUrl = "";
    scenes::config().musicServer = "";
    platform::World world;
    scenes::registerAll(world);
    world.store.setInt("language", 1);
    world.store.setInt("tutorial", 1);
    world.store.setInt("vaporr", 3);
    world.store.setInt("fuel3", 100);
    world.store.setInt("damage3", 100);
    world.scenes.loadScene(scene);
    world.runFrames(3);
    world.quality.setQualityLevel(quality, true);
    world.weather.setTime(10, 30);  // the sea by day, its land in sight
    std::string why;
    auto presenter = platform::gfx::createHeadlessPresenter(&why);
    if (!presenter) {
        state.SkipWithError(("no GL here: " + why).c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) presenter->draw(world, width, height, &why);
    const struct mallinfo2 heap = mallinfo2();
    const double main0 = seconds(CLOCK_THREAD_CPUTIME_ID), all0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) benchmark::DoNotOptimize(presenter->draw(world, width, height, &why));
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["main_ms"] = (seconds(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / frames;
    state.counters["process_ms"] = (seconds(CLOCK_PROCESS_CPUTIME_ID) - all0) * 1e3 / frames;
    state.counters["heap_MB"] = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    if (const char* dir = std::getenv("TIDEMOOR_DRAW_CAPTURES")) {
        platform::RgbImage img;
        if (presenter->readFrame(img, &why))
            platform::writePngFile(dir, std::string(scene) + "-" + std::to_string(width) + "q" + std::to_string(quality) + ".png", img, &why);
    }
    presenter.reset();
    scenes::resetConfig();
}

void settings(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720, 2})->Args({960, 540, 1})->Args({800, 480, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_DrawTitle(benchmark::State& s) { drawScene(s, "MainMenu"); }
void BM_DrawHub(benchmark::State& s) { drawScene(s, "MainMenu2"); }
void BM_DrawSea(benchmark::State& s) { drawScene(s, "Ocean1"); }
BENCHMARK(BM_DrawTitle)->Apply(settings);
BENCHMARK(BM_DrawHub)->Apply(settings);
BENCHMARK(BM_DrawSea)->Apply(settings);

}  // namespace
