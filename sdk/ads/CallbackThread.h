#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::ads {

// The thread an ad network's callbacks arrive on, as a real network's do. Work is scheduled
// for a moment of the engine's real time; at the end of each frame the main thread hands the
// work that has come due to the thread and waits until it has run, so a callback of frame N
// always reaches game code (through the main-thread queue) in frame N + 1 and every run plays
// the same. Work scheduled by a callback waits for the next frame's hand-over. No lock is held
// while work runs.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Any thread: run work on the callback thread once delaySeconds of real time have passed
    // since the last time the main thread told (at least until the next hand-over).
    void schedule(double delaySeconds, std::function<void()> work);

    // Main thread, once a frame: the real time now.
    void setNow(double now);
    // Main thread, end of frame: run what is due by now and wait for it (a bounded wait: a
    // callback that blocks is reported and left running).
    void deliverDue(double now);

    bool isCallbackThread() const;
    size_t pendingCount() const;
    // Drops pending work and joins the thread; later schedules are ignored.
    void stop();

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Item> scheduled_;
    std::vector<std::function<void()>> batch_;
    uint64_t batchesGiven_ = 0;
    uint64_t batchesDone_ = 0;
    uint64_t nextOrder_ = 0;
    std::atomic<double> now_{0};
    bool stopping_ = false;
    bool stopped_ = false;
    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};
};

}  // namespace sdk::ads
