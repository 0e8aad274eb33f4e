// The transfer of a request: the curl handle and its callbacks, the checks of what may be sent,
// downloads through a temporary file, local files, and the result curl reports.
#include "engine/net/WebTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequestQueue.h"

namespace engine {
namespace {

using webtext::equalsIgnoreCase;
using webtext::lower;
using webtext::startsWithIgnoreCase;

namespace fs = std::filesystem;

// Redirects may not take a request anywhere but the web.
constexpr const char* kWebProtocols = "http,https";
// An eleventh redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS.
constexpr long kMaxRedirects = 10;
// Headers are not bodies; a server sending this much of them is misbehaving.
constexpr size_t kMaxHeaderBytes = 256 * 1024;

// A function-local static is built on first use, so the setter works even when called during
// another file's static initialisation.
fs::path& defaultCaFile() {
    static fs::path file;
    return file;
}

std::vector<std::string>& testHostMapping() {
    static std::vector<std::string> entries;
    return entries;
}

// RFC 9110 token characters: anything else in a header name could split or smuggle headers.
bool isHeaderNameValid(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
        // strchr() also finds the terminating NUL of its list, so a NUL in the name would count as
        // allowed without the second test.
        if (!ok || c == '\0') return false;
    }
    return true;
}

bool isHeaderValueValid(std::string_view value) {
    // The explicit length 3 keeps the NUL in the set; a view built from the bare literal would end
    // before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Returns the digit's value, 15 for 'F' as for 'f', or -1 when c is no hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "file:///abs/path" or "file://localhost/abs/path" -> "/abs/path". Escapes (%20) are decoded;
// a '%' that starts no escape is kept, since the song loader writes plain paths after "file://".
// Another host, a relative path or an escaped NUL is refused.
std::optional<fs::path> localPathOf(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    // Matched with its slash, so that "localhostile/x" does not pass as localhost, but removed
    // without it, so that the path keeps its leading slash.
    if (startsWithIgnoreCase(rest, "localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    std::string path;
    path.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        // Both digits must exist and be hex: "/a%20b%zz" gives "/a b%zz", and a "%4" at the very
        // end stays as it is.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            char c = char(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            // A NUL would cut the path short when it is passed on as a C string, naming another
            // file than the address did.
            if (c == '\0') return std::nullopt;
            path.push_back(c);
            i += 2;
        } else {
            if (rest[i] == '\0') return std::nullopt;
            path.push_back(rest[i]);
        }
    }
    return fs::path(path);
}

// The scheme of a web address, lower case, or none when curl's parser rejects the address.
std::optional<std::string> webSchemeOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<std::string> result;
    // With no flags curl guesses no scheme, so "example.com/x" is rejected instead of being taken
    // for http.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
            // Copied at once, because curl allocated the string and curl_free() releases it on the
            // next line.
            result = scheme;
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    if (result) std::transform(result->begin(), result->end(), result->begin(), lower);
    return result;
}

// Loopback never goes through a proxy, whatever the environment says about other hosts.
const std::string& noProxyList() {
    static const std::string list = [] {
        std::string value = "localhost,127.0.0.1,::1";
        for (const char* name : {"NO_PROXY", "no_proxy"}) {
            if (const char* env = std::getenv(name); env && *env) {
                value += ",";
                value += env;
                break;
            }
        }
        return value;
    }();
    return list;
}

// A temporary file beside the target, so that the final rename stays on one file system.
std::FILE* openTempBeside(const fs::path& target, fs::path& temp, std::string& error) {
    static unsigned counter = 0;
    fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates programs writing to the same folder and the counter separates
        // downloads within one: "song.ogg" in process 812 first tries "song.ogg.812-1.part".
        fs::path candidate = folder / (target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                       std::to_string(++counter) + ".part");
        // The "x" makes fopen() fail if the file exists, so another download's temporary is never
        // overwritten.
        if (std::FILE* f = std::fopen(candidate.c_str(), "wbx")) {
            temp = candidate;
            return f;
        }
        // Only a name collision is worth another number; a missing folder or a lack of permission
        // would fail the same way each time.
        if (errno != EEXIST) break;
    }
    error = "cannot create a temporary file beside " + target.string() + ": " + std::strerror(errno);
    return nullptr;
}

