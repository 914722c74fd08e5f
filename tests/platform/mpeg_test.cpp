#include "platform/mpeg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http.h"
#include "support/LoopbackHttpServer.h"
#include "support/mpegFixture.h"

using platform::AudioClip;
using testsupport::LoopbackHttpServer;

namespace {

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
