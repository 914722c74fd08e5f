// Sound out: what the frame played, mixed at each source's volume under the listener's, summed and
// clamped; silent where nothing with samples plays; and the ring that carries it to the device.
#include "platform/gfx/sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/gameRig.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::gfx::MixFormat;
using platform::gfx::mixSources;

// A clip's 16-bit sample for a value of the full scale -1..1 (the values below are exact in it).
int16_t sample(float v) { return int16_t(std::lround(v * 32768)); }

// A clip of constant value per channel, a second long.
std::shared_ptr<AudioClip> steady(std::vector<float> perChannel, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->channels = int(perChannel.size());
    c->sampleRate = rate;
    c->length = 1.0;
    for (int i = 0; i < rate; ++i)
        for (float v : perChannel) c->samples.push_back(sample(v));
    return c;
}

// A clip rising by 1/8192 each sample: its value tells where in the clip a sample came from.
constexpr float kRampStep = 1.0f / 8192;
std::shared_ptr<AudioClip> ramp(int rate) {
    auto c = std::make_shared<AudioClip>();
    c->channels = 1;
    c->sampleRate = rate;
    c->length = 1.0;
    for (int i = 0; i < rate; ++i) c->samples.push_back(sample(float(i) * kRampStep));
    return c;
}

struct Mix : testrig::Rig {
    AudioSource& source(std::shared_ptr<AudioClip> clip, float volume) {
        auto& s = world.createObject("src" + std::to_string(n++)).add<AudioSource>();
        s.clip = std::move(clip);
        s.volume = volume;
        s.loop = true;
        return s;
    }
    std::vector<float> mix(size_t frames, MixFormat fmt = {1000, 2}) {
        std::vector<float> out(frames * fmt.channels, 99.0f);  // overwritten, not added to
        mixSources(world, fmt, frames, out.data());
        return out;
    }
    int n = 0;
};

TEST(Mixer, EachSourcePlaysAtItsVolumeUnderTheListenersAndTheSumIsClamped) {
    struct Case {
        float a, b, listener, expected;
    };
    const Case cases[] = {
        {0.5f, 0, 1, 0.25f},     // one source at half volume of a 0.5 tone
        {0.5f, 0, 0.5f, 0.125f}, // under a half listener
        {1, 1, 1, 1.0f},         // 0.5 + 0.5
        {1, 1, 0.25f, 0.25f},
        {2, 0, 1, 0.5f},         // a volume above 1 counts as 1
        {1, 0, 3, 0.5f},         // so does the listener's
        {1, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        Mix m;
        m.world.audio.volume = c.listener;
        m.source(steady({0.5f, 0.5f}), c.a).play();
        if (c.b > 0) m.source(steady({0.5f, 0.5f}), c.b).play();
        m.world.frame(0.02);
        for (float v : m.mix(10)) EXPECT_NEAR(v, c.expected, 1e-5) << c.a << " " << c.b << " " << c.listener;
    }
    // Loud sources together stay inside the full scale.
    Mix m;
    m.source(steady({0.75f, -0.75f}), 1).play();
    m.source(steady({0.75f, -0.75f}), 1).play();
    m.world.frame(0.02);
    auto out = m.mix(10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(Mixer, SilentClipsStoppedPausedMutedAndSwitchedOffSourcesAddNothing) {
    Mix m;
    auto sceneClip = testrig::clip("horn", 2.0);  // a scene's clip: no decoded samples
    m.source(sceneClip, 1).play();
    m.source(sceneClip, 1).playOneShot(sceneClip);
    auto& stopped = m.source(steady({0.5f, 0.5f}), 1);
    stopped.play();
    stopped.stop();
    auto& paused = m.source(steady({0.5f, 0.5f}), 1);
    paused.play();
    paused.pause();
    auto& muted = m.source(steady({0.5f, 0.5f}), 1);
    muted.mute = true;
    muted.play();
    auto& off = m.source(steady({0.5f, 0.5f}), 1);
    off.play();
    off.object().setActive(false);
    m.source(steady({0.5f, 0.5f}), 1);  // never played
    m.world.frame(0.02);
    for (float v : m.mix(20)) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, TheSliceIsWhatTheFramePlayedResampledToTheDevice) {
    // A clip at 8000 a second mixed to 16000: twice the frames, each half a clip sample on.
    Mix m;
    auto& s = m.source(ramp(8000), 1);
    s.loop = false;
    s.play();
    m.world.frame(0.1);  // the source is now 0.1 s in
    ASSERT_NEAR(s.time(), 0.1, 1e-9);
    const size_t frames = 1600;  // 0.1 s at 16000
    auto out = m.mix(frames, {16000, 1});
    EXPECT_NEAR(out.front(), 0.0f, 1e-4);                         // from the start of the clip
    EXPECT_NEAR(out[1], 0.5f * kRampStep, 1e-6);                   // half way between two samples
    EXPECT_NEAR(out.back(), (800 - 0.5f) * kRampStep, 1e-4);        // up to where the source now is
    // Stereo clip into a mono device: its channels averaged; mono into stereo: on both sides.
    Mix st;
    st.source(steady({0.375f, 0.125f}), 1).play();
    st.world.frame(0.02);
    for (float v : st.mix(5, {1000, 1})) EXPECT_NEAR(v, 0.25f, 1e-6);
    auto both = st.mix(5, {1000, 2});
    EXPECT_NEAR(both[0], 0.375f, 1e-6);
    EXPECT_NEAR(both[1], 0.125f, 1e-6);
    Mix mono;
    mono.source(steady({0.625f}), 1).play();
    mono.world.frame(0.02);
    auto sides = mono.mix(5, {1000, 2});
    EXPECT_NEAR(sides[0], 0.625f, 1e-6);
    EXPECT_NEAR(sides[1], 0.625f, 1e-6);
}

TEST(SampleRing, CarriesSamplesInOrderDropsTheOldestWhenFullAndPadsWithSilence) {
    platform::gfx::SampleRing ring(6);
    const float a[] = {1, 2, 3, 4};
    ring.push(a, 4);
    float out[3];
    EXPECT_EQ(ring.pull(out, 3), 3u);
    EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{1, 2, 3}));
    const float b[] = {5, 6, 7, 8, 9, 10};  // 4 left + 6 pushed: the two oldest go
    ring.push(b, 6);
    EXPECT_EQ(ring.size(), 6u);
    float all[8];
    EXPECT_EQ(ring.pull(all, 8), 6u);
    EXPECT_EQ(std::vector<float>(all, all + 8), (std::vector<float>{5, 6, 7, 8, 9, 10, 0, 0}));

    // Frame lengths to sample counts: what a second of frames makes is a second of sound.
    platform::gfx::FrameClock clock(44100);
    size_t total = 0;
    for (int i = 0; i < 60; ++i) total += clock.framesFor(1.0 / 60);
    EXPECT_EQ(total, 44100u);
    EXPECT_EQ(clock.framesFor(-1), 0u);
    EXPECT_EQ(clock.framesFor(std::nan("")), 0u);
}

}  // namespace
