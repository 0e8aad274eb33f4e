#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BackgroundWorker.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneData.h"

namespace engine {

class Scene;
class World;

// A scene being loaded in the background. Its progress moves with the reading on the loading
// thread up to 0.9 and stops there until activation is allowed; the switch happens at the end
// of that frame and then isDone() is true.
class AsyncOperation {
public:
    float progress() const;
    bool isDone() const { return done_; }
    bool succeeded() const { return succeeded_; }
    bool allowSceneActivation = true;

    // A load that no scene manager runs, whose progress its owner moves by hand: what a test
    // hands to code that follows a load.
    static std::shared_ptr<AsyncOperation> Manual();
    void setManualProgress(float progress);

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
    bool manual_ = false;
    std::shared_ptr<const SceneData> reading_;  // while the loading thread works on it
};

// Scenes by name. A scene comes from a builder registered in code or from the content file
// "scenes/<name>.scene". Loading replaces every loaded scene except the objects kept with
// DontDestroyOnLoad; it always takes effect at the end of a frame. A background load reads its
// data on the loading thread from the moment it is asked for.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // The data of a scene by name, none when there is no such scene. Asked on the main thread;
    // `background` says whether prepare() will run on the loading thread.
    using Source = std::function<std::shared_ptr<SceneData>(const std::string& name, bool background)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    static SceneManager* current() { return current_; }

    static void RegisterScene(std::string name, Builder builder);
    // The name loads from content again (or is unknown); for registrations that end, as a test's.
    static void UnregisterScene(std::string_view name);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Drops a background load that has not activated yet: it never activates, and the loads
    // asked after it no longer wait for its activation flag. Its operation reads done, not
    // succeeded.
    static void AbandonLoad(const std::shared_ptr<AsyncOperation>& op);
    static Scene* GetActiveScene();
    // Raised after a scene was loaded and its objects woke up.
    static Event<Scene&>& sceneLoaded();

    void setDataSource(Source source) { source_ = std::move(source); }
    // Engine side: prepares and activates pending loads; called at the end of each frame.
    void processPending();
    bool hasPending() const { return !pending_.empty(); }

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        bool started = false;
        bool prepared = false;
        Builder builder;
        std::shared_ptr<SceneData> data;
        std::shared_ptr<const BackgroundWorker::Task> reading;
    };
    void start(Pending& p);
    bool prepare(Pending& p);
    void activate(Pending& p);

    World& world_;
    Source source_;
    std::vector<Pending> pending_;
    Event<Scene&> sceneLoaded_;
    static inline SceneManager* current_ = nullptr;
};

}  // namespace engine
