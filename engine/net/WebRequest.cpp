/*
 * Holds the setup and the endings of a request, around the curl work done in start() and
 * finishTransfer(). The setters fill members until send() creates the Transfer, lets start()
 * prepare it and hands the request to the queue. The queue later calls complete(), which takes a
 * recorded refusal, a local read or a curl result, in that order, and then runCallback(). Failures
 * and cancel() go through abort(), and whichever way a request ends, transfer_ is null once done_
 * is set.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

using webtext::equalsIgnoreCase;
using webtext::startsWithIgnoreCase;

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(PassKey{}, Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url) {
    return std::make_shared<WebRequest>(PassKey{}, Method::Post, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Post(std::move(url));
    request->setBody(std::move(body), std::move(contentType));
    return request;
}

// std::make_shared needs a public constructor. The factories pass the private PassKey and leave
// the object in a shared_ptr, which shared_from_this() in send() depends on.
WebRequest::WebRequest(PassKey, Method method, std::string url) : method_(method), url_(std::move(url)) {}

WebRequest::~WebRequest() = default;

// Settings must stay fixed after send(): curl reads the upload body straight from uploadBody_, so
// replacing it during the transfer would leave curl with a dangling pointer.
bool WebRequest::setupAllowed(const char* what) const {
    if (!sent_) return true;
    Log::Warning(std::string("WebRequest::") + what + " after send() ignored for " + redactedUrl());
    return false;
}

WebRequest& WebRequest::setHeader(std::string name, std::string value) {
    if (!setupAllowed("setHeader")) return *this;
    // A replaced header keeps its first spelling and place: "accept" set after "Accept" changes
    // only the value.
    auto same = std::find_if(headers_.begin(), headers_.end(),
                             [&](const Header& h) { return equalsIgnoreCase(h.first, name); });
    if (same != headers_.end())
        same->second = std::move(value);
    else
        headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::setBody(std::string body, std::string contentType) {
    if (!setupAllowed("setBody")) return *this;
    uploadBody_ = std::move(body);
    hasUploadBody_ = true;
    contentType_ = std::move(contentType);
    return *this;
}

WebRequest& WebRequest::setTimeout(double seconds) {
    if (!setupAllowed("setTimeout")) return *this;
    // Negative values and NaN fail the comparison too and become 0, for which start() sets no time
    // limit.
    timeoutSeconds_ = seconds > 0 ? seconds : 0;
    return *this;
}

WebRequest& WebRequest::setMaxResponseBytes(size_t bytes) {
    if (!setupAllowed("setMaxResponseBytes")) return *this;
    maxResponseBytes_ = bytes;
    return *this;
}

WebRequest& WebRequest::setDownloadFile(std::filesystem::path file) {
    if (!setupAllowed("setDownloadFile")) return *this;
    downloadFile_ = std::move(file);
    return *this;
}

WebRequest& WebRequest::setCaFile(std::filesystem::path file) {
    if (!setupAllowed("setCaFile")) return *this;
    caFile_ = std::move(file);
    // Kept apart from the path so that an explicitly empty file still overrides the default one.
    hasCaFile_ = true;
    return *this;
}

WebRequest& WebRequest::setOwner(Ref<Object> owner) {
    if (!setupAllowed("setOwner")) return *this;
    ownerKind_ = OwnerKind::Object;
    ownerObject_ = owner;
    ownerToken_.reset();
    return *this;
}

WebRequest& WebRequest::setOwner(std::weak_ptr<const void> token) {
    if (!setupAllowed("setOwner")) return *this;
    // One owner at a time: each overload clears the other's. An empty or expired token counts as
    // dead, so the next advance() cancels the request.
    ownerKind_ = OwnerKind::Token;
    ownerToken_ = std::move(token);
    ownerObject_.reset();
    return *this;
}

WebRequest& WebRequest::onComplete(Callback callback) {
    if (!setupAllowed("onComplete")) return *this;
    callback_ = std::move(callback);
    return *this;
}

WebRequest& WebRequest::setMaskedTexts(std::vector<std::string> texts) {
    if (!setupAllowed("setMaskedTexts")) return *this;
    // Empty texts are dropped because find() would match them at every position and masked() would
    // insert stars without end.
    maskedTexts_.clear();
    for (auto& t : texts)
        if (!t.empty()) maskedTexts_.push_back(std::move(t));
    // Longer first, so that a text holding a shorter one is masked whole.
    std::sort(maskedTexts_.begin(), maskedTexts_.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return *this;
}

WebRequest& WebRequest::setWebOnly() {
    if (!setupAllowed("setWebOnly")) return *this;
    webOnly_ = true;
    return *this;
}

std::string WebRequest::masked(std::string text) const {
    for (const std::string& secret : maskedTexts_) {
        // The search resumes behind the three stars just written: with "ab" masked, "xabab"
        // becomes "x***ab" and then "x******".
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

std::string WebRequest::redactedUrl() const { return masked(redactUrl(url_)); }

std::string WebRequest::responseHeader(std::string_view name) const {
    for (const Header& h : responseHeaders_)
        if (equalsIgnoreCase(h.first, name)) return h.second;
    return {};
}

bool WebRequest::ownerAlive() const {
    switch (ownerKind_) {
        case OwnerKind::None: return true;
        case OwnerKind::Object: return bool(ownerObject_);
        case OwnerKind::Token: return !ownerToken_.expired();
    }
    return true;
}

// Tests "file:" without the slashes, so that "file:/x" is also kept from curl and gets its refusal
// in start().
bool WebRequest::isLocalFile() const { return startsWithIgnoreCase(url_, "file:"); }

std::shared_ptr<WebRequest> WebRequest::send() {
    auto self = shared_from_this();
    if (sent_ || done_) {
        Log::Warning("WebRequest::send() called twice, or after cancel(), for " + redactedUrl());
        return self;
    }
    sent_ = true;
    transfer_ = std::make_unique<Transfer>();
    start();
    WebRequestQueue::add(self);
    return self;
}

// Only records the refusal, since this runs inside send(); complete() turns it into a result in a
// later advance(). Needs a live transfer_.
void WebRequest::fail(WebError error, std::string text) {
    transfer_->refused = true;
    transfer_->refusedError = error;
    transfer_->refusedText = std::move(text);
}

// The text is taken by value because it may have been built from the Transfer destroyed on the
// first line. Headers and body are cleared since a broken transfer may have filled part of them.
void WebRequest::abort(WebError error, std::string text) {
    transfer_.reset();
    error_ = error;
    // libcurl names the host in its messages; it may carry a masked text outside any URL.
    errorText_ = masked(redactUrlsInText(masked(std::move(text))));
    responseCode_ = 0;
    responseHeaders_.clear();
    body_.clear();
    if (error == WebError::Cancelled) callback_ = nullptr;
    done_ = true;
}

void WebRequest::complete() {
    if (done_) return;
    Transfer& t = *transfer_;
    if (t.refused) {
        WebError error = t.refusedError;
        std::string text = std::move(t.refusedText);
        return abort(error, std::move(text));
    }
    if (t.local) return readLocalFile();
    finishTransfer(t.curlCode);
}

void WebRequest::runCallback() {
    if (!callback_) return;
    // Moved out before the call, so it runs at most once and a cancel() from inside it cannot
    // destroy the function being executed. Exceptions stop here; one escaping into advance() would
    // leave its advancing flag set and block later frames.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (!ownerAlive()) return;
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Error("Completion of the web request to " + redactedUrl() + " failed: " + masked(redactUrlsInText(e.what())));
    } catch (...) {
        Log::Error("Completion of the web request to " + redactedUrl() + " failed");
    }
}

void WebRequest::cancel() {
    callback_ = nullptr;
    if (done_) return;
    abort(WebError::Cancelled, "cancelled");
}

}  // namespace engine
