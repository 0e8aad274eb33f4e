#pragma once
#include <atomic>
#include <cstddef>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// The loading thread: the slow halves of background loads (reading files, parsing, decoding)
// run here one after another in the order given. Work handed to it touches no scene object and
// no engine state; what it makes is picked up on the main thread once its task is done.
class BackgroundWorker {
    class Runner;

public:
    class Task {
    public:
        bool isDone() const { return done_.load(std::memory_order_acquire); }
        // Blocks until the work ran. Main thread only, for loads that must finish in a known frame.
        void wait() const;
        // What the work threw, if it did; read after isDone().
        const std::string& failure() const { return failure_; }

    private:
        friend class Runner;
        void finish(std::string failure);
        std::atomic<bool> done_{false};
        std::string failure_;
        mutable std::mutex mutex_;
        mutable std::condition_variable finished_;
    };

    static std::shared_ptr<const Task> run(std::function<void()> work);

    // Runs work(0) .. work(count - 1) on the calling thread and a few helpers, returning once all
    // are done. For independent slow halves (several files to decode) that must be ready
    // together; the work must not throw. The helpers run the thread-exit cleanups as they end.
    static void parallel(size_t count, const std::function<void(size_t)>& work);

    // Run on the loading thread as it ends, for libraries that keep per-thread state they free
    // only when asked (a decoder's error text, say). Any thread may add one, once.
    static void AtThreadExit(std::function<void()> cleanup);

    // When on (the manual clock of tests and headless runs), a background load waits for its
    // task in the frame it would first look at it, so a load takes the same frames every run.
    static void SetWaitForCompletion(bool wait) { wait_.store(wait, std::memory_order_relaxed); }
    static bool waitsForCompletion() { return wait_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> wait_{false};
};

}  // namespace engine
