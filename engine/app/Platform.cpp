#include "engine/app/Platform.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"

namespace engine {
namespace {

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// http(s)://host..., with nothing in it that a terminal, an opener script or a browser's
// command line would read as a separator or an option.
bool isOpenableUrl(std::string_view url) {
    size_t rest;
    if (startsWithIgnoreCase(url, "https://"))
        rest = 8;
    else if (startsWithIgnoreCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

// The opener's full path from PATH, found before forking so the child only has to exec.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::function<bool(std::string_view)>& testOpener() {
    static std::function<bool(std::string_view)> opener;
    return opener;
}

}  // namespace

void Platform::SetOpenerForTests(std::function<bool(std::string_view)> opener) { testOpener() = std::move(opener); }

bool Platform::openUrl(std::string_view url) {
    std::string shown = redactUrl(url);
    if (!isOpenableUrl(url)) {
        Log::Warning("openUrl: only http and https addresses are opened, not \"" + shown + "\"");
        return false;
    }
    if (testOpener()) return testOpener()(url);
    std::string opener = findOpener();
    if (opener.empty()) {
        Log::Warning("openUrl: no xdg-open on PATH to open " + shown);
        return false;
    }

    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::string address(url);
    std::vector<char*> argv = {opener.data(), address.data(), nullptr};
    // The grandchild writes its errno here if exec fails; a successful exec closes the pipe.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Log::Warning(std::string("openUrl: pipe failed: ") + std::strerror(errno));
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        Log::Warning(std::string("openUrl: fork failed: ") + std::strerror(error));
        return false;
    }
    if (child == 0) {
        // The opener runs in a grandchild adopted by init, so the game never has to reap it
        // and never waits for a browser to close.
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(1);
        }
        if (grandchild > 0) ::_exit(0);
        int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            if (devNull != STDIN_FILENO) ::close(devNull);
        }
        ::execv(argv[0], argv.data());
        int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got > 0) {
        Log::Warning("openUrl: could not start " + opener + " for " + shown + ": " + std::strerror(childError));
        return false;
    }
    Log::Info("openUrl: opening " + shown);
    return true;
}

}  // namespace engine