// Turns the finished temporary into the target. The data is flushed and synced before the rename,
// so that the target's name does not come to point at content still waiting to be written. The
// file is closed even after a failed flush, and the caller's pointer is nulled so that the
// Transfer's destructor neither closes it again nor removes anything; failures therefore delete
// the temporary here.
bool commitTemp(std::FILE*& file, const fs::path& temp, const fs::path& target, std::string& error) {
    bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    file = nullptr;
    if (!ok) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot move the download to " + target.string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

// Maps curl's result to the engine's error. The Transfer is needed because a write error only says
// that one of our callbacks stopped the transfer, and its flags tell why.
WebError errorOf(CURLcode code, const WebRequest::Transfer& t) {
    switch (code) {
        case CURLE_OK: return WebError::None;
        // The address itself was checked before sending, so these come from a redirect.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS: return WebError::RedirectRefused;
        case CURLE_URL_MALFORMAT: return WebError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return WebError::HostNotFound;
        case CURLE_COULDNT_CONNECT: return WebError::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return WebError::Tls;
        // Reported by curl's own size limit; the callbacks' limits arrive as a write error
        // instead.
        case CURLE_FILESIZE_EXCEEDED: return WebError::TooLarge;
        case CURLE_WRITE_ERROR:
            if (t.tooLarge) return WebError::TooLarge;
            if (t.fileWriteFailed) return WebError::FileFailed;
            return WebError::TransferFailed;
        default: return WebError::TransferFailed;
    }
}

}  // namespace

size_t WebRequest::onBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<WebRequest*>(user);
    WebRequest::Transfer& t = *request.transfer_;
    size_t length = size * count;
    // Written as a subtraction because received never exceeds cap, so it cannot wrap, whereas a
    // sum could. With a cap of 100 and 90 received, 10 more bytes pass and 11 are refused, and
    // nothing of the refused chunk is stored.
    if (length > t.cap - t.received) {
        t.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.received += length;
    // The sink is chosen once, at the first chunk, when the status is known. An error page goes to
    // memory even for a download, so the caller can read it through text().
    if (!t.sinkChosen) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.toFile = t.file != nullptr && status >= 200 && status < 300;
        t.sinkChosen = true;
    }
    if (t.toFile) {
        if (std::fwrite(data, 1, length, t.file) != length) {
            t.fileWriteFailed = true;
            return 0;
        }
    } else {
        request.body_.append(data, length);
    }
    return length;
}

size_t WebRequest::onHeader(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<WebRequest*>(user);
    WebRequest::Transfer& t = *request.transfer_;
    size_t length = size * count;
    // Added up over the whole redirect chain and not reset at a new status line, so many answers
    // together cannot pass the limit either.
    t.headerBytes += length;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.tooLarge = true;
        return 0;
    }
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Every answer of a redirect chain starts with its status line; only the last one's headers
    // describe the body we keep.
    if (line.starts_with("HTTP/")) {
        request.responseHeaders_.clear();
        return length;
    }
    size_t colon = line.find(':');
    // Skips lines without a name, such as the blank one that ends the headers. Returning the full
    // length tells curl to carry on.
    if (colon == std::string_view::npos || colon == 0) return length;
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    request.responseHeaders_.emplace_back(std::string(name), std::string(value));
    return length;
}

