// Engine bookkeeping is out of reach of components. Each case below is a call
// a component might try; CTest compiles this file once per case and expects
// the compiler to refuse it for access (CMakeLists.txt next to it). Built
// into the engine tests with no case chosen, it shows the file compiles at
// all, so a refusal means the call, not a broken include.

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td::testing {
namespace {

class Meddler : public Component {
  public:
    void Update() override {
        GameObject& go = gameObject();
        [[maybe_unused]] Scene& scene = *go.scene();
        [[maybe_unused]] AsyncOperation* op = Engine::Current().scenes().LoadSceneAsync("Menu");
#if defined(TD_CASE_MarkDestroyed)
        go.MarkDestroyed();
#elif defined(TD_CASE_SetScene)
        go.SetScene(nullptr);
#elif defined(TD_CASE_SetTemplate)
        go.SetTemplate(true);
#elif defined(TD_CASE_DetachComponent)
        go.DetachComponent(*this);
#elif defined(TD_CASE_AttachTo)
        AttachTo(go);
#elif defined(TD_CASE_EngineStateWrite)
        engineState().destroyed = true;
#elif defined(TD_CASE_SceneSetLoaded)
        scene.SetLoaded(false);
#elif defined(TD_CASE_SceneFreeDestroyed)
        scene.FreeDestroyed();
#elif defined(TD_CASE_LoadSetProgress)
        op->SetProgress(0.9f);
#elif defined(TD_CASE_LoadMarkDone)
        op->MarkDone();
#endif
    }
};

}  // namespace
}  // namespace td::testing
