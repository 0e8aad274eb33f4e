/*
 * Carries work from any thread to the one that calls runPending, which takes the whole queue in
 * one swap and runs it in posting order.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::vector<std::function<void()>> g_running;
std::atomic<std::thread::id> g_mainId{std::this_thread::get_id()};

}  // namespace

void MainThread::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::runPending() {
    {
        std::lock_guard lock(g_mutex);
        // g_running is empty between calls, so the swap leaves an empty queue. Posted work must
        // not call runPending, which would change g_running under the loop.
        std::swap(g_running, g_queue);
    }
    // Run outside the lock: work may post more, which waits for the next frame.
    for (auto& work : g_running) {
        // Caught per item, so one failure does not drop the rest.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread work failed: ") + e.what());
        }
    }
    g_running.clear();
}

bool MainThread::isMainThread() { return std::this_thread::get_id() == g_mainId; }

void MainThread::markCurrentThreadAsMain() { g_mainId = std::this_thread::get_id(); }

}  // namespace engine
