#include "engine/net/NetModule.h"

#include "engine/net/WebRequestQueue.h"

namespace engine {
namespace {

class NetModule final : public EngineModule {
public:
    // Before input and Update rather than after them: a request completed here has its
    // callback run and its result visible to Update and to routines resumed after Update in
    // this same frame, instead of one frame later.
    void onFrameBegin() override { WebRequestQueue::advance(); }
    void onShutdown() override { WebRequestQueue::shutdown(); }
};

}  // namespace

std::unique_ptr<EngineModule> createNetModule() { return std::make_unique<NetModule>(); }

}  // namespace engine
