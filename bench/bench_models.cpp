// What the game's own meshes cost to make, the cold start's share of them.
//
// BM_GarageCarModels: the 20 garage cars' bodies and wheels built into a new
// mesh library, as the game scene's car templates ask for them (the garage
// and the practice car then find them built). `vertices` is what the 20
// hand the renderer.
//
// BM_SceneryPieces: every scenery piece of the four themes built once.

#include <benchmark/benchmark.h>

#include "content/car_models/car_model.h"
#include "content/garage_cars.h"
#include "content/scenery_models/scenery_pieces.h"

namespace {

using namespace td;

void BM_GarageCarModels(benchmark::State& state) {
    const std::vector<CarDescription> cars = GarageCars();
    size_t vertices = 0;
    for (auto _ : state) {
        MeshLibrary library;
        for (const CarDescription& car : cars) CarModel(library, car);
        vertices = 0;
        for (int id = 1; id <= library.size(); ++id)
            vertices += library.Get(id)->data.vertices.size();
        benchmark::DoNotOptimize(library);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_GarageCarModels)->Unit(benchmark::kMillisecond);

void BM_SceneryPieces(benchmark::State& state) {
    for (auto _ : state) {
        MeshLibrary library;
        for (int p = 0; p < scenery::kPieceCount; ++p)
            scenery::PieceMesh(library, static_cast<scenery::Piece>(p));
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_SceneryPieces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
