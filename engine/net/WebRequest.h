#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebError.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// One HTTP(S) exchange, or the read of a local file:// address. Build it, set what it needs,
// send() it; the web request queue advances it once a frame on the main thread and it
// completes in a later frame, never inside send(). A routine waits for it with co_await (it
// reports isDone()); a completion callback runs on the main thread unless the request was
// cancelled or its owner destroyed first, which also stops the transfer.
//
// Only http and https go over the network, and redirects only to those two; TLS peers are
// always verified. file:// is read from disk, and only when the address itself asks for it
// and the request was not made web-only.
// Main thread only, like the queue.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(WebRequest&)>;
    using Header = std::pair<std::string, std::string>;

    // Larger answers are refused rather than held in memory or written to disk.
    static constexpr size_t kDefaultMaxResponseBytes = 64u * 1024u * 1024u;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // The certificate file every request trusts when it sets none of its own (empty: the
    // system's store). Tests point it at their own authority.
    static void SetDefaultCaFile(std::filesystem::path file);
    static const std::filesystem::path& DefaultCaFile();
    // Tests only: "host:port:address:port" entries (libcurl's connect-to form) that every
    // request follows, so that a composed production host name reaches a local server while
    // the URL stays as it was built and the certificate is still checked against that name.
    // Empty clears them.
    static void SetTestHostMapping(std::vector<std::string> entries);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Setup, before send(); later calls are ignored with a warning.
    // A header of the same name (case aside) replaces the earlier one.
    WebRequest& setHeader(std::string name, std::string value);
    // The upload body; on a GET it is sent as well. An empty content type leaves the header
    // to setHeader (or, on a POST, to the form default).
    WebRequest& setBody(std::string body, std::string contentType = {});
    // Whole-request time limit in seconds; 0 waits as long as the server takes.
    WebRequest& setTimeout(double seconds);
    WebRequest& setMaxResponseBytes(size_t bytes);
    // Writes a successful (2xx) answer's body to this file instead of memory: into a temporary
    // file beside it, renamed over it only once everything arrived, removed otherwise.
    WebRequest& setDownloadFile(std::filesystem::path file);
    WebRequest& setCaFile(std::filesystem::path file);
    // The request is cancelled, without its callback, once the owner is destroyed.
    WebRequest& setOwner(Ref<Object> owner);
    WebRequest& setOwner(std::weak_ptr<const void> token);
    WebRequest& onComplete(Callback callback);
    // Texts that must never reach a log line (a key in the host, a secret in the path): this
    // request's own log lines, redactedUrl() and errorText() show "***" in their place.
    WebRequest& setMaskedTexts(std::vector<std::string> texts);
    // Refuses a file:// address too: for addresses that come from outside (a picture a server
    // lists), which must never read this machine's disk.
    WebRequest& setWebOnly();

    // Queues the request. Returns this request, for "auto r = WebRequest::Get(u)->send();".
    std::shared_ptr<WebRequest> send();
    // Stops the transfer and drops the callback; a routine waiting on it resumes and sees
    // WebError::Cancelled. After completion it only drops a callback that has not run yet.
    void cancel();

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    // The address without credentials, query or fragment, and without the masked texts, for
    // log lines.
    std::string redactedUrl() const;
    // Any text with this request's masked texts replaced.
    std::string masked(std::string text) const;
    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }

    // Results, once done.
    WebError error() const { return error_; }
    // A server answered with a 2xx status.
    bool succeeded() const { return done_ && error_ == WebError::None && responseCode_ >= 200 && responseCode_ < 300; }
    // What went wrong, in words, with any address in it redacted. Empty when a server answered.
    const std::string& errorText() const { return errorText_; }
    // The HTTP status of the final answer (after redirects); 200 for a local file read; 0 when
    // error() is not None.
    int responseCode() const { return responseCode_; }
    // The final answer's headers in arrival order; lookup ignores case, "" when absent.
    const std::vector<Header>& responseHeaders() const { return responseHeaders_; }
    std::string responseHeader(std::string_view name) const;
    // The body (empty for a download written to a file, and on any error).
    const std::string& text() const { return body_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    const std::filesystem::path& downloadFile() const { return downloadFile_; }

    struct Transfer;  // the curl side, while in flight

private:
    friend class WebRequestQueue;
    struct PassKey {};

public:
    WebRequest(PassKey, Method method, std::string url);

private:
    bool setupAllowed(const char* what) const;
    bool ownerAlive() const;
    bool isLocalFile() const;
    // Queue side.
    void start();
    void readLocalFile();
    void finishTransfer(int curlCode);
    void fail(WebError error, std::string text);
    void abort(WebError error, std::string text);
    void complete();
    void runCallback();
    // curl's write and header callbacks; user is the request.
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);

    Method method_;
    std::string url_;
    std::vector<Header> headers_;
    std::string uploadBody_;
    bool hasUploadBody_ = false;
    std::string contentType_;
    double timeoutSeconds_ = 0;
    size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    std::filesystem::path downloadFile_;
    std::filesystem::path caFile_;
    bool hasCaFile_ = false;

    enum class OwnerKind { None, Object, Token };
    OwnerKind ownerKind_ = OwnerKind::None;
    Ref<Object> ownerObject_;
    std::weak_ptr<const void> ownerToken_;
    Callback callback_;
    std::vector<std::string> maskedTexts_;
    bool webOnly_ = false;

    bool sent_ = false;
    bool done_ = false;
    WebError error_ = WebError::None;
    std::string errorText_;
    int responseCode_ = 0;
    std::vector<Header> responseHeaders_;
    std::string body_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
