#pragma once
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

// Header names and URL schemes compare without regard to ASCII case, on either side of a
// transfer (the request's own setters and the transfer's checks).
namespace webtext {

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

inline bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace webtext

// The state of one request between send() and completion: the curl handle and its header
// list, the temporary file of a download, and what the callbacks learned on the way.
// Destroying it takes the handle off the multi handle and removes an uncommitted temporary.
struct WebRequest::Transfer {
    Transfer() = default;
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy = nullptr;
    CURLM* multi = nullptr;  // set while the handle is on it
    curl_slist* headers = nullptr;
    curl_slist* resolve = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Download to a file: 2xx bodies go here; other answers stay in memory.
    std::FILE* file = nullptr;
    std::filesystem::path tempFile;
    bool sinkChosen = false;
    bool toFile = false;

    size_t cap = 0;
    size_t received = 0;
    size_t headerBytes = 0;
    bool tooLarge = false;
    bool fileWriteFailed = false;

    // Done by curl (result in curlCode), a local file to read, or refused before it started.
    bool curlDone = false;
    CURLcode curlCode = CURLE_OK;
    bool local = false;
    std::filesystem::path localPath;
    bool refused = false;
    WebError refusedError = WebError::None;
    std::string refusedText;

    bool dueNow() const { return curlDone || local || refused; }
};

}  // namespace engine
