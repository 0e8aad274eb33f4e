/*
 * Drives the sent requests from one shared list and one curl multi handle. add() puts a request on
 * the list, and on the handle too if it has a curl transfer; advance() then drops dead requests,
 * lets curl work, collects what finished and completes it. Local reads and refusals never touch
 * curl and simply fall due at the next advance(). pump() and waitFor() add waiting on top of
 * advance(). A request cancelled between frames stays listed with a null transfer_, so code
 * walking the list must check for that.
 */
#include "engine/net/WebRequestQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

struct QueueState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;  // sent and not yet completed
    bool advancing = false;
};

QueueState& state() {
    static QueueState s;
    return s;
}

void ensureCurl() {
    static bool initialised = false;
    if (!initialised) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
        // Set even after a failure, so initialisation is tried and logged once.
        initialised = true;
    }
}

}  // namespace

void* WebRequestQueue::multiHandle() {
    QueueState& s = state();
    // Created on first need, and again if a request is sent after shutdown().
    if (!s.multi) {
        ensureCurl();
        s.multi = curl_multi_init();
        if (!s.multi) Log::Error("libcurl could not create its multi handle; web requests will fail");
    }
    return s.multi;
}

void WebRequestQueue::add(std::shared_ptr<WebRequest> request) {
    WebRequest::Transfer& t = *request->transfer_;
    if (t.easy && !t.refused) {
        auto* multi = static_cast<CURLM*>(multiHandle());
        // Without a multi handle a curl error code stands in, so both failures take the same path.
        // t.multi then stays null, and the Transfer's destructor will not try to detach the
        // handle.
        CURLMcode code = multi ? curl_multi_add_handle(multi, t.easy) : CURLM_INTERNAL_ERROR;
        if (code == CURLM_OK)
            t.multi = multi;
        else
            request->fail(WebError::TransferFailed, std::string("libcurl refused the transfer: ") + curl_multi_strerror(code));
    }
    state().active.push_back(std::move(request));
}

void WebRequestQueue::advance() {
    QueueState& s = state();
    // A callback that pumps again would complete requests under the loop below.
    if (s.advancing) return;
    s.advancing = true;

    // Owners destroyed since the last frame take their requests with them.
    for (auto& request : s.active)
        if (!request->done_ && !request->ownerAlive()) request->abort(WebError::Cancelled, "its owner was destroyed");
    // Must come before the loops below: they dereference transfer_, which abort() and cancel()
    // have already reset on done requests.
    std::erase_if(s.active, [](const std::shared_ptr<WebRequest>& r) { return r->done_; });

    std::vector<std::shared_ptr<WebRequest>> finished;
    for (auto& request : s.active)
        if (request->transfer_->local || request->transfer_->refused) finished.push_back(request);

    bool onCurl = std::any_of(s.active.begin(), s.active.end(),
                              [](const std::shared_ptr<WebRequest>& r) { return r->transfer_->multi != nullptr; });
    if (onCurl) {
        int running = 0;
        // Does not wait for the network; onHeader() and onBody() run inside this call.
        CURLMcode code = curl_multi_perform(s.multi, &running);
        if (code != CURLM_OK) Log::Warning(std::string("libcurl could not advance its transfers: ") + curl_multi_strerror(code));
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            WebRequest* raw = nullptr;
            // The pointer start() stored with CURLOPT_PRIVATE; it is looked up in the list to get
            // the owning shared_ptr.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = std::find_if(s.active.begin(), s.active.end(),
                                   [&](const std::shared_ptr<WebRequest>& r) { return r.get() == raw; });
            if (it == s.active.end()) continue;
            WebRequest::Transfer& t = *(*it)->transfer_;
            t.curlDone = true;
            // Copied before the handle is removed, because the message does not survive
            // curl_multi_remove_handle().
            t.curlCode = message->data.result;
            // Off the multi handle now, so that a callback shutting the queue down cannot pull
            // the handle from under the completion below.
            curl_multi_remove_handle(s.multi, t.easy);
            t.multi = nullptr;
            finished.push_back(*it);
        }
    }
    // Finished requests leave the list before any callback runs, so a callback may send() or shut
    // down without disturbing the loop below; finished keeps them alive meanwhile.
    std::erase_if(s.active, [&](const std::shared_ptr<WebRequest>& r) {
        return std::find(finished.begin(), finished.end(), r) != finished.end();
    });

    for (auto& request : finished) {
        // An earlier callback of this batch may have cancelled it.
        if (request->done_) continue;
        request->complete();
        request->runCallback();
    }
    s.advancing = false;
}

void WebRequestQueue::pump(std::chrono::milliseconds maxWait) {
    QueueState& s = state();
    bool localDue = std::any_of(s.active.begin(), s.active.end(), [](const std::shared_ptr<WebRequest>& r) {
        // done_ is tested first, since a cancelled request has no Transfer to look at.
        return !r->done_ && (r->transfer_->local || r->transfer_->refused);
    });
    bool onCurl = std::any_of(s.active.begin(), s.active.end(),
                              [](const std::shared_ptr<WebRequest>& r) { return r->transfer_ && r->transfer_->multi; });
    if (onCurl && !localDue) {
        int count = static_cast<int>(std::max<int64_t>(0, maxWait.count()));
        curl_multi_poll(s.multi, nullptr, 0, count, nullptr);
    }
    advance();
}

bool WebRequestQueue::waitFor(const WebRequest& request, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // An unsent request is not in the queue, so pumping could never finish it.
    if (!request.isSent()) return request.isDone();
    auto deadline = Clock::now() + limit;
    while (!request.isDone()) {
        auto now = Clock::now();
        if (now >= deadline) break;
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Waits in slices of at most 20 ms: with 5 ms left it waits no more than 5. A limit of 0
        // does not pump at all.
        pump(std::min(remaining, std::chrono::milliseconds(20)));
    }
    return request.isDone();
}

void WebRequestQueue::shutdown() {
    QueueState& s = state();
    auto requests = std::move(s.active);
    s.active.clear();
    // Aborting comes before the cleanup below, because each Transfer's destructor still detaches
    // its handle from the multi handle.
    for (auto& request : requests)
        if (!request->done_) request->abort(WebError::Cancelled, "the web request queue shut down");
    requests.clear();
    if (s.multi) {
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

size_t WebRequestQueue::activeCount() {
    const QueueState& s = state();
    // Cancelled requests stay listed until the next advance() and are not counted.
    return static_cast<size_t>(std::count_if(s.active.begin(), s.active.end(),
                                             [](const std::shared_ptr<WebRequest>& r) { return !r->done_; }));
}

}  // namespace engine
