#pragma once
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "https/TestCertificate.h"

namespace testing_support {

// The hosted backend and its bucket in a test: an HTTPS server on 127.0.0.1 that records every
// request whole (method, path, headers and body, a GET's body included, which cpp-httplib
// would leave unread) and answers from a script set per path. Its certificate covers
// 127.0.0.1 and the host names given; while it runs, those names on port 443 reach it through
// the web requests' test host mapping, so the client's URLs stay exactly as it composes them
// and TLS is verified against those names. Handlers run on the server's own threads.
class BackendTestServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Sent only after this long (or when the server stops): a stalled backend.
        std::chrono::milliseconds delay{0};
    };
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string header(std::string_view name) const;  // "" when absent; case ignored
    };

    explicit BackendTestServer(std::vector<std::string> hostNames = {});
    ~BackendTestServer();
    BackendTestServer(const BackendTestServer&) = delete;
    BackendTestServer& operator=(const BackendTestServer&) = delete;

    // Also points the web requests at the test authority and maps the host names here.
    bool start();
    void stop();

    int port() const { return port_; }
    std::string url(std::string_view path) const;  // https://127.0.0.1:port + path
    const std::filesystem::path& caFile() const { return caFile_; }

    // The answer for one exact path (no query); a path without one gets a 404 "{}".
    void answer(const std::string& path, Answer answer);
    std::vector<Request> requests() const;
    void clearRequests();

private:
    void acceptLoop();
    void serve(int fd);

    TestCertificate certificate_;
    TempDir folder_;
    std::filesystem::path caFile_;
    std::vector<std::string> hostNames_;
    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
};

}  // namespace testing_support
