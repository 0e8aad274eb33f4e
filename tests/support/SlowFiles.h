#pragma once
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/assets/Resources.h"
#include "engine/core/BackgroundWorker.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace testing_support {

// Resources of the kind ".slow" for tests of background loads. Reading one off the main thread
// waits for a permit the test hands out, so a test decides when the loading thread gets on;
// every read notes the file and whether it ran on the main thread.
struct SlowText {
    std::string text;
};
struct SlowAsset {
    std::string text;
    bool madeOnMainThread = false;
};

// A component that names slow resources from scene data.
struct SlowHolder : engine::Component {
    std::shared_ptr<SlowAsset> one;
    std::vector<std::shared_ptr<SlowAsset>> many;
    static void Fields(engine::FieldList<SlowHolder>& f) { f("one", &SlowHolder::one)("many", &SlowHolder::many); }
};

class SlowFiles {
public:
    struct Read {
        std::string name;
        bool onMainThread;
    };

    SlowFiles() {
        engine::ComponentRegistry::Register<SlowHolder>("SlowHolder");
        engine::Resources::RegisterDecoder<SlowText>({"slow"}, [state = state_](const std::filesystem::path& file) {
            bool onMain = engine::MainThread::isMainThread();
            std::unique_lock lock(state->mutex);
            if (!onMain) state->changed.wait(lock, [&] { return state->open || state->permits > 0; });
            if (!state->open && !onMain) --state->permits;
            state->reads.push_back({file.stem().string(), onMain});
            lock.unlock();
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return std::make_shared<SlowText>(SlowText{text.str()});
        });
        engine::Resources::RegisterLoader<SlowAsset>({"slow"}, [](const std::filesystem::path& file, std::string_view) {
            auto text = engine::Resources::Decode<SlowText>(file);
            if (!text) return std::shared_ptr<SlowAsset>();
            return std::make_shared<SlowAsset>(SlowAsset{text->text, engine::MainThread::isMainThread()});
        });
    }
    // Lets the loading thread through, so no later test waits behind a read left blocked here.
    ~SlowFiles() { open(); }

    void allow(int reads) {
        {
            std::lock_guard lock(state_->mutex);
            state_->permits += reads;
        }
        state_->changed.notify_all();
    }
    void open() {
        {
            std::lock_guard lock(state_->mutex);
            state_->open = true;
        }
        state_->changed.notify_all();
    }
    std::vector<Read> reads() const {
        std::lock_guard lock(state_->mutex);
        return state_->reads;
    }
    int readsOnMainThread() const {
        int count = 0;
        for (const auto& r : reads()) count += r.onMainThread;
        return count;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int permits = 0;
        bool open = false;
        std::vector<Read> reads;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Lets background loads run at their own pace for a test, as with the real clock.
class LoadsInTheBackground {
public:
    LoadsInTheBackground() : before_(engine::BackgroundWorker::waitsForCompletion()) {
        engine::BackgroundWorker::SetWaitForCompletion(false);
    }
    ~LoadsInTheBackground() { engine::BackgroundWorker::SetWaitForCompletion(before_); }

private:
    bool before_;
};

// Steps frames until `done` holds or a few seconds passed; the loading thread runs meanwhile.
template <class Test>
bool stepUntil(Test& test, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        test.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
