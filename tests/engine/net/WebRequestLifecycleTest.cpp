#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/net/NetModule.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "TestEngine.h"
#include "https/HttpsTestServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::HttpsTestServer;

// Notes the frame in which Update first sees its request done, and the frame in which a
// routine waiting on it resumes.
struct Watcher : Component {
    std::shared_ptr<WebRequest> request;
    int64_t updateFrame = -1;
    int64_t routineFrame = -1;
    std::string seen;

    void Update() override {
        if (updateFrame < 0 && request && request->isDone()) updateFrame = Time::frameCount();
    }
    Routine await() {
        co_await request;
        routineFrame = Time::frameCount();
        seen = request->succeeded() ? request->text() : std::string("error: ") + toString(request->error());
    }
};

// Pumps for a while without expecting completion: long enough for a transfer to reach the
// server.
void pumpFor(std::chrono::milliseconds duration) {
    auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) WebRequestQueue::pump(10ms);
}

class WebRequestLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowReached = true;
            server.sleepUnlessStopping(5s);
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.start());
        WebRequest::SetDefaultCaFile(server.caFile());
    }

    void TearDown() override {
        WebRequestQueue::shutdown();
        WebRequest::SetDefaultCaFile({});
    }

    HttpsTestServer server;
    std::atomic<bool> slowReached{false};
};

TEST_F(WebRequestLifecycleTest, CallbackRunsOnceInALaterPumpNeverInsideSend) {
    int calls = 0;
    int codeSeen = 0;
    auto request = WebRequest::Get(server.url("/hello"));
    request->onComplete([&](WebRequest& r) {
        ++calls;
        codeSeen = r.responseCode();
    });
    request->send();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(WebRequestQueue::waitFor(*request, 10s));
    pumpFor(50ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(codeSeen, 200);
}

TEST_F(WebRequestLifecycleTest, DestroyedOwnerCancelsTheTransferWithoutCallback) {
    World world;
    GameObject* object = GameObject::Create("Banner");
    ASSERT_NE(object, nullptr);
    auto token = std::make_shared<int>(0);

    struct Case {
        const char* name;
        std::function<void(WebRequest&)> own;
        std::function<void()> destroyOwner;
    };
    const Case cases[] = {
        {"scene object", [&](WebRequest& r) { r.setOwner(Ref<Object>(object)); },
         [&] { GameObject::DestroyImmediate(object); }},
        {"weak token", [&](WebRequest& r) { r.setOwner(std::weak_ptr<const void>(token)); }, [&] { token.reset(); }},
    };
    for (const Case& c : cases) {
        slowReached = false;
        bool called = false;
        auto request = WebRequest::Get(server.url("/slow"));
        c.own(*request);
        request->onComplete([&](WebRequest&) { called = true; });
        request->send();
        auto until = std::chrono::steady_clock::now() + 5s;
        while (!slowReached && std::chrono::steady_clock::now() < until) WebRequestQueue::pump(10ms);
        ASSERT_TRUE(slowReached) << c.name;

        c.destroyOwner();
        WebRequestQueue::advance();
        EXPECT_TRUE(request->isDone()) << c.name;
        EXPECT_EQ(request->error(), WebError::Cancelled) << c.name;
        EXPECT_EQ(WebRequestQueue::activeCount(), 0u) << c.name;
        pumpFor(50ms);
        EXPECT_FALSE(called) << c.name;
    }
}

TEST_F(WebRequestLifecycleTest, LiveOwnerGetsItsCallback) {
    World world;
    GameObject* object = GameObject::Create("Banner");
    bool called = false;
    auto request = WebRequest::Get(server.url("/hello"));
    request->setOwner(Ref<Object>(object)).onComplete([&](WebRequest&) { called = true; });
    request->send();
    ASSERT_TRUE(WebRequestQueue::waitFor(*request, 10s));
    EXPECT_TRUE(called);
}

TEST_F(WebRequestLifecycleTest, CancelStopsTheTransferAndDropsTheCallback) {
    bool called = false;
    auto request = WebRequest::Get(server.url("/slow"));
    request->onComplete([&](WebRequest&) { called = true; });
    request->send();
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!slowReached && std::chrono::steady_clock::now() < until) WebRequestQueue::pump(10ms);
    ASSERT_TRUE(slowReached);

    request->cancel();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebError::Cancelled);
    pumpFor(50ms);
    EXPECT_EQ(WebRequestQueue::activeCount(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(WebRequestLifecycleTest, CancelInAnEarlierCallbackOfTheSameFrameHoldsBackTheLaterOne) {
    // Local files both complete in the next pass, in the order they were sent.
    auto file = server.folder() / "chart.json";
    std::ofstream(file) << "{}";
    std::shared_ptr<WebRequest> second;
    bool secondCalled = false;
    auto first = WebRequest::Get("file://" + file.string());
    first->onComplete([&](WebRequest&) { second->cancel(); });
    second = WebRequest::Get("file://" + file.string());
    second->onComplete([&](WebRequest&) { secondCalled = true; });
    first->send();
    second->send();
    WebRequestQueue::advance();
    EXPECT_TRUE(first->succeeded());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(second->error(), WebError::Cancelled);
    EXPECT_FALSE(secondCalled);
}

// Driven by the engine: a request that completes at the start of a frame has run its callback
// before that frame's Update looks at it and before the routines waiting on it resume.
TEST_F(WebRequestLifecycleTest, EngineFrameCompletesRequestsBeforeUpdateAndRoutines) {
    testing_support::TestEngine test;
    test.engine().addModule(createNetModule());
    GameObject* object = GameObject::Create("Loader");
    Watcher* watcher = object->AddComponent<Watcher>();
    int64_t callbackFrame = -1;
    watcher->request = WebRequest::Get(server.url("/hello"));
    watcher->request->onComplete([&](WebRequest&) { callbackFrame = Time::frameCount(); });
    watcher->request->send();
    watcher->StartRoutine(watcher->await());

    auto until = std::chrono::steady_clock::now() + 10s;
    while (watcher->routineFrame < 0 && std::chrono::steady_clock::now() < until) {
        test.step();
        std::this_thread::sleep_for(2ms);  // the network works between frames
    }
    EXPECT_EQ(watcher->seen, "hello");
    EXPECT_GE(callbackFrame, 1);
    EXPECT_EQ(watcher->updateFrame, callbackFrame);
    EXPECT_EQ(watcher->routineFrame, callbackFrame);
}

TEST_F(WebRequestLifecycleTest, EngineShutdownCancelsRequestsInFlight) {
    bool called = false;
    std::shared_ptr<WebRequest> request;
    {
        testing_support::TestEngine test;
        test.engine().addModule(createNetModule());
        request = WebRequest::Get(server.url("/slow"));
        request->onComplete([&](WebRequest&) { called = true; });
        request->send();
        auto until = std::chrono::steady_clock::now() + 5s;
        while (!slowReached && std::chrono::steady_clock::now() < until) {
            test.step();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(slowReached);
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebError::Cancelled);
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequestQueue::activeCount(), 0u);
}

}  // namespace
}  // namespace engine
