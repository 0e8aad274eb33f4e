#pragma once
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "https/TestCertificate.h"

namespace testing_support {

// A local HTTPS server on 127.0.0.1 and an ephemeral port, standing in for the hosted services
// in tests. Its certificate is made when the fixture is built and is signed by a test authority
// whose PEM file caFile() gives to the client. Register routes, start(), talk to url(...);
// the destructor stops it and removes its folder. Handlers run on the server's own threads.
class HttpsTestServer {
public:
    // serverName: the name the server certificate is issued for; anything but "127.0.0.1"
    // gives a certificate that does not match the address the tests connect to.
    explicit HttpsTestServer(const std::string& serverName = "127.0.0.1");
    // A certificate for all these names (say "127.0.0.1" and the hosts mapped onto it).
    explicit HttpsTestServer(const std::vector<std::string>& serverNames);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    httplib::Server& routes() { return *server_; }
    bool start();
    void stop();

    int port() const { return port_; }
    std::string url(std::string_view path) const;
    const std::filesystem::path& caFile() const { return caFile_; }
    // A scratch folder that lives as long as the server.
    const std::filesystem::path& folder() const { return folder_.path(); }

    // For slow handlers: sleeps up to the duration, returning early (false) once the server is
    // stopping, so that a test never waits on its own stalled handler.
    bool sleepUnlessStopping(std::chrono::milliseconds duration) const;

private:
    TestCertificate certificate_;
    TempDir folder_;
    std::filesystem::path caFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = -1;
};

}  // namespace testing_support
