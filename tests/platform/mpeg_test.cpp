#include "platform/media/mpeg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "allocations.h"
#include "platform/net/http.h"
#include "support/LoopbackHttpServer.h"
#include "support/mpegFixture.h"

using platform::AudioClip;
using testsupport::LoopbackHttpServer;

namespace {

// The most held above what is held now, from now on.
struct PeakMemory {
    long long base = testalloc::startPeak();
    long long above() const { return testalloc::peakAbove(base); }
};

LoopbackHttpServer::Response mpeg(std::string body, std::string type = "audio/mpeg", int status = 200) {
    LoopbackHttpServer::Response r;
    r.status = status;
    r.body = std::move(body);
    r.headers = {{"Content-Type", std::move(type)}};
    return r;
}

// Polls once per "frame" until the request is handed over, within a bound.
bool settle(platform::Http& http, const platform::HttpRequest& req) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!req.isDone() && std::chrono::steady_clock::now() < end) {
        http.poll();
        std::this_thread::yield();
    }
    return req.isDone();
}

}  // namespace

TEST(Mpeg, DecodesFramesToTheirLength) {
    AudioClip clip;
    std::string why;
    ASSERT_TRUE(platform::decodeMpeg(testrig::silentMpeg(40), clip, why)) << why;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_NEAR(clip.length, testrig::mpegSeconds(40), testrig::mpegSeconds(2));
    EXPECT_FALSE(clip.samples.empty());
}

TEST(Mpeg, RefusesWhatIsNotMpegAudio) {
    for (std::string bytes : {std::string(), std::string("<html>not found</html>"), std::string(5000, 'x')}) {
        AudioClip clip;
        std::string why;
        EXPECT_FALSE(platform::decodeMpeg(bytes, clip, why)) << bytes.size();
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(clip.samples.empty());
    }
    AudioClip clip;
    std::string why;
    EXPECT_FALSE(platform::decodeMpeg(testrig::silentMpeg(80), clip, why, 1.0));  // over the length cap
}

TEST(Mpeg, ContentTypes) {
    EXPECT_TRUE(platform::isMpegContentType("audio/mpeg"));
    EXPECT_TRUE(platform::isMpegContentType("Audio/MPEG; charset=binary"));
    EXPECT_TRUE(platform::isMpegContentType("audio/mp3"));
    EXPECT_FALSE(platform::isMpegContentType("text/html"));
    EXPECT_FALSE(platform::isMpegContentType(""));
    EXPECT_FALSE(platform::isMpegContentType("audio/mpegx"));
}

TEST(Mpeg, AudioOverHttpNeedsSuccessTypeAndACleanDecode) {
    LoopbackHttpServer server;
    platform::Http http;
    server.respond("/muzica/7.mp3", mpeg(testrig::silentMpeg(40)));
    server.respond("/html.mp3", mpeg(testrig::silentMpeg(40), "text/html"));
    server.respond("/junk.mp3", mpeg(std::string(3000, 'j')));
    server.respond("/gone.mp3", mpeg(testrig::silentMpeg(4), "audio/mpeg", 500));
    server.hang("/slow.mp3");

    auto good = http.getAudio(server.url("/muzica/7.mp3"));
    ASSERT_TRUE(settle(http, *good));
    ASSERT_TRUE(good->ok()) << good->error();
    ASSERT_TRUE(good->audioClip());
    EXPECT_EQ(good->audioClip()->name, "7.mp3");
    EXPECT_NEAR(good->audioClip()->length, testrig::mpegSeconds(40), testrig::mpegSeconds(2));

    struct Case {
        const char* path;
        const char* error;
    };
    platform::HttpOptions quick;
    quick.timeoutSeconds = 0.3;
    for (Case c : {Case{"/html.mp3", "not MPEG audio (text/html)"}, Case{"/junk.mp3", "not MPEG audio"},
                   Case{"/gone.mp3", "HTTP 500"}, Case{"/slow.mp3", "timed out"}}) {
        auto r = http.getAudio(server.url(c.path), quick);
        ASSERT_TRUE(settle(http, *r)) << c.path;
        EXPECT_FALSE(r->ok()) << c.path;
        EXPECT_EQ(r->error(), c.error) << c.path;
        EXPECT_FALSE(r->audioClip()) << c.path;
    }
}

// The radio's songs: one over the length cap is refused from its frame headers, before a sample
// is made, and one under it holds exactly its own 16-bit samples; neither costs more while it
// is fetched and decoded than a few times what the download and the song itself hold.
TEST(Mpeg, ASongCostsNoMoreThanItsOwnSamples) {
    struct Case {
        const char* name;
        double seconds;
        const char* error;  // "" for a song that plays
    };
    for (Case c : {Case{"over the cap", 1300, "MPEG audio too long"}, Case{"a long song", 300, ""}}) {
        SCOPED_TRACE(c.name);
        const int frames = int(c.seconds * 44100 / testrig::kMpegFrameSamples);
        LoopbackHttpServer server;
        server.respond("/muzica/9.mp3", mpeg(testrig::tinyMpeg(frames)));
        platform::Http http;
        platform::HttpOptions options;
        options.maxBytes = 16u << 20;
        options.timeoutSeconds = 30;
        const long long body = (long long)frames * testrig::kTinyFrameBytes;
        // What the fetch itself may hold: the loopback server's copy of the file, the download
        // growing into a buffer twice its size while the old one is still held, and the transfer
        // threads' own buffers (more of them live at once on a busy machine). A decode to floats
        // would cost several times the song, far above this.
        const long long fetch = 6 * body + (2 << 20);
        const long long song = (long long)frames * testrig::kMpegFrameSamples * (long long)sizeof(int16_t);
        PeakMemory peak;
        auto r = http.getAudio(server.url("/muzica/9.mp3"), options);
        ASSERT_TRUE(settle(http, *r));
        if (*c.error) {
            EXPECT_EQ(r->error(), c.error);
            EXPECT_LT(peak.above(), fetch);
        } else {
            ASSERT_TRUE(r->ok()) << r->error();
            const auto& clip = *r->audioClip();
            EXPECT_NEAR(clip.length, c.seconds, 1.0);
            EXPECT_EQ(clip.samples.capacity(), clip.samples.size()) << "no room kept beyond the song";
            EXPECT_LE(clip.samples.size() * sizeof(int16_t), size_t(song));
            EXPECT_LT(peak.above(), song + fetch);
        }
    }
}
