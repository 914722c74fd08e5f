// The cost of one World::frame for a scene of N components, each with an Update that reads the
// store and moves its boat, and a routine that keeps running (a timed wait, or every frame).
// items/s is components per second: how many such components a second of frames can carry.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;

enum class Pace { Timed, EveryFrame };

struct Tally {
    int started = 0;
    long ticks = 0;  // routine resumptions
};

class Drifter : public Component {
 public:
    Drifter(std::string key, Pace pace, double phase, Tally* tally)
        : key_(std::move(key)), pace_(pace), phase_(phase), tally_(tally) {}

    void Awake() override { registerRoutine("Drift", &Drifter::Drift); }
    void Start() override {
        ++tally_->started;
        startRoutine("Drift");
    }
    void Update() override {
        // Speed from the boat's fuel, as the sea scene reads its gauges each frame.
        float speed = 0.5f + 0.01f * float(world().store.getInt(key_));
        transform().translate(transform().forward() * (speed * float(world().time.deltaTime)));
    }

 private:
    Routine Drift() {
        // Timed routines start spread over a wait's length so each frame resumes its share.
        if (phase_ > 0) co_await wait(phase_);
        for (;;) {
            if (pace_ == Pace::Timed)
                co_await wait(0.1);
            else
                co_await nextFrame();
            transform().rotate({0, 3.0f, 0});
            ++tally_->ticks;
        }
    }

    std::string key_;
    Pace pace_;
    double phase_;
    Tally* tally_;
};

void BM_Frame(benchmark::State& state, Pace pace) {
    const int n = int(state.range(0));
    Tally tally;
    World world;
    for (int b = 1; b <= 14; ++b) world.store.setInt("fuel" + std::to_string(b), 40 + b);

    // Fleets of up to 100 boats under one parent, so transforms compose as in the game's scenes.
    world.scenes.add(0, "bench", [&](World& w) {
        Object* fleet = nullptr;
        for (int i = 0; i < n; ++i) {
            if (i % 100 == 0) fleet = &w.createObject("Fleet" + std::to_string(i / 100));
            Object& boat = fleet->addChild("Boat" + std::to_string(i));
            boat.transform.localPosition = {float(i % 100) * 3.0f, 0, float(i / 100) * 3.0f};
            double phase = pace == Pace::Timed ? (i % 6) * kFrame : 0.0;
            boat.add<Drifter>("fuel" + std::to_string(i % 14 + 1), pace, phase, &tally);
        }
    });
    world.scenes.loadScene(0);
    world.frame(kFrame);  // the switch: build, Awake, OnEnable
    world.frame(kFrame);  // Start, which starts each routine
    if (tally.started != n || world.routines.count() != size_t(n))
        return state.SkipWithError("the scene did not start every component and routine");

    const long ticksBefore = tally.ticks;
    for (auto _ : state) world.frame(kFrame);

    state.SetItemsProcessed(state.iterations() * n);
    state.counters["resumes/frame"] = double(tally.ticks - ticksBefore) / double(state.iterations());
}

BENCHMARK_CAPTURE(BM_Frame, wait_0_1s, Pace::Timed)
    ->ArgName("components")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, nextFrame, Pace::EveryFrame)
    ->ArgName("components")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
