#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/audio.h"
#include "platform/media/mpeg.h"

namespace platform {

namespace detail {

struct HttpTransfer {
    std::shared_ptr<HttpRequest> request;
    HttpOptions options;
    CURL* easy = nullptr;
    std::string body;
    size_t received = 0;  // every body byte, kept or not: the cap holds for error pages too
    bool tooLarge = false;
    bool audio = false;  // decode the body as MPEG audio
    char errbuf[CURL_ERROR_SIZE] = {};

    void setProgress(float p) { request->progress_.store(p, std::memory_order_relaxed); }

    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

}  // namespace detail

namespace {

using detail::HttpTransfer;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Http::Result Http::failure(std::shared_ptr<HttpRequest> request, std::string why) {
    Result r;
    r.request = std::move(request);
    r.error = std::move(why);
    return r;
}

namespace {

bool isSuccess(long status) { return status >= 200 && status <= 299; }

// Parsed by curl itself (no scheme guessing), so what is accepted here is exactly what it would fetch.
bool acceptableUrl(const std::string& url) {
    if (url.empty() || url.find('\0') != std::string::npos) return false;
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        std::string s = scheme;  // curl hands the scheme back in lower case
        ok = s == "http" || s == "https";
    } else {
        ok = false;
    }
    curl_free(scheme);
    char* host = nullptr;
    if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

long timeoutMs(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = HttpOptions{}.timeoutSeconds;
    double ms = std::min(seconds * 1000.0, 24.0 * 3600.0 * 1000.0);
    return std::max(1L, static_cast<long>(ms));
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    size_t len = size * count;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    if (len > t->options.maxBytes - t->received) {
        t->tooLarge = true;
        return 0;  // anything but len aborts the transfer
    }
    t->received += len;
    // An error page is not kept: the status is the answer.
    if (!isSuccess(status)) return len;
    t->body.append(data, len);
    curl_off_t total = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    if (total > 0) {
        float p = static_cast<float>(static_cast<double>(t->body.size()) / static_cast<double>(total));
        t->setProgress(std::min(p, 1.0f));
    }
    return len;
}

// A header beyond curl's limit ends the transfer after the status line and before any body; this
// curl tells it as "out of memory" (later ones have a code of its own).
bool headerTooLarge(CURLcode code, long status, size_t bodyBytes) {
#if LIBCURL_VERSION_NUM >= 0x080600
    if (code == CURLE_TOO_LARGE) return true;
#endif
    return code == CURLE_OUT_OF_MEMORY && status > 0 && bodyBytes == 0;
}

}  // namespace

float HttpRequest::progress() const {
    if (done_) return 1.0f;
    // 1 is kept for "done" so a loading bar never shows full while the result is still on its way.
    return std::min(progress_.load(std::memory_order_relaxed), 0.99f);
}

Http::Http() {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (multi_) worker_ = std::thread([this] { run(); });  // without it, every get() fails at poll()
}

Http::~Http() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    incoming_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url, HttpOptions options) {
    return request(url, options, false);
}

std::shared_ptr<HttpRequest> Http::getAudio(const std::string& url, HttpOptions options) {
    return request(url, options, true);
}

std::shared_ptr<HttpRequest> Http::request(const std::string& url, HttpOptions options, bool audio) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    ++inFlight_;
    if (!multi_) {
        deliver(failure(request, "network unavailable"));
        return request;
    }
    if (!acceptableUrl(url)) {
        deliver(failure(request, "unsupported address"));
        return request;
    }
    auto t = std::make_unique<HttpTransfer>();
    t->request = request;
    t->options = options;
    t->audio = audio;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void Http::poll() {
    if (inFlight_ == 0) return;  // every result answers a request counted here: nothing can be waiting
    std::deque<Result> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(finished_);
    }
    for (Result& r : results) {
        HttpRequest& q = *r.request;
        q.status_ = r.status;
        q.error_ = std::move(r.error);
        q.text_ = std::move(r.body);
        q.contentType_ = std::move(r.contentType);
        q.clip_ = std::move(r.clip);
        q.progress_.store(1.0f, std::memory_order_relaxed);
        q.done_ = true;
        --inFlight_;
    }
}

size_t Http::inFlight() const { return inFlight_; }

size_t Http::ready() const {
    std::lock_guard lock(mutex_);
    return finished_.size();
}

void Http::deliver(Result r) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
}

void Http::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::unique_ptr<HttpTransfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) start(std::move(t));

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // Read everything from the message before finish() removes the handle and frees it.
            CURL* easy = m->easy_handle;
            CURLcode code = m->data.result;
            HttpTransfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
            finish(t, code);
        }
        // Woken at once by get() and the destructor; the time-out only bounds curl's own timers.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active_) curl_multi_remove_handle(multi, t->easy);
    active_.clear();
}

void Http::start(std::unique_ptr<HttpTransfer> t) {
    t->easy = curl_easy_init();
    if (!t->easy) {
        deliver(failure(t->request, "out of memory"));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs(t->options.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Lets curl refuse early when the announced length is already over the cap.
    constexpr size_t kLargest = static_cast<size_t>(std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min(t->options.maxBytes, kLargest)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tidemoor");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        deliver(failure(t->request, "could not start the request"));
        return;
    }
    active_.push_back(std::move(t));
}

void Http::decodeAudio(Result& r, const std::string& body) {
    if (!isMpegContentType(r.contentType)) {
        r.error = "not MPEG audio (" + (r.contentType.empty() ? std::string("no content type") : r.contentType) + ")";
        return;
    }
    auto clip = std::make_shared<AudioClip>();
    std::string why;
    if (!decodeMpeg(body, *clip, why)) {
        r.error = why;
        return;
    }
    std::string name = r.request->url();
    clip->name = name.substr(name.find_last_of('/') + 1);
    r.clip = std::move(clip);
}

void Http::finish(HttpTransfer* t, int codeValue) {
    auto code = static_cast<CURLcode>(codeValue);
    Result r;
    r.request = t->request;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    // An error status is the answer, whatever then went wrong with its page (too large, too slow, cut off).
    bool errorStatus = r.status >= 400;
    char* type = nullptr;
    if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
    if (code == CURLE_OK) {
        if (isSuccess(r.status) && t->audio)
            decodeAudio(r, t->body);
        else if (isSuccess(r.status))
            r.body = std::move(t->body);
        else
            r.error = r.status ? "HTTP " + std::to_string(r.status) : "no HTTP answer";
    } else if (errorStatus) {
        r.error = "HTTP " + std::to_string(r.status);
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "too large";
    } else if (headerTooLarge(code, r.status, t->received)) {
        r.error = "response header too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = "unsupported address";  // a redirect to a scheme we do not fetch
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        r.error = "too many redirects";
    } else {
        r.error = t->errbuf[0] ? std::string(t->errbuf) : std::string(curl_easy_strerror(code));
    }
    deliver(std::move(r));

    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    auto it = std::find_if(active_.begin(), active_.end(), [t](const auto& p) { return p.get() == t; });
    if (it != active_.end()) active_.erase(it);
}

}  // namespace platform
