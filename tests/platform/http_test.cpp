/*
 * Drives an Http client against a server on the loopback interface and checks what a request
 * reports once it is over. A request ends in two steps: a worker finishes the transfer, which
 * ready() counts, and then poll() on the calling thread hands the result to the request. Tests
 * therefore set up a response, call get(), and poll until the request is done or a time bound runs
 * out, so a stuck transfer fails a test instead of hanging it. A table of cases covers single
 * outcomes; separate tests cover hand-over, redirects, refused addresses, concurrency and
 * destruction.
 */
#include "platform/net/http.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::Http;
using platform::HttpOptions;
using platform::HttpRequest;
using testsupport::LoopbackHttpServer;

namespace {

using Clock = std::chrono::steady_clock;

// Polls like the game does, once per "frame", until the request is handed over (bounded).
bool pollUntilDone(Http& http, const HttpRequest& req, std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto end = Clock::now() + limit;
    while (!req.isDone() && Clock::now() < end) {
        http.poll();
        // The second check skips the sleep when this very poll handed the request over.
        if (!req.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks the request, not the clock, so one handed over by the last poll before the deadline
    // still counts.
    return req.isDone();
}

// Waits for the worker to finish without polling, so the hand-over itself can be observed.
bool waitReady(const Http& http, size_t count) {
    auto end = Clock::now() + std::chrono::seconds(10);
    while (http.ready() < count && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return http.ready() >= count;
}

class HttpTest : public ::testing::Test {
protected:
    // Declared before http and so destroyed after it: the server outlives the client whose
    // transfers talk to it.
    LoopbackHttpServer server;
    Http http;
};

TEST_F(HttpTest, ResultIsHandedOverOnlyByPoll) {
    server.respond("/version", 200, "1.4.2");
    auto req = http.get(server.url("/version"));
    // Holds however fast the worker is, because no poll has run yet.
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(http.inFlight(), 1u);

    ASSERT_TRUE(waitReady(http, 1));
    // Finished on the worker, yet nothing changes for game code until the frame's poll.
    EXPECT_FALSE(req->isDone());
    EXPECT_FALSE(req->ok());
    EXPECT_EQ(req->text(), "");
    EXPECT_LT(req->progress(), 1.0f);
    // A finished request counts as in flight until it is handed over, so here it is in both
    // inFlight() and ready().
    EXPECT_EQ(http.inFlight(), 1u);

    http.poll();
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(req->ok());
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->text(), "1.4.2");
    EXPECT_EQ(req->error(), "");
    EXPECT_EQ(req->url(), server.url("/version"));
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_EQ(http.ready(), 0u);
}

// One row of the outcome table: what to fetch and what the request must report. The text is
// compared only when ok is true, so the empty text in a failing row says nothing about the body.
struct Case {
    const char* name;
    const char* path;
    HttpOptions options;
    bool ok;
    long status;
    std::string error;
    std::string text;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HttpOutcome : public HttpTest, public ::testing::WithParamInterface<Case> {
protected:
    // The fixture is built anew for each case, so each one gets its own server with all these
    // paths. /nowhere is left out on purpose: the UnknownPath case needs a path without a
    // response.
    void SetUp() override {
        server.respond("/hello", 200, "ahoy, captain");
        server.respond("/missing", 404, "no such page");
        server.respond("/broken", 500, "oops");
        server.respond("/empty", 200, "");
        // With cap(1000), this body is exactly at the limit and must pass, while the 1001 bytes of
        // /big are one too many.
        server.respond("/exact", 200, std::string(1000, 'x'));
        server.respond("/big", 200, std::string(1001, 'x'));
        // Without Content-Length the size is only known as the body arrives.
        server.respond("/big-unsized", {200, std::string(200 * 1000, 'x'), {}, false});
        server.respond("/unsized", {200, "tide tables", {}, false});
        // A huge error page is an error first.
        server.respond("/big-404", 404, std::string(5000, 'x'));
        server.respond("/big-404-unsized", {404, std::string(5000, 'x'), {}, false});
        // An error page that never ends: only the cap can end it before the time-out.
        LoopbackHttpServer::Response endless{503, "busy, come back later\n", {}, false};
        endless.endless = true;
        server.respond("/endless-503", endless);
        // The same endless body under status 200: with no HTTP error to report first, the cap
        // shows up as "too large".
        LoopbackHttpServer::Response endlessOk{200, "", {}, false};
        endlessOk.endless = true;
        server.respond("/endless", endlessOk);
        server.redirect("/moved", "/hello");
        // Two hops, the first given as a full URL and the second as a bare path, ending at /hello.
        server.redirect("/moved-far", server.url("/moved"));
        // The expected status is 302, that of the answer carrying the redirect, since the target
        // itself is refused.
        server.redirect("/to-file", "file:///etc/passwd");
        server.hang("/hang");
        // A header beyond what curl takes (100 kB).
        server.respond("/big-header", {200, "ahoy", {{"X-Tide", std::string(200 * 1000, 'h')}}});
    }
};

TEST_P(HttpOutcome, IsReportedAsExpected) {
    const Case& c = GetParam();
    auto req = http.get(server.url(c.path), c.options);
    // Fatal on failure, because the result fields mean nothing before the hand-over.
    ASSERT_TRUE(pollUntilDone(http, *req));
    EXPECT_EQ(req->ok(), c.ok);
    EXPECT_EQ(req->status(), c.status);
    EXPECT_EQ(req->error(), c.error);
    if (c.ok) {
        EXPECT_EQ(req->text(), c.text);
    }
    // Progress ends at 1 for failed requests too.
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
}

// The fields are the time-out in seconds, then the most bytes a body may have.
HttpOptions cap(size_t bytes) { return {10.0, bytes}; }

// The endless rows have a 30-second time-out, longer than the 10 seconds pollUntilDone waits, so a
// transfer that ran past its cap would fail the test rather than end by timing out. The row names
// become test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpOutcome,
    ::testing::Values(
        Case{"Ok", "/hello", {}, true, 200, "", "ahoy, captain"},
        Case{"EmptyBodyIsOk", "/empty", {}, true, 200, "", ""},
        Case{"NotFound", "/missing", {}, false, 404, "HTTP 404", ""},
        Case{"ServerError", "/broken", {}, false, 500, "HTTP 500", ""},
        Case{"UnknownPath", "/nowhere", {}, false, 404, "HTTP 404", ""},
        Case{"BodyAtCapIsOk", "/exact", cap(1000), true, 200, "", std::string(1000, 'x')},
        Case{"BodyOverCap", "/big", cap(1000), false, 200, "too large", ""},
        Case{"UnsizedBodyOverCap", "/big-unsized", cap(1000), false, 200, "too large", ""},
        Case{"UnsizedBody", "/unsized", {}, true, 200, "", "tide tables"},
        Case{"LargeErrorPage", "/big-404", cap(100), false, 404, "HTTP 404", ""},
        Case{"LargeUnsizedErrorPage", "/big-404-unsized", cap(100), false, 404, "HTTP 404", ""},
        // The time-out is far beyond what a capped transfer over loopback takes.
        Case{"EndlessErrorPageStopsAtTheCap", "/endless-503", {30.0, 1000}, false, 503, "HTTP 503", ""},
        Case{"EndlessPageStopsAtTheCap", "/endless", {30.0, 1000}, false, 200, "too large", ""},
        Case{"FollowsRedirects", "/moved-far", {}, true, 200, "", "ahoy, captain"},
        Case{"RedirectToFileRefused", "/to-file", {}, false, 302, "unsupported address", ""},
        Case{"TimesOut", "/hang", {0.3, 1 << 20}, false, 0, "timed out", ""},
        Case{"OversizedHeader", "/big-header", {}, false, 200, "response header too large", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, RedirectsAreCappedAtFive) {
    server.redirect("/loop", "/loop");
    auto req = http.get(server.url("/loop"));
    ASSERT_TRUE(pollUntilDone(http, *req));
    EXPECT_FALSE(req->ok());
    EXPECT_EQ(req->error(), "too many redirects");
    EXPECT_EQ(server.requests("/loop"), 6u);  // the first request and five followed redirects
}

TEST_F(HttpTest, RefusedAddressesFailAtTheNextPollWithoutNetwork) {
    // The real port is used so that a client which did connect would show up in
    // server.connections().
    const std::string port = std::to_string(server.port());
    // The last entry is built with an explicit length because a plain C string would end at the
    // embedded NUL and leave an ordinary, valid address.
    const std::string urls[] = {
        "",
        "ftp://127.0.0.1:" + port + "/hello",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "127.0.0.1:" + port + "/hello",  // no scheme: never guessed
        "http://",
        "not a url",
        std::string("http://127.0.0.1:") + port + std::string("/hello\0/evil", 11),
    };
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (const auto& u : urls) reqs.push_back(http.get(u));
    // Even an address refused outright is not done when get() returns; it follows the same
    // hand-over as a real transfer.
    for (const auto& r : reqs) EXPECT_FALSE(r->isDone());

    // One poll without any waiting must be enough, since there is no transfer to wait for.
    http.poll();
    for (const auto& r : reqs) {
        SCOPED_TRACE(r->url());
        EXPECT_TRUE(r->isDone());
        EXPECT_FALSE(r->ok());
        EXPECT_EQ(r->status(), 0);
        EXPECT_EQ(r->error(), "unsupported address");
    }
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_EQ(server.connections(), 0u);
}

TEST_F(HttpTest, SchemeIsCaseInsensitive) {
    server.respond("/hello", 200, "ahoy");
    // Built by hand because the spelling of the scheme is what is being tested.
    auto req = http.get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/hello");
    ASSERT_TRUE(pollUntilDone(http, *req));
    EXPECT_TRUE(req->ok()) << req->error();
    EXPECT_EQ(req->text(), "ahoy");
}

TEST_F(HttpTest, ConcurrentRequestsKeepTheirOwnResults) {
    constexpr int kCount = 12;
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < kCount; ++i) {
        std::string path = "/port" + std::to_string(i);
        // Bodies differ in number and in length, from no dots for 0 to 7700 for 11, so a swapped,
        // mixed or cut result shows.
        server.respond(path, 200, "harbour " + std::to_string(i) + std::string(static_cast<size_t>(i) * 700, '.'));
        reqs.push_back(http.get(server.url(path)));
    }
    server.hang("/slow");
    auto slow = http.get(server.url("/slow"), {30.0, 1 << 20});  // must not hold the others back
    // Exactly 13 even if some transfers have already finished, because only poll() lowers the
    // count.
    EXPECT_EQ(http.inFlight(), static_cast<size_t>(kCount + 1));
    // Polling for one request may hand over others as well; their later turns then return at once.
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(pollUntilDone(http, *reqs[i])) << i;
        EXPECT_TRUE(reqs[i]->ok()) << reqs[i]->error();
        EXPECT_EQ(reqs[i]->text(), "harbour " + std::to_string(i) + std::string(static_cast<size_t>(i) * 700, '.'));
    }
    EXPECT_FALSE(slow->isDone());
    EXPECT_EQ(http.inFlight(), 1u);
}

// Uses no fixture, because the test itself must decide when the client is destroyed.
TEST(HttpShutdown, DestroyingWithARequestInFlightDoesNotWaitForItsTimeout) {
    LoopbackHttpServer server;
    server.hang("/hang");
    auto http = std::make_unique<Http>();
    auto req = http->get(server.url("/hang"), {120.0, 1 << 20});
    auto second = http->get(server.url("/hang"), {120.0, 1 << 20});
    // Wait until both requests have reached the server, so the destructor really meets transfers
    // under way and not just queued ones.
    auto end = Clock::now() + std::chrono::seconds(10);
    while (server.requests("/hang") < 2 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.requests("/hang"), 2u);

    auto notStarted = http->get(server.url("/hang"));  // still queued for the worker, most likely
    auto before = Clock::now();
    http.reset();
    // A generous bound: a destructor that waited for the transfer would take two minutes.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
    // The test shares ownership of the request, so it can still be read after the client is gone.
    EXPECT_FALSE(req->isDone());  // nobody polled: it never completes
}

}  // namespace
