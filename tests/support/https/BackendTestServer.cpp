/*
 * Runs a small HTTPS server on the loopback interface that gives prepared answers and records what
 * it was asked. start() binds a port and points WebRequest at the server and its CA file, then an
 * accept thread hands each connection to a worker thread running serve(). Answers, requests and
 * the worker list are shared under one mutex. stop() ends the threads before it releases the
 * socket and the TLS context they use, and then undoes the WebRequest settings.
 */
#include "https/BackendTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/net/WebRequest.h"

namespace testing_support {
namespace {

// Checked before each read, so the buffered data may pass this limit by up to one read buffer.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;

// Changes ASCII letters alone and does not depend on the locale, which suits HTTP header names.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

bool writeAll(SSL* ssl, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // SSL_write takes its length as an int, so large bodies go out in pieces of at most 1 MiB.
        int n = SSL_write(ssl, data.data() + sent, int(std::min<size_t>(data.size() - sent, 1 << 20)));
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

}  // namespace

// The first header of that name wins, and a missing one gives an empty string.
std::string BackendTestServer::Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return {};
}

BackendTestServer::BackendTestServer(std::vector<std::string> hostNames)
    : certificate_([&] {
          // The loopback address is added to the given names because url() addresses the server by
          // it. This copy has to be made before hostNames is moved into its member, so
          // certificate_ must be initialised ahead of hostNames_.
          std::vector<std::string> names{"127.0.0.1"};
          names.insert(names.end(), hostNames.begin(), hostNames.end());
          return names;
      }()),
      caFile_(folder_.path() / "test-ca.pem"),
      hostNames_(std::move(hostNames)) {
    // An empty path marks the failure, and start() then refuses to run.
    if (!certificate_.writeCaFile(caFile_)) caFile_.clear();
}

BackendTestServer::~BackendTestServer() { stop(); }

bool BackendTestServer::start() {
    if (!certificate_.valid() || caFile_.empty()) return false;
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_ || SSL_CTX_use_certificate(ctx_, certificate_.serverCert()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, certificate_.serverKey()) != 1)
        return false;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one and getsockname reads it back.
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    port_ = ntohs(address.sin_port);

    // Sends requests for the named hosts on port 443 to this server: "api.test" with port 40000
    // maps to the loopback address at 40000.
    std::vector<std::string> mapping;
    for (const std::string& host : hostNames_)
        mapping.push_back(host + ":443:127.0.0.1:" + std::to_string(port_));
    engine::WebRequest::SetTestHostMapping(std::move(mapping));
    engine::WebRequest::SetDefaultCaFile(caFile_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void BackendTestServer::stop() {
    // The exchange lets one caller do the teardown, so the destructor may follow an explicit
    // stop().
    if (stopping_.exchange(true)) return;
    if (acceptThread_.joinable()) acceptThread_.join();
    // With the accept thread joined, no worker can be added any more. The list is swapped out and
    // joined without the lock, because a worker still needs the mutex to record its request and
    // would otherwise deadlock.
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    if (ctx_) SSL_CTX_free(ctx_);
    ctx_ = nullptr;
    // A port is known once start() has bound the socket, so a server that never got that far
    // leaves the global settings alone. The CA file is cleared just when it is still this server's
    // own.
    if (port_ > 0) {
        engine::WebRequest::SetTestHostMapping({});
        if (engine::WebRequest::DefaultCaFile() == caFile_) engine::WebRequest::SetDefaultCaFile({});
    }
}

std::string BackendTestServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void BackendTestServer::answer(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::vector<BackendTestServer::Request> BackendTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void BackendTestServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void BackendTestServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit brings the loop back to check stopping_ even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void BackendTestServer::serve(int fd) {
    // Five seconds bound each blocking socket read or write, so a silent client cannot hold up the
    // join in stop() forever.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    auto finish = [&] {
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    };
    if (SSL_accept(ssl) != 1) return finish();

    std::string data;
    char buffer[16384];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxHeaderBytes) return finish();
        int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return finish();
        data.append(buffer, size_t(n));
    }
    Request request;
    // A view into data, which must stay unchanged while the lines are parsed.
    std::string_view head(data.data(), headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    size_t space1 = requestLine.find(' ');
    // If the first space is missing, npos + 1 wraps to 0 and this search fails as well. "GET
    // /a?x=1 HTTP/1.1" gives the method "GET" and the path "/a?x=1".
    size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string_view::npos || space2 == std::string_view::npos) return finish();
    request.method = std::string(requestLine.substr(0, space1));
    request.path = std::string(requestLine.substr(space1 + 1, space2 - space1 - 1));
    // lineEnd marks the break before the next header line. At the last line find returns npos, so
    // the rest of the head is taken and the loop ends.
    while (lineEnd != std::string_view::npos && lineEnd < head.size()) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Without the header strtoull reads an empty string and gives 0, so no body is waited for.
    size_t length = size_t(std::strtoull(request.header("Content-Length").c_str(), nullptr, 10));
    if (length > kMaxBodyBytes) return finish();
    // The reads that found the end of the headers may already have brought in part of the body.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
        int n = SSL_read(ssl, buffer, sizeof buffer);
        // A body cut short is still recorded and answered.
        if (n <= 0) break;
        request.body.append(buffer, size_t(n));
    }

    // Answers are looked up without the query, while the recorded request keeps it.
    std::string path = request.path.substr(0, request.path.find('?'));
    Answer answer{404, "{}", "application/json", {}};
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer goes out, so a test that has its response finds the request
        // in requests(). The answer is copied, which lets the delay below run without the lock.
        requests_.push_back(request);
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    auto until = std::chrono::steady_clock::now() + answer.delay;
    while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Once stop() has begun, a delayed answer is dropped and the client sees the connection close
    // without a response.
    if (stopping_ && answer.delay.count() > 0) return finish();

    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
                           "\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " +
                           std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
    writeAll(ssl, response);
    finish();
}

}  // namespace testing_support
