#pragma once
#include <functional>

namespace engine {

// The main-thread queue: other threads (an ad SDK's callbacks, decoders) post work here and
// the engine runs it once a frame, before the fixed steps. Posting never blocks on the frame.
class MainThread {
public:
    static void post(std::function<void()> work);
    static void runPending();
    static bool isMainThread();
    static void markCurrentThreadAsMain();
};

}  // namespace engine
