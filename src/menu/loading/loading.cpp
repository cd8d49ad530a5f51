#include "menu/loading/loading.h"

#include <algorithm>

#include "game/data/round_to_even.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td {

Loading* Loading::Instance() {
    if (!_instance) _instance = Object::FindObjectOfType<Loading>();
    return _instance.get();
}

void Loading::LoadThrough(std::string_view destination) {
    Engine::Current().scenes().LoadScene(kLoadingScene);
    nextlevel = std::string(destination);
}

float Loading::BarFill(float progress) {
    return std::clamp(progress * kBarScale, 0.0f, 1.0f);
}

int Loading::PercentShown(float progress) {
    // Two single-precision products in this order: 0.9 prints 100, not 101.
    float percent = progress * 100.0f;
    percent = percent * kPercentScale;
    return RoundToEven(percent);
}

void Loading::Start() {
    instance = this;
    Invoke("NextScene", kNextSceneDelay);
    progressScaleValue = 0.0f;
    if (nextlevel.empty()) nextlevel = kMenuScene;
    if (hintTxts.empty()) {
        Debug::LogError("Loading: no tips to show");
        return;
    }
    if (Text* hint = hintTxt.get()) {
        const int i = Random::Range(0, static_cast<int>(hintTxts.size()));
        hint->text = "Tip : " + hintTxts[static_cast<size_t>(i)];
    }
}

void Loading::NextScene() {
    SceneManager& scenes = Engine::Current().scenes();
    // Loading "Loading" from here would come back to this screen for ever.
    if (nextlevel != kLoadingScene) AsyncOperationObj = scenes.LoadSceneAsync(nextlevel);
    if (AsyncOperationObj) return;

    const std::string fallback = MenuOrStandIn();
    Debug::LogError("Loading: \"" + nextlevel + "\" is not a scene to go on to; going to \"" +
                    fallback + "\" instead");
    if (!fallback.empty()) AsyncOperationObj = scenes.LoadSceneAsync(fallback);
}

void Loading::Update() {
    if (!AsyncOperationObj) return;
    const float p = AsyncOperationObj->progress();
    progressScaleValue = BarFill(p);
    if (Image* bar = fillBar.get()) bar->fillAmount = progressScaleValue;
    const int percent = PercentShown(p);
    if (percent == percentWritten_) return;  // the text only changes with the number
    percentWritten_ = percent;
    if (Text* txt = progressTxt.get()) txt->text = std::to_string(percent) + "%";
}

void Loading::OnDestroy() {
    // This one reads as destroyed by now: forget it, unless a newer one took over.
    if (!instance.Peek()) instance.Reset();
    if (!_instance.Peek()) _instance.Reset();
}

namespace {

// Instance as a reflected value; writing it sets the backing store.
Ref<Loading> ReadInstance() {
    return Loading::Instance();
}
void WriteInstance(Ref<Loading> loading) {
    Loading::_instance = loading;
}

}  // namespace

TD_REGISTER_COMPONENT(Loading) {
    type.StaticField("nextlevel", &Loading::nextlevel);
    type.Field("fillBar", &Loading::fillBar);
    // Whether the background load has begun (the operation is the engine's).
    type.Property("AsyncOperationObj", &Loading::loadStarted);
    type.Field("progressScaleValue", &Loading::progressScaleValue);
    type.StaticField("instance", &Loading::instance);
    type.Field("progressTxt", &Loading::progressTxt);
    type.Field("hintTxt", &Loading::hintTxt);
    type.Field("hintTxts", &Loading::hintTxts);
    type.StaticField("_instance", &Loading::_instance);
    type.StaticProperty("Instance", &ReadInstance, &WriteInstance);
    type.Method("NextScene", &Loading::NextScene);
}

}  // namespace td
