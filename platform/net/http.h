#pragma once

// HTTP GET for the game's few outside calls (version check, downloads). Transfers run on one worker
// thread; game code only ever sees results handed over by Http::poll() at the start of a frame, so a
// request never changes under a component in the middle of its Update.

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct AudioClip;

namespace detail {
struct HttpTransfer;  // worker-side state of one request, private to http.cpp
}

struct HttpOptions {
    // A value that is not a positive number falls back to 10 s: every request must end by itself.
    double timeoutSeconds = 10.0;
    // Body size cap, error pages included: a larger body ends the transfer at once, a failure
    // reported as "too large" (or as its error status, "HTTP 404", which is the real answer).
    size_t maxBytes = 1 << 20;
};

class Http;

// An async operation, polled once per frame by game code.
class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done_; }  // flips to true only inside Http::poll()
    bool ok() const { return done_ && error_.empty(); }
    long status() const { return status_; }  // 0 if no HTTP answer arrived
    const std::string& error() const { return error_; }  // "" when ok, else a short reason
    const std::string& text() const { return text_; }    // the whole body; meaningful when ok()
    const std::string& url() const { return url_; }
    const std::string& contentType() const { return contentType_; }  // as the server named it
    // The decoded clip of a getAudio() request; meaningful when ok().
    const std::shared_ptr<AudioClip>& audioClip() const { return clip_; }
    float progress() const;  // 0..1; exactly 1 only once done

private:
    friend class Http;
    friend struct detail::HttpTransfer;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    // Written on the main thread in Http::poll() only.
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string text_;
    std::string contentType_;
    std::shared_ptr<AudioClip> clip_;
    // Written by the worker while the body arrives.
    std::atomic<float> progress_{0.0f};
};

class Http {
public:
    Http();
    ~Http();  // aborts transfers in flight at once; requests still pending then never complete
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Never blocks. A URL that is empty, unparsable, or not http/https fails without any network I/O,
    // reported (like every other outcome) at the next poll().
    std::shared_ptr<HttpRequest> get(const std::string& url, HttpOptions options = {});
    // The same, for an MPEG audio file: ok() only for a 2xx answer named as MPEG audio whose body
    // decodes cleanly (on the worker, so a long song never stalls a frame); the clip is named
    // after the address.
    std::shared_ptr<HttpRequest> getAudio(const std::string& url, HttpOptions options = {});

    // Main thread, once per frame at the frame's start: hands over every finished result.
    void poll();

    size_t inFlight() const;  // requests returned by get() and not yet handed over
    size_t ready() const;     // of those, the ones finished and waiting for the next poll()

private:
    struct Result {
        std::shared_ptr<HttpRequest> request;
        long status = 0;
        std::string error;
        std::string body;
        std::string contentType;
        std::shared_ptr<AudioClip> clip;
    };

    std::shared_ptr<HttpRequest> request(const std::string& url, HttpOptions options, bool audio);
    void run();
    void start(std::unique_ptr<detail::HttpTransfer> t);
    void finish(detail::HttpTransfer* t, int code);
    static void decodeAudio(Result& r, const std::string& body);
    static Result failure(std::shared_ptr<HttpRequest> request, std::string why);
    void deliver(Result r);  // queue a result for the next poll(); any thread

    void* multi_ = nullptr;  // CURLM*, used by the worker only (curl_multi_wakeup aside)
    mutable std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<detail::HttpTransfer>> incoming_;  // queued by get(), taken by the worker
    std::deque<Result> finished_;                      // produced by the worker, taken by poll()
    std::vector<std::unique_ptr<detail::HttpTransfer>> active_;    // worker only
    size_t inFlight_ = 0;                              // main thread only
    std::thread worker_;
};

}  // namespace platform
