// A web answer as it reaches the request's callbacks: the input is what a server sends back,
// status and header lines and body, served to a real request from a local socket. The first
// byte chooses the body's size cap, whether the answer goes to a download file, and whether
// the header block is padded past its 256 KiB cap.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"

namespace {

// One answer per connection: reads the request's head, sends the bytes set last, closes.
class AnswerServer {
public:
    AnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        // A redirect elsewhere comes back here through the proxy instead of reaching the network.
        const std::string proxy = "http://127.0.0.1:" + std::to_string(port_);
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::setenv(name, proxy.c_str(), 1);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
        std::thread([this] { serve(); }).detach();
    }

    int port() const { return port_; }
    void setAnswer(std::string answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }

private:
    void serve() {
        for (;;) {
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string request;
            std::array<char, 4096> buffer;
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(connection, buffer.data(), buffer.size(), 0);
                if (n <= 0) break;
                request.append(buffer.data(), size_t(n));
            }
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            size_t sent = 0;
            while (sent < answer.size()) {
                ssize_t n = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

constexpr std::array<size_t, 8> kCaps{engine::WebRequest::kDefaultMaxResponseBytes, 0, 1, 16, 100, 1000, 4096, 65536};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AnswerServer server;
    fuzz::headlessEngine();
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    std::string answer(fuzz::view(data + 1, size - 1));
    if (choice & 0x10) {
        // Past the header cap: many header lines right after the status line.
        size_t lineEnd = answer.find('\n');
        std::string padding;
        const std::string line = "X-Padding: " + std::string(1000, 'p') + "\r\n";
        while (padding.size() <= 256 * 1024) padding += line;
        answer.insert(lineEnd == std::string::npos ? answer.size() : lineEnd + 1, padding);
    }
    server.setAnswer(std::move(answer));

    auto request = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port()) + "/answer");
    request->setMaxResponseBytes(kCaps[choice & 0x07]).setTimeout(5);
    if (choice & 0x08) request->setDownloadFile(fuzz::dataDir() / "download.bin");
    request->send();
    if (!engine::WebRequestQueue::waitFor(*request, std::chrono::seconds(5))) __builtin_trap();
    // What the game reads of an answer.
    request->responseCode();
    request->responseHeader("Content-Type");
    request->text();
    if (request->error() == engine::WebError::None && request->text().size() > kCaps[choice & 0x07]) __builtin_trap();
    return 0;
}