// The clean-up for every way a request can end. The handle must leave the multi handle before it
// is freed, and the lists go after it because curl uses them without copying. A file still open
// here was never committed, so it is closed and its temporary deleted.
WebRequest::Transfer::~Transfer() {
    if (easy) {
        if (multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    if (headers) curl_slist_free_all(headers);
    if (resolve) curl_slist_free_all(resolve);
    if (file) {
        std::fclose(file);
        std::error_code ignored;
        fs::remove(tempFile, ignored);
    }
}

void WebRequest::SetDefaultCaFile(std::filesystem::path file) { defaultCaFile() = std::move(file); }
void WebRequest::SetTestHostMapping(std::vector<std::string> entries) { testHostMapping() = std::move(entries); }
const std::filesystem::path& WebRequest::DefaultCaFile() { return defaultCaFile(); }

// Runs inside send(): checks the request and prepares its Transfer without any network traffic.
// Each problem goes to fail() and ends the setup, leaving complete() to report it in a later
// frame. What was already opened stays in the Transfer, whose destructor releases it.
void WebRequest::start() {
    Transfer& t = *transfer_;
    t.cap = maxResponseBytes_;

    // Comes before the file branch, so a web-only request never gets as far as a local path.
    if (webOnly_ && isLocalFile())
        return fail(WebError::InvalidRequest, "only http and https addresses are fetched here, not " + redactedUrl());
    if (isLocalFile()) {
        if (!startsWithIgnoreCase(url_, "file://")) return fail(WebError::InvalidRequest, "a file address must start with file://");
        auto path = localPathOf(url_);
        if (!path) return fail(WebError::InvalidRequest, "a file address must name an absolute path on this machine");
        if (method_ != Method::Get) return fail(WebError::InvalidRequest, "a local file can only be read with GET");
        t.local = true;
        t.localPath = std::move(*path);
        return;
    }

    auto scheme = webSchemeOf(url_);
    if (!scheme) return fail(WebError::InvalidRequest, "malformed address " + redactedUrl());
    if (*scheme != "http" && *scheme != "https")
        return fail(WebError::InvalidRequest, "scheme \"" + *scheme + "\" is not allowed; only http, https and file are");
    // Checked before names and values are joined into header lines below, where a line break in
    // either would start a header of its own.
    for (const Header& h : headers_) {
        if (!isHeaderNameValid(h.first)) return fail(WebError::InvalidRequest, "bad header name \"" + h.first + "\"");
        if (!isHeaderValueValid(h.second))
            return fail(WebError::InvalidRequest, "header \"" + h.first + "\" holds a line break or NUL");
    }
    if (!isHeaderValueValid(contentType_)) return fail(WebError::InvalidRequest, "content type holds a line break or NUL");

    // Opened after the checks, so a refused address creates no file, and before the transfer, so
    // an unwritable folder fails without contacting the server.
    if (!downloadFile_.empty()) {
        std::string error;
        t.file = openTempBeside(downloadFile_, t.tempFile, error);
        if (!t.file) return fail(WebError::FileFailed, error);
    }

    t.easy = curl_easy_init();
    if (!t.easy) return fail(WebError::TransferFailed, "libcurl could not create a transfer");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // curl keeps this as a raw pointer, here and for both callbacks. It stays valid because the
    // queue holds a shared_ptr during the transfer and the request owns the handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate was issued for the host name in the
    // address.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The request's own setting wins even when empty; an empty path leaves CURLOPT_CAINFO unset,
    // and with it curl's default store.
    const fs::path& ca = hasCaFile_ ? caFile_ : defaultCaFile();
    if (!ca.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    if (!testHostMapping().empty()) {
        // curl_slist_append() returns null on failure and leaves the old list intact, so the old
        // pointer is kept rather than lost.
        for (const std::string& entry : testHostMapping())
            if (curl_slist* grown = curl_slist_append(t.resolve, entry.c_str())) t.resolve = grown;
        curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.resolve);
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequest::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    // Lets curl refuse an answer by its announced length before the body arrives; onBody() counts
    // the real bytes for answers that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));
    if (timeoutSeconds_ > 0) {
        // A week is "no limit" for any request of a game, and keeps the milliseconds in range.
        double ms = std::min(timeoutSeconds_, 7.0 * 24 * 3600) * 1000.0;
        // Rounded to the nearest millisecond but at least 1, because curl takes 0 as no limit:
        // 0.0001 s is 0.1 ms and would otherwise round down to 0.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(ms + 0.5)));
    }

    if (method_ == Method::Post || hasUploadBody_) {
        // The size is given explicitly so that a body may contain NUL bytes; curl would otherwise
        // measure it with strlen().
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(uploadBody_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, uploadBody_.data());
        // A body on a GET: curl would send it as a POST unless told the method word.
        if (method_ == Method::Get) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    auto append = [&](const std::string& line) {
        if (curl_slist* grown = curl_slist_append(t.headers, line.c_str())) t.headers = grown;
    };
    bool contentTypeSet = false;
    for (const Header& h : headers_) {
        contentTypeSet = contentTypeSet || equalsIgnoreCase(h.first, "Content-Type");
        // "Name;" is curl's spelling of a header sent with an empty value.
        append(h.second.empty() ? h.first + ";" : h.first + ": " + h.second);
    }
    // A Content-Type given through setHeader() wins over the one from setBody(). With neither,
    // curl adds its form type to a POST.
    if (!contentType_.empty() && !contentTypeSet) append("Content-Type: " + contentType_);
    // Bodies go at once; waiting for "100 Continue" costs a round trip or a second.
    if (method_ == Method::Post || hasUploadBody_) append("Expect:");
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Reads the whole file within one advance(). Every failure goes through abort(), which also
// removes a temporary left open in the Transfer.
void WebRequest::readLocalFile() {
    Transfer& t = *transfer_;
    std::error_code ec;
    // Directories and devices are refused as well, since they have no fixed size to check against
    // the cap.
    if (!fs::is_regular_file(t.localPath, ec)) return abort(WebError::FileFailed, "no file at " + t.localPath.string());
    uintmax_t size = fs::file_size(t.localPath, ec);
    if (ec) return abort(WebError::FileFailed, "cannot read " + t.localPath.string() + ": " + ec.message());
    // Checked before the buffer is allocated; a file of exactly the cap's size is still read.
    if (size > maxResponseBytes_)
        return abort(WebError::TooLarge, t.localPath.string() + " is larger than " + std::to_string(maxResponseBytes_) + " bytes");

    std::ifstream in(t.localPath, std::ios::binary);
    std::string content(static_cast<size_t>(size), '\0');
    // Asks for exactly the size measured above: a file that shrank since then fails here, while
    // bytes added later are left out. An empty file reads 0 bytes and succeeds.
    if (!in || !in.read(content.data(), static_cast<std::streamsize>(size)))
        return abort(WebError::FileFailed, "cannot read " + t.localPath.string());

    if (!downloadFile_.empty()) {
        std::string error;
        t.file = openTempBeside(downloadFile_, t.tempFile, error);
        if (!t.file) return abort(WebError::FileFailed, error);
        if (std::fwrite(content.data(), 1, content.size(), t.file) != content.size())
            return abort(WebError::FileFailed, "cannot write " + t.tempFile.string());
        if (!commitTemp(t.file, t.tempFile, downloadFile_, error)) return abort(WebError::FileFailed, error);
    } else {
        body_ = std::move(content);
    }
    // Gives a local read the status of a good answer, so succeeded() holds for it too.
    responseCode_ = 200;
    transfer_.reset();
    done_ = true;
}

// Turns curl's result into the request's. CURLE_OK means only that an answer arrived, so a 404
// leaves error_ at None and is told by its status.
void WebRequest::finishTransfer(int curlCode) {
    Transfer& t = *transfer_;
    auto code = static_cast<CURLcode>(curlCode);
    WebError error = errorOf(code, t);
    if (error != WebError::None) {
        std::string text;
        // Our own flags come first, because curl's message would mention only a failed write and
        // not its cause.
        if (t.tooLarge)
            text = "the answer is larger than " + std::to_string(maxResponseBytes_) + " bytes";
        else if (t.fileWriteFailed)
            text = "cannot write " + t.tempFile.string();
        else if (t.errorBuffer[0] != '\0')
            text = t.errorBuffer;
        else
            text = curl_easy_strerror(code);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return abort(error, std::move(text));
    }

    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tests the open file rather than toFile, so a 2xx answer with no body still produces an empty
    // download.
    if (t.file) {
        if (status >= 200 && status < 300) {
            std::string writeError;
            // If the file cannot be put in place the request fails, although the server answered;
            // abort() then clears the headers as well.
            if (!commitTemp(t.file, t.tempFile, downloadFile_, writeError)) return abort(WebError::FileFailed, writeError);
        }
        // Otherwise the Transfer's destructor removes the temporary: an error page never
        // replaces a good file.
    }
    responseCode_ = static_cast<int>(status);
    // The reference t dangles from here on, so everything needed from the Transfer has to be read
    // before this.
    transfer_.reset();
    done_ = true;
}

}  // namespace engine
