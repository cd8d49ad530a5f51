// Cost of one tween pass with many tweens running (a page entrance of every
// level button at once, and more), and of the interface hit test.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
    td::Engine engine;
    td::Scene& scene = engine.scenes().activeScene();
    std::vector<td::GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(&scene.CreateObject("Item"));
    for (td::GameObject* o : objects) {
        td::Tweens::Scale(*o, {2, 2, 2}, 1.0f).SetEase(td::Ease::EaseOutElastic).SetLoopPingPong();
        td::Tweens::MoveLocal(*o, {0, 100, 0}, 0.7f).SetEase(td::Ease::Spring).SetLoopPingPong();
    }
    for (auto _ : state) td::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_TweenPass)->Arg(60)->Arg(1000);

void BM_InterfaceHitTest(benchmark::State& state) {
    td::Engine engine;
    td::Scene& scene = engine.scenes().activeScene();
    td::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<td::RectTransform>();
    root.AddComponent<td::Canvas>();
    // 30 level buttons with an icon and a lock each, like the level strip.
    for (int i = 0; i < 30; ++i) {
        td::GameObject& b = scene.CreateObject("Level", &root.transform());
        b.AddComponent<td::RectTransform>().SetAnchoredPosition({-600.0f + 40.0f * i, 0});
        b.AddComponent<td::Image>();
        for (const char* part : {"Icon", "Lock"}) {
            td::GameObject& p = scene.CreateObject(part, &b.transform());
            p.AddComponent<td::RectTransform>().SetSizeDelta({30, 30});
            p.AddComponent<td::Image>();
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(td::RaycastInterface({640, 360}));
}
BENCHMARK(BM_InterfaceHitTest);

}  // namespace

BENCHMARK_MAIN();
