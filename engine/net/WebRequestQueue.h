#pragma once
#include <chrono>
#include <cstddef>
#include <memory>

namespace engine {

class WebRequest;

// The requests in flight, over one libcurl multi handle, all on the main thread: nothing here
// starts a thread. The net module calls advance() once a frame; tests and tools without an
// engine loop call pump() or waitFor().
class WebRequestQueue {
public:
    // Moves every transfer on as far as it can go without waiting, then completes the finished
    // ones: their results are set and their callbacks run, in the order they finished.
    static void advance();
    // Waits up to maxWait for network activity (at once when something is already due), then
    // advance().
    static void pump(std::chrono::milliseconds maxWait);
    // Pumps until the request is done or the limit passes; whether it is done.
    static bool waitFor(const WebRequest& request, std::chrono::milliseconds limit);
    // Cancels everything in flight without callbacks and releases the multi handle.
    static void shutdown();
    static size_t activeCount();

private:
    friend class WebRequest;
    static void add(std::shared_ptr<WebRequest> request);
    static void detach(WebRequest& request);
    static void* multiHandle();
};

}  // namespace engine
