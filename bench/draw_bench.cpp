// Drawing cost of the title, the hub and the sea at 1280 by 720 off screen (the software renderer
// on a machine without a GPU), apart from the game logic: the world is not stepped while timing.
#include <benchmark/benchmark.h>

#include "platform/gfx/renderer.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"

namespace {

void drawScene(benchmark::State& state, const char* scene) {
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
    std::string why;
    auto presenter = platform::gfx::createHeadlessPresenter(&why);
    if (!presenter) {
        state.SkipWithError(("no GL here: " + why).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(presenter->draw(world, 1280, 720, &why));
    scenes::resetConfig();
}

void BM_DrawTitle(benchmark::State& s) { drawScene(s, "MainMenu"); }
void BM_DrawHub(benchmark::State& s) { drawScene(s, "MainMenu2"); }
void BM_DrawSea(benchmark::State& s) { drawScene(s, "Ocean1"); }
BENCHMARK(BM_DrawTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawHub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSea)->Unit(benchmark::kMillisecond);

}  // namespace
