#include "https/HttpsTestServer.h"

namespace testing_support {

HttpsTestServer::HttpsTestServer(const std::string& serverName)
    : HttpsTestServer(std::vector<std::string>{serverName}) {}

HttpsTestServer::HttpsTestServer(const std::vector<std::string>& serverNames)
    : certificate_(serverNames), caFile_(folder_.path() / "test-ca.pem") {
    if (!certificate_.writeCaFile(caFile_)) caFile_.clear();
    if (certificate_.valid())
        server_ = std::make_unique<httplib::SSLServer>(certificate_.serverCert(), certificate_.serverKey());
}

HttpsTestServer::~HttpsTestServer() { stop(); }

bool HttpsTestServer::start() {
    if (!server_ || !server_->is_valid() || caFile_.empty()) return false;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    // The socket listens from here on; connections wait in its backlog until the thread accepts.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server whose loop is running; one that had not got there yet would
    // start afterwards and never end.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void HttpsTestServer::stop() {
    stopping_ = true;
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpsTestServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool HttpsTestServer::sleepUnlessStopping(std::chrono::milliseconds duration) const {
    auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testing_support
