#pragma once
// SceneManager: the scenes of the build and the one that is loaded.
//
// Scenes are registered by name with a builder, once per program, usually
// statically next to the builder:
//
//   TD_REGISTER_SCENE("Practice", BuildPracticeScene);
//
// The build list gives positions (boot scene at 0, "Menu" at 1). Loads
// replace the active scene (no additive loading) and take effect at the end
// of the frame (frame_loop.h), so the handler that asked finishes first:
//   1. systems' OnSceneUnloading(old scene);
//   2. the old scene's objects are disabled and destroyed (OnDisable,
//      OnDestroy) and freed; survivors stay;
//   3. the new scene is built, then marked loaded, and its objects go live in
//      scene order (Awake then OnEnable per component); their Start runs in
//      the next frame before its Update.
// A background load (LoadSceneAsync) reports progress 0 → 0.9 over
// kAsyncLoadFrames frames, shows 0.9 for one frame, then activates as above
// (when allowSceneActivation) and reads done with progress 1. A later request
// replaces a pending one; the replaced operation reads done, never activated.
// An unknown name is logged as an error and the current scene stays.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_job.h"
#include "platform/engine/scene.h"

namespace td {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager;

class AsyncOperation : public AsyncJob {
  public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    const std::string& sceneName() const { return sceneName_; }
    // When false the load stops at 0.9 until set true again.
    bool allowSceneActivation = true;

  private:
    // Progress is the scene manager's to report.
    friend class SceneManager;
    void SetProgress(float p) { progress_ = p; }
    void MarkDone() { done_ = true; }

    int framesLoaded_ = 0;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
  public:
    static constexpr int kAsyncLoadFrames = 4;
    static constexpr const char* kSurvivorsSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- the build (process-wide) ----
    // Registering a name again replaces its builder (with a warning).
    static bool RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> RegisteredScenes();
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int BuildIndexOf(std::string_view name);  // -1 when not in the list

    // ---- loading (deferred to the end of the frame) ----
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Null (and an error logged) for an unknown scene.
    AsyncOperation* LoadSceneAsync(std::string_view name);
    AsyncOperation* LoadSceneAsync(int buildIndex);
    bool isLoadPending() const;

    // ---- what is loaded ----
    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }
    Scene& survivors() { return *survivors_; }
    void DontDestroyOnLoad(GameObject& object);
    // By path in the active scene, then in the survivors.
    GameObject* Find(std::string_view path) const;
    // Live objects in scene order (active scene, then survivors) until visit
    // returns false.
    template <class F>
    void ForEachLiveObject(F&& visit) const;

    // Called after every scene activation with the new scene.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // ---- engine ----
    // The frame-end step: advances background loads and applies a due load.
    void ApplyPendingLoad();
    // Unloads everything (engine shutdown).
    void UnloadAll();

  private:
    struct Pending {
        std::string name;
        AsyncOperation* op = nullptr;  // null for a direct load
    };
    bool Resolve(std::string_view name, const char* how);
    void Activate(const std::string& name);
    void DestroyScene(Scene& scene);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Pending> pending_;
    std::vector<std::unique_ptr<AsyncOperation>> operations_;
    std::vector<std::function<void(Scene&)>> loadedListeners_;
};

bool RegisterSceneStatic(const char* name, void (*builder)(Scene&));

}  // namespace td

#define TD_SCENE_CONCAT_(a, b) a##b
#define TD_SCENE_CONCAT(a, b) TD_SCENE_CONCAT_(a, b)
#define TD_REGISTER_SCENE(name, builder)                                                 \
    [[maybe_unused]] static const bool TD_SCENE_CONCAT(td_scene_registered_, __LINE__) = \
        ::td::RegisterSceneStatic(name, builder)

template <class F>
void td::SceneManager::ForEachLiveObject(F&& visit) const {
    bool go_on = true;
    for (const Scene* scene : {active_.get(), survivors_.get()}) {
        if (!scene || !scene->isLoaded()) continue;
        scene->ForEachInOrder([&](GameObject& o) {
            if (go_on && o.activeInHierarchy() && !o.destroyed()) go_on = visit(o);
        });
        if (!go_on) return;
    }
}
