#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;
class World;

// A scene being loaded in the background. Its progress stops at 0.9 until activation is
// allowed; the switch happens at the end of that frame and then isDone() is true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return succeeded_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
};

// Scenes by name. A scene comes from a builder registered in code or from the content file
// "scenes/<name>.scene". Loading replaces every loaded scene except the objects kept with
// DontDestroyOnLoad; it always takes effect at the end of a frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Reads a scene's data ahead of activation; the result builds the scene later.
    using Source = std::function<std::function<void(Scene&)>(const std::string& name)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    static SceneManager* current() { return current_; }

    static void RegisterScene(std::string name, Builder builder);
    // The name loads from content again (or is unknown); for registrations that end, as a test's.
    static void UnregisterScene(std::string_view name);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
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
        bool prepared = false;
        std::function<void(Scene&)> build;
    };
    bool prepare(Pending& p);
    void activate(Pending& p);

    World& world_;
    Source source_;
    std::vector<Pending> pending_;
    Event<Scene&> sceneLoaded_;
    static inline SceneManager* current_ = nullptr;
};

}  // namespace engine
