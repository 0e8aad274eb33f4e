#include "sdk/ads/CallbackThread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace sdk::ads {
namespace {

// Long enough for any callback that only posts and logs; a callback that takes longer is a
// fault in it, and the frame goes on rather than hang.
constexpr auto kHandOverLimit = std::chrono::seconds(5);
// Frame times are sums of many small steps; a delay of 0.5 s is due after 30 frames of 1/60 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

CallbackThread::~CallbackThread() { stop(); }

void CallbackThread::schedule(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (stopping_ || stopped_) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    double due = now_.load() + std::max(0.0, delaySeconds);
    scheduled_.push_back(Item{due, nextOrder_++, std::move(work)});
}

void CallbackThread::setNow(double now) { now_.store(now); }

void CallbackThread::deliverDue(double now) {
    now_.store(now);
    std::unique_lock lock(mutex_);
    if (stopping_ || stopped_ || scheduled_.empty()) return;
    std::vector<Item> due;
    std::vector<Item> later;
    for (auto& item : scheduled_) (item.due <= now + kTimeSlack ? due : later).push_back(std::move(item));
    scheduled_ = std::move(later);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& item : due) batch_.push_back(std::move(item.work));
    uint64_t mine = ++batchesGiven_;
    wake_.notify_one();
    if (!done_.wait_for(lock, kHandOverLimit, [&] { return batchesDone_ >= mine || stopped_; }))
        engine::Log::Error("Ad callbacks are still running after 5 s; the frame goes on without them");
}

bool CallbackThread::isCallbackThread() const { return std::this_thread::get_id() == threadId_.load(); }

size_t CallbackThread::pendingCount() const {
    std::lock_guard lock(mutex_);
    return scheduled_.size() + batch_.size();
}

void CallbackThread::stop() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (stopped_ && !thread_.joinable()) return;
        stopping_ = true;
        scheduled_.clear();
        thread = std::move(thread_);
    }
    wake_.notify_all();
    if (thread.joinable()) {
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();  // stopped from one of its own callbacks
        else thread.join();
    }
    std::lock_guard lock(mutex_);
    stopped_ = true;
    batch_.clear();
    done_.notify_all();
}

void CallbackThread::run() {
    threadId_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !batch_.empty(); });
        if (stopping_) break;
        auto work = std::move(batch_);
        batch_.clear();
        uint64_t taken = batchesGiven_;
        lock.unlock();
        for (auto& w : work) {
            try {
                w();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("An ad callback failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("An ad callback failed");
            }
        }
        work.clear();  // captured state goes away on this thread, before the frame goes on
        lock.lock();
        batchesDone_ = taken;
        done_.notify_all();
    }
}

}  // namespace sdk::ads
