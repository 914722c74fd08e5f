/*
 * Mixes the world's playing audio into float samples and hands them to an SDL device that runs on
 * its own thread. After a frame, feed() asks the clock how many output frames the elapsed time is
 * worth, mixes that many into a scratch buffer and pushes them into the ring. SDL's callback pulls
 * from the same ring, so the ring and its lock are the only meeting point of the two threads. The
 * device is opened paused and starts only once format, clock and ring match the rate it really
 * got.
 */
#include "platform/gfx/sound.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::gfx {

namespace {

// One clip sounding from a position, in seconds of the clip.
struct Voice {
    const AudioClip* clip;
    double end;  // the play position at the end of the slice
    float pitch;
    float gain;
    bool loop;
};

// NaN and both infinities become 0, so one bad volume silences its source instead of spoiling the
// sum.
float clip01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The clip's value on one output channel at a fractional sample index (linear between samples).
float sampleAt(const AudioClip& c, size_t count, double index, int channel, int outChannels, bool loop) {
    // A looping clip wraps in both directions: with 100 frames, -1 becomes 99 and 100 becomes 0.
    // The second modulo is needed because C++ remainders keep the sign. Without looping, both ends
    // are silence.
    auto frame = [&](long long i, int ch) -> float {
        if (loop)
            i = ((i % (long long)count) + (long long)count) % (long long)count;
        else if (i < 0 || i >= (long long)count)
            return 0.0f;
        return float(c.samples[size_t(i) * c.channels + ch]) * (1.0f / 32768);
    };
    // A mono clip goes to every output channel, a mono output gets the average of the clip's
    // channels, and otherwise output channels past the clip's last repeat that last one.
    auto value = [&](long long i) {
        if (c.channels == 1) return frame(i, 0);
        if (outChannels == 1) {
            float sum = 0;
            for (int ch = 0; ch < c.channels; ++ch) sum += frame(i, ch);
            return sum / float(c.channels);
        }
        return frame(i, std::min(channel, c.channels - 1));
    };
    // Floor, not a cast, keeps the weight in 0..1 below zero too: index -0.25 gives frame -1 at
    // weight 0.25 and frame 0 at 0.75.
    const double f = std::floor(index);
    const float k = float(index - f);
    const long long i = (long long)f;
    return value(i) * (1 - k) + value(i + 1) * k;
}

void addVoice(const Voice& v, const MixFormat& fmt, size_t frames, float* out) {
    const AudioClip& c = *v.clip;
    if (c.channels <= 0 || c.sampleRate <= 0 || v.gain <= 0) return;
    const size_t count = c.samples.size() / size_t(c.channels);
    if (count == 0) return;
    // Clip samples per output frame: the rates' ratio, faster or slower with the pitch.
    const double step = double(c.sampleRate) / fmt.rate * v.pitch;
    // Works back from the end of the slice. A 24000 Hz clip at pitch 1 into 48000 Hz steps 0.5;
    // with 800 frames ending at 1 s it starts at 24000 - 400 = 23600.
    const double start = v.end * c.sampleRate - step * double(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double index = start + step * double(i);
        for (int ch = 0; ch < fmt.channels; ++ch)
            out[i * fmt.channels + ch] += v.gain * sampleAt(c, count, index, ch, fmt.channels, v.loop);
    }
}

}  // namespace

