#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that talk to "the internet" (version checks, downloads)
// without leaving the machine. One background thread answers one connection at a time; every answer
// carries Connection: close. It stops by itself when destroyed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. Location
        // Off: no Content-Length, the body ends when the connection closes (how some servers answer).
        bool sendLength = true;
        // On: no Content-Length, and the body is sent again and again until the client hangs up
        // (or the server stops): a page that never ends.
        bool endless = false;
    };

    LoopbackHttpServer();   // binds 127.0.0.1 on a free port and starts serving
    ~LoopbackHttpServer();  // stops, releasing held (hung) connections
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return port_; }
    std::string url(const std::string& path) const;  // "http://127.0.0.1:<port><path>"

    // Per-path answers (matched on the path with or without its query); unknown paths get a 404.
    void respond(const std::string& path, int status, std::string body);
    void respond(const std::string& path, Response response);
    void redirect(const std::string& path, const std::string& location, int status = 302);
    void hang(const std::string& path);  // accept, read the request, never answer
    // While held, requests are read and counted but answered only once released, so a test can
    // look at a request in flight however fast this machine answers.
    void holdAnswers();
    void releaseAnswers();

    size_t requests(const std::string& path) const;  // requests read for this path (answered or hung)
    size_t requests() const;                         // all requests read
    size_t connections() const;                      // connections accepted, even ones that sent nothing

private:
    struct Route {
        Response response;
        bool hang = false;
    };

    void run();
    void serve(int fd);

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};  // written by the destructor to end the thread's wait
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, size_t> counts_;
    size_t total_ = 0;
    std::atomic<size_t> connections_{0};
    std::vector<int> held_;  // hung connections, thread only
    std::condition_variable gate_;
    bool holding_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testsupport
