#include "engine/core/BackgroundWorker.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Never destroyed: the loading thread ends in a static destructor, which may run after these
// would have been.
std::mutex& exitMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<std::function<void()>>& exitCleanups() {
    static auto* list = new std::vector<std::function<void()>>;
    return *list;
}

}  // namespace

void BackgroundWorker::AtThreadExit(std::function<void()> cleanup) {
    std::lock_guard lock(exitMutex());
    exitCleanups().push_back(std::move(cleanup));
}

namespace {
void runExitCleanups() {
    std::lock_guard lock(exitMutex());
    for (const auto& cleanup : exitCleanups()) cleanup();
}
}  // namespace

void BackgroundWorker::parallel(size_t count, const std::function<void(size_t)>& work) {
    // A few threads: the files of one load are a handful of big ones and many small ones.
    constexpr size_t kMostThreads = 4;
    const size_t threads = std::min({count, kMostThreads, size_t(std::max(1u, std::thread::hardware_concurrency()))});
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) work(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto drain = [&] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back([&] {
            drain();
            runExitCleanups();
        });
    drain();
    for (auto& helper : helpers) helper.join();
}

// The thread itself: started with the first load, joined when the program ends.
class BackgroundWorker::Runner {
public:
    struct Job {
        std::function<void()> work;
        std::shared_ptr<Task> task;
    };

    Runner() : thread_([this] { loop(); }) {}
    ~Runner() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Work left at exit is dropped: nobody is left to pick up its result.
                if (stopping_) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::string failure;
            try {
                job.work();
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "an unknown error";
            }
            job.work = nullptr;  // what the work holds is let go here, before the main thread looks
            job.task->finish(std::move(failure));
        }
        runExitCleanups();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the queue above exists
};

void BackgroundWorker::Task::wait() const {
    if (isDone()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return isDone(); });
}

void BackgroundWorker::Task::finish(std::string failure) {
    failure_ = std::move(failure);
    {
        std::lock_guard lock(mutex_);
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

std::shared_ptr<const BackgroundWorker::Task> BackgroundWorker::run(std::function<void()> work) {
    static Runner runner;
    auto task = std::make_shared<Task>();
    runner.push(Runner::Job{std::move(work), task});
    return task;
}

}  // namespace engine