void mixSources(const World& world, const MixFormat& fmt, size_t frames, float* out) {
    std::fill(out, out + frames * size_t(fmt.channels), 0.0f);
    if (fmt.rate <= 0 || fmt.channels <= 0) return;
    const float listener = clip01(world.audio.volume);
    world.forEachObject([&](Object& o) {
        for (auto& comp : o.components()) {
            auto* s = dynamic_cast<const AudioSource*>(comp.get());
            if (!s || s->mute || !s->isActiveAndEnabled()) continue;
            const float gain = clip01(s->volume) * listener;
            // A negative or non-finite pitch becomes 0, so the step never runs backwards or turns
            // NaN.
            const float pitch = std::isfinite(s->pitch) ? std::max(0.0f, s->pitch) : 0.0f;
            if (s->isPlaying() && s->clip && !s->clip->samples.empty())
                addVoice({s->clip.get(), s->time(), pitch, gain, s->loop}, fmt, frames, out);
            // One-shots sound whether or not the source's own clip is playing. They count down, so
            // a 2 s clip with 0.5 s remaining has its slice end at 1.5 s.
            for (const auto& shot : s->oneShots())
                if (shot.clip && !shot.clip->samples.empty())
                    addVoice({shot.clip.get(), shot.clip->length - shot.remaining, pitch, gain * clip01(shot.volumeScale), false},
                             fmt, frames, out);
        }
    });
    // Clamped once after all voices are in, so their order doesn't matter: 0.8 + 0.6 - 0.5 gives
    // 0.9, where clamping after each voice would give 0.5.
    for (size_t i = 0; i < frames * size_t(fmt.channels); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SampleRing::reset(size_t capacity) {
    std::lock_guard lock(m_);
    buf_.assign(capacity, 0.0f);
    head_ = count_ = 0;
}

void SampleRing::push(const float* s, size_t n) {
    std::lock_guard lock(m_);
    const size_t cap = buf_.size();
    if (cap == 0) return;
    if (n > cap) s += n - cap, n = cap;  // only the newest fit
    for (size_t i = 0; i < n; ++i) {
        // With capacity 4, head 3 and a full ring, head moves to 0 and the new sample lands in
        // slot 3, the one just freed.
        if (count_ == cap) {
            head_ = (head_ + 1) % cap;  // the oldest goes
            --count_;
        }
        buf_[(head_ + count_) % cap] = s[i];
        ++count_;
    }
}

size_t SampleRing::pull(float* s, size_t n) {
    std::lock_guard lock(m_);
    const size_t cap = buf_.size();
    const size_t got = std::min(n, count_);
    for (size_t i = 0; i < got; ++i) s[i] = buf_[(head_ + i) % cap];
    if (got) head_ = (head_ + got) % cap, count_ -= got;
    // The device plays whatever is in its buffer, so the part the ring couldn't fill must be
    // written too.
    std::fill(s + got, s + n, 0.0f);
    return got;
}

size_t SampleRing::size() const {
    std::lock_guard lock(m_);
    return count_;
}

// At 48000 Hz a frame of 0.0167 s is 801.6 samples: 801 are returned and 0.6 is carried, so the
// next such frame gives 802. Zero, negative and non-finite times return 0 and leave the carry
// alone.
size_t FrameClock::framesFor(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    const double exact = seconds * rate_ + carry_;
    const double whole = std::floor(exact);
    carry_ = exact - whole;
    return size_t(whole);
}

// A quarter second of sound in the ring at most: enough to ride out a slow frame.
SoundOut::SoundOut() : ring_(size_t(48000) / 4 * 2) {}

std::unique_ptr<SoundOut> SoundOut::open(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SoundOut> s(new SoundOut());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundOut::callback;
    want.userdata = s.get();
    // Only the frequency may differ from the request. SDL converts the rest, so the callback can
    // count on stereo floats.
    s->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (s->device_ == 0) {
        if (why) *why = std::string("no sound device: ") + SDL_GetError();
        return nullptr;  // the destructor closes the sound system again
    }
    s->fmt_ = {have.freq, 2};
    s->clock_ = FrameClock(have.freq);
    s->ring_.reset(size_t(have.freq) / 4 * 2);
    SDL_PauseAudioDevice(s->device_, 0);
    return s;
}

// Closing the device first ends the callbacks, which use the ring, before the members are
// destroyed.
SoundOut::~SoundOut() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOut::callback(void* self, unsigned char* stream, int len) {
    auto* s = static_cast<SoundOut*>(self);
    s->ring_.pull(reinterpret_cast<float*>(stream), size_t(len) / sizeof(float));
}

void SoundOut::feed(const World& world, double realDt) {
    const size_t frames = clock_.framesFor(realDt);
    if (frames == 0) return;
    scratch_.resize(frames * size_t(fmt_.channels));
    // The mixing runs outside the ring's lock; the device thread waits at most for the copy in
    // push().
    mixSources(world, fmt_, frames, scratch_.data());
    ring_.push(scratch_.data(), scratch_.size());
}

}  // namespace platform::gfx
