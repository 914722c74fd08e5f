#pragma once

// Sound out. Each frame the game's playing audio sources are mixed on the main thread into a ring
// of samples; the sound device takes them from the ring on its own thread and never sees the
// world. The mixing and the ring are plain code, tested without a device; only sound.cpp speaks
// SDL audio.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace platform::gfx {

struct MixFormat {
    int rate = 48000;
    int channels = 2;  // interleaved
};

// Adds the slice of every playing source with decoded samples that the last frame played (the
// `frames` output frames ending at the source's play position) into out (frames × channels
// floats), at the source's volume under the listener's, each clamped to 0..1; the sum is clamped
// to -1..1. Clips at another rate are resampled, mono and stereo meet either way. Muted,
// stopped, paused and switched-off sources, and clips without samples, add nothing. One-shots with
// samples play too.
void mixSources(const World& world, const MixFormat& fmt, size_t frames, float* out);

// Interleaved samples between the frame loop and the device, lock-protected. It holds at most its
// capacity: when the device falls behind, the oldest samples go, so the sound never lags far.
class SampleRing {
 public:
    explicit SampleRing(size_t capacity) : buf_(capacity) {}
    void reset(size_t capacity);  // empty, with a new capacity
    void push(const float* s, size_t n);
    // Fills n samples; what the ring lacks is silence. Returns how many came from the ring.
    size_t pull(float* s, size_t n);
    size_t size() const;

 private:
    mutable std::mutex m_;
    std::vector<float> buf_;
    size_t head_ = 0, count_ = 0;  // head: the oldest sample
};

// Turns frame lengths into sample counts without drift: the fractions carry to the next frame.
class FrameClock {
 public:
    explicit FrameClock(int rate) : rate_(rate) {}
    size_t framesFor(double seconds);

 private:
    int rate_;
    double carry_ = 0;
};

// The sound device. open() fails honestly (no device, no sound system): the game plays on, silent.
class SoundOut {
 public:
    static std::unique_ptr<SoundOut> open(std::string* why);
    ~SoundOut();
    SoundOut(const SoundOut&) = delete;
    SoundOut& operator=(const SoundOut&) = delete;
    // After each frame of realDt seconds: mixes what it played and queues it for the device.
    void feed(const World& world, double realDt);
    const MixFormat& format() const { return fmt_; }

 private:
    SoundOut();
    static void callback(void* self, unsigned char* stream, int len);
    MixFormat fmt_;
    unsigned device_ = 0;
    SampleRing ring_;
    FrameClock clock_{48000};
    std::vector<float> scratch_;
};

}  // namespace platform::gfx
