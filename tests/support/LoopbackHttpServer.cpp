/*
 * Serves canned HTTP answers on a loopback port to the program under test. One thread runs the
 * accept loop and handles connections one after another, so a held or endless answer keeps later
 * clients waiting in the listen queue. The test's thread changes routes and reads counts under the
 * same mutex that serve() takes to look up a route. To stop, the destructor sets a flag, wakes the
 * condition variable and writes to a pipe, which between them reach the thread's waits.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr size_t kMaxRequestHead = 16 * 1024;  // a test request is a few hundred bytes
constexpr size_t kMaxHeld = 64;                // hung connections kept open at once
// Covers the whole request head, not each read, so a client that trickles bytes can't extend it.
constexpr auto kReadDeadline = std::chrono::seconds(2);

// Reads errno, so call it straight after the call that failed.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("LoopbackHttpServer: ") + what + ": " + std::strerror(errno));
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        // An unlisted code still gets a reason text, which keeps the status line well formed.
        default: return "Status";
    }
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a closed connection into
// an error return; otherwise SIGPIPE would by default end the test program. False also covers a
// send that timed out.
bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the client went away (e.g. it gave up on a body that is too large)
        sent += static_cast<size_t>(n);
    }
    return true;
}

// With no '?', find returns npos and substr keeps the whole target; "/a?b=1" gives "/a".
std::string withoutQuery(const std::string& target) { return target.substr(0, target.find('?')); }

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) fail("socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) fail("bind");
    if (::listen(listenFd_, 64) < 0) fail("listen");
    socklen_t len = sizeof addr;
    if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) fail("getsockname");
    port_ = ntohs(addr.sin_port);
    if (::pipe2(wakeFds_, O_CLOEXEC) < 0) fail("pipe");
    // Started last, because run() uses the listening socket and the pipe at once. Clients that
    // connect earlier wait in the listen queue.
    thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Set under the mutex so that serve() can't check the flag, miss the change and then sleep
        // through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    gate_.notify_all();
    char c = 'x';
    // Nobody reads this byte, so the pipe stays readable and each later poll sees the stop as
    // well.
    while (::write(wakeFds_[1], &c, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    // Only after the join, since the server thread adds to held_ without a lock.
    for (int fd : held_) ::close(fd);
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    std::string p = path.empty() || path[0] != '/' ? "/" + path : path;
    return "http://127.0.0.1:" + std::to_string(port_) + p;
}

void LoopbackHttpServer::respond(const std::string& path, int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    respond(path, std::move(r));
}

void LoopbackHttpServer::respond(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier route for the path, including a hanging one. The key may carry a query,
    // which serve() tries before the bare path.
    routes_[path] = Route{std::move(response), false};
}

void LoopbackHttpServer::redirect(const std::string& path, const std::string& location, int status) {
    Response r;
    r.status = status;
    r.headers.emplace_back("Location", location);
    respond(path, std::move(r));
}

// A request is counted and its route copied before it waits here, so a test can watch requests()
// to know one has arrived. Calling respond() after that no longer changes its answer.
void LoopbackHttpServer::holdAnswers() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void LoopbackHttpServer::releaseAnswers() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    gate_.notify_all();
}

// The connection stays open without an answer until the destructor closes it.
void LoopbackHttpServer::hang(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{{}, true};
}

// Counts are kept without the query, so ask for "/a", not "/a?b=1". Malformed requests are not
// counted.
size_t LoopbackHttpServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

size_t LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return total_;
}

// Counts accepted sockets, including those that never send a full request.
size_t LoopbackHttpServer::connections() const { return connections_.load(); }

void LoopbackHttpServer::run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listening socket, so a stop wins over clients still in the queue.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        serve(fd);
    }
}

void LoopbackHttpServer::serve(int fd) {
    // A client that stops reading must not stall the server (nor its destructor) for long.
    timeval sendTimeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);

    std::string head;
    auto deadline = std::chrono::steady_clock::now() + kReadDeadline;
    while (head.find("\r\n\r\n") == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // The size is checked before each read, so a head of exactly 16384 bytes may still grow by
        // one 4096-byte read to 20480.
        if (left.count() <= 0 || head.size() > kMaxRequestHead) {
            ::close(fd);
            return;
        }
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        int r = ::poll(fds, 2, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || fds[1].revents) {  // stopping
            ::close(fd);
            return;
        }
        // A timeout goes back to the deadline check above, which closes the connection.
        if (r == 0) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return;
        }
        head.append(buf, static_cast<size_t>(n));
    }

    // Request line: METHOD SP target SP version.
    std::string line = head.substr(0, head.find("\r\n"));
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
    // index 4.
    size_t a = line.find(' ');
    // Passing npos + 1 would wrap to 0 and search from the start, hence the check on a.
    size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    Route route;
    if (b == std::string::npos) {
        route.response.status = 400;
        route.response.body = "bad request";
    } else {
        std::string target = line.substr(a + 1, b - a - 1);
        std::string path = withoutQuery(target);
        std::lock_guard lock(mutex_);
        ++counts_[path];
        ++total_;
        // The exact target goes first, so "/a?b=1" can have its own answer while other queries on
        // "/a" share one.
        auto it = routes_.find(target);
        if (it == routes_.end()) it = routes_.find(path);
        if (it != routes_.end()) {
            // Copied, because the lock is released before the answer is sent and the test may
            // replace the route meanwhile.
            route = it->second;
        } else {
            route.response.status = 404;
            route.response.body = "not found";
        }
    }

    {
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so the test can still change routes and read counts while an
        // answer is held.
        gate_.wait(lock, [this] { return !holding_ || stopping_; });
        if (stopping_) {
            ::close(fd);
            return;
        }
    }

    if (route.hang) {
        // Past 64 held connections, further ones are closed at once.
        if (held_.size() < kMaxHeld)
            held_.push_back(fd);
        else
            ::close(fd);
        return;
    }

    const Response& r = route.response;
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    bool typed = false;  // a route that names its own type replaces the plain-text default
    for (const auto& [name, value] : r.headers) {
        out += name + ": " + value + "\r\n";
        // The comparison is case-sensitive: only this exact spelling replaces the default.
        typed = typed || name == "Content-Type";
    }
    // Without a length, the client knows the body has ended when the connection closes.
    if (r.sendLength && !r.endless) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    if (!typed) out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Connection: close\r\n\r\n";
    if (r.endless) {
        // An empty body would make sendAll succeed without sending, and the loop would spin
        // without noticing that the client left.
        const std::string chunk = r.body.empty() ? std::string(16 * 1024, 'x') : r.body;
        bool sent = sendAll(fd, out);
        while (sent) {
            pollfd stop{wakeFds_[0], POLLIN, 0};
            // A zero timeout only looks for a stop between chunks, without pausing the stream.
            if (::poll(&stop, 1, 0) > 0) break;
            sent = sendAll(fd, chunk);
        }
        ::close(fd);
        return;
    }
    out += r.body;
    if (sendAll(fd, out)) ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace testsupport
