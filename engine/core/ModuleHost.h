#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

// The running frame loop as the services see it: the modules it drives once a frame, in the
// order they were added. A service may join late (the first tween puts the tween module in)
// or say that it paces the frames itself (a window that waits for the display).
class ModuleHost {
public:
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    // The loop that runs now, or none between engines.
    static ModuleHost* running() { return running_; }

    void addModule(std::unique_ptr<EngineModule> module) {
        if (module) modules_.push_back(std::move(module));
    }
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // Sleeping to the target frame rate is left to a module that already waits for the display.
    void setPacedByModule(bool paced) { pacedByModule_ = paced; }
    bool pacedByModule() const { return pacedByModule_; }

protected:
    ModuleHost() = default;
    ~ModuleHost() = default;
    static void setRunning(ModuleHost* host) { running_ = host; }

    std::vector<std::unique_ptr<EngineModule>> modules_;

private:
    bool pacedByModule_ = false;
    static inline ModuleHost* running_ = nullptr;
};

}  // namespace engine
