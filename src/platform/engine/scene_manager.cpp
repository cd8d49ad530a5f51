/*
 * Keeps a process-wide table of scene builders and swaps a manager's active scene when a requested
 * load falls due. The load calls only record a pending request; ApplyPendingLoad advances it and
 * then activates it, tearing down the old scene before the new one is built. A second scene holds
 * the survivors, object trees moved out of the active scene so that a load leaves them alone.
 * Teardown and activation need a current Engine, because its frame loop carries out the destroys
 * and makes objects live.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/log.h"

namespace td {
namespace {

struct Build {
    // The transparent std::less<> lets find take a string_view without building a string. The map
    // is sorted, so RegisteredScenes returns names in order.
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::string> list;
};

Build& TheBuild() {
    // Built on first use, so a scene registered during static initialisation finds the table ready
    // whatever order the source files initialise in.
    static Build build;
    return build;
}

}  // namespace

bool RegisterSceneStatic(const char* name, void (*builder)(Scene&)) {
    return SceneManager::RegisterScene(name, builder);
}

// ---- the build ---------------------------------------------------------------

bool SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Build& b = TheBuild();
    if (b.builders.count(name))
        Debug::LogWarning("scene \"" + name + "\" is registered twice; the later builder wins");
    b.builders[std::move(name)] = std::move(builder);
    return true;
}

bool SceneManager::HasScene(std::string_view name) {
    return TheBuild().builders.find(name) != TheBuild().builders.end();
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : TheBuild().builders) out.push_back(name);
    return out;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    TheBuild().list = std::move(names);
}

const std::vector<std::string>& SceneManager::buildList() {
    return TheBuild().list;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = TheBuild().list;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// ---- one run's scenes ----------------------------------------------------------

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")),
      survivors_(std::make_unique<Scene>(kSurvivorsSceneName)) {
    // The empty start-up scene is loaded, so tests can build in it directly.
    active_->SetLoaded(true);
    survivors_->SetLoaded(true);
}

SceneManager::~SceneManager() = default;

bool SceneManager::Resolve(std::string_view name, const char* how) {
    if (HasScene(name)) return true;
    Debug::LogError(std::string(how) + ": scene \"" + std::string(name) +
                    "\" is not a scene of the build; staying in \"" + active_->name() + "\"");
    return false;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Resolve(name, "LoadScene")) return;
    // A newer request replaces the waiting one. The replaced operation is marked done so that code
    // polling it does not wait forever, although its scene is not loaded.
    if (pending_ && pending_->op) pending_->op->MarkDone();
    pending_ = std::make_unique<Pending>(Pending{std::string(name), nullptr});
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& list = buildList();
    // With three scenes in the list, 0 to 2 pass; an empty list rejects every index, including the
    // -1 of a scene outside the build.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("LoadScene: no scene at build position " + std::to_string(buildIndex) +
                        "; staying in \"" + active_->name() + "\"");
        return;
    }
    LoadScene(list[static_cast<size_t>(buildIndex)]);
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Resolve(name, "LoadSceneAsync")) return nullptr;
    if (pending_ && pending_->op) pending_->op->MarkDone();
    // Held through a unique_ptr, so the address given to the caller and to pending_ stays the same
    // when the vector grows.
    operations_.push_back(std::make_unique<AsyncOperation>(std::string(name)));
    AsyncOperation* op = operations_.back().get();
    pending_ = std::make_unique<Pending>(Pending{std::string(name), op});
    return op;
}

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("LoadSceneAsync: no scene at build position " + std::to_string(buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::isLoadPending() const {
    return pending_ != nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    GameObject& top = root->gameObject();
    Scene* from = top.scene();
    // Asking again for a tree that has already moved changes nothing.
    if (from == survivors_.get()) return;
    if (!from) {
        Debug::LogError("DontDestroyOnLoad \"" + top.name + "\": the object belongs to no scene");
        return;
    }
    // The whole tree moves; it keeps its order among the survivors.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    // Scene lists are flat, so each object of the tree must change owner separately. The parent
    // and child links are left as they are, and the tree was collected beforehand so the walk does
    // not depend on the lists being edited.
    for (GameObject* g : tree) {
        std::unique_ptr<GameObject> owned = from->Release(*g);
        if (owned) survivors_->Adopt(std::move(owned));
    }
    // Moved out of a scene still being built: it goes live now.
    if (Engine::HasCurrent()) Engine::Current().loop().RefreshTree(top);
}

GameObject* SceneManager::Find(std::string_view path) const {
    // The active scene is searched first, so it wins when a survivor has the same path.
    if (GameObject* g = active_->Find(path)) return g;
    return survivors_->Find(path);
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    loadedListeners_.push_back(std::move(listener));
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    if (AsyncOperation* op = pending_->op) {
        // Each call counts one frame and returns. If kAsyncLoadFrames were 3, progress would read
        // 0.3, 0.6 and 0.9 over three calls, and the fourth could activate.
        if (op->framesLoaded_ < kAsyncLoadFrames) {
            ++op->framesLoaded_;
            op->SetProgress(0.9f * static_cast<float>(op->framesLoaded_) /
                            static_cast<float>(kAsyncLoadFrames));
            return;
        }
        // The request stays pending while activation is held back, and is checked again on the
        // next call.
        if (!op->allowSceneActivation) return;
    }
    // Taken out first: a load asked for while this one activates waits for
    // the next frame end.
    std::unique_ptr<Pending> due = std::move(pending_);
    Activate(due->name);
    if (due->op) {
        due->op->SetProgress(1.0f);
        due->op->MarkDone();
    }
}

void SceneManager::DestroyScene(Scene& scene) {
    Engine& engine = Engine::Current();
    for (EngineSystem* s : engine.systems()) s->OnSceneUnloading(scene);
    FrameLoop& loop = engine.loop();
    // Destroys already asked for are flushed while the scene still counts as loaded; the second
    // flush handles the ones marked below.
    loop.FlushDestroys();
    // Unloaded before the hooks run, so nothing made in an OnDestroy goes live.
    scene.SetLoaded(false);
    // Goes through the raw list, not roots(), so that templates without a parent are marked as
    // well.
    for (const auto& o : scene.objects())
        if (!o->transform().parent()) loop.MarkDestroy(*o);
    loop.FlushDestroys();
}

void SceneManager::Activate(const std::string& name) {
    DestroyScene(*active_);
    active_ = std::make_unique<Scene>(name);
    active_->SetBuildIndex(BuildIndexOf(name));
    auto it = TheBuild().builders.find(name);
    if (it != TheBuild().builders.end() && it->second) {
        // Objects made before a std::exception stay in the scene, which is still marked loaded and
        // brought to life below, so a failed build leaves a partial scene.
        try {
            it->second(*active_);
        } catch (const std::exception& e) {
            Debug::LogError("building scene \"" + name + "\" failed: " + e.what());
        }
    }
    active_->SetLoaded(true);
    FrameLoop& loop = Engine::Current().loop();
    // Objects go live only after the whole scene is built and marked loaded. roots() returns a
    // copy, so objects created by a hook do not disturb this loop.
    for (GameObject* root : active_->roots()) loop.RefreshTree(*root);
    for (size_t i = 0; i < loadedListeners_.size(); ++i) loadedListeners_[i](*active_);
}

void SceneManager::UnloadAll() {
    pending_.reset();
    // The active scene goes first, so its teardown hooks can still find the survivors.
    DestroyScene(*active_);
    DestroyScene(*survivors_);
    active_ = std::make_unique<Scene>("");
    survivors_ = std::make_unique<Scene>(kSurvivorsSceneName);
}

}  // namespace td
