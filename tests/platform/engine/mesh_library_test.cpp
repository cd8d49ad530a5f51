#include "platform/engine/mesh_library.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace td::testing {
namespace {

LibraryMesh Triangle(const char* name, float scale) {
    LibraryMesh mesh;
    mesh.name = name;
    const Vec3 n(0, 0, 1);
    mesh.data.vertices = {{Vec3(-1, 0, 0) * scale, n, Color(1.0f), 0.0f},
                          {Vec3(2, 0, 0) * scale, n, Color(1.0f), 0.0f},
                          {Vec3(0, 3, 0) * scale, n, Color(1.0f), 0.0f}};
    mesh.data.indices = {0, 1, 2};
    return mesh;
}

// Ids start at 1 (0 is "no mesh"), stay good as the library grows, and a
// name finds the mesh built under it.
TEST_F(EngineTest, MeshLibraryHandsOutStableIdsAndBounds) {
    MeshLibrary* library = MeshLibrary::current();
    ASSERT_EQ(library, &engine->Service<MeshLibrary>());
    EXPECT_EQ(library->Find("a"), 0);
    EXPECT_EQ(library->Get(0), nullptr);
    const int a = library->Add(Triangle("a", 1.0f));
    const LibraryMesh* first = library->Get(a);
    EXPECT_EQ(a, 1);
    for (int i = 0; i < 100; ++i) library->Add(Triangle("filler", 1.0f));
    const int b = library->Add(Triangle("b", 2.0f));
    EXPECT_EQ(library->Get(a), first);
    EXPECT_EQ(library->Find("a"), a);
    EXPECT_EQ(library->Find("b"), b);
    EXPECT_EQ(library->Get(b)->boundsMin, Vec3(-2, 0, 0));
    EXPECT_EQ(library->Get(b)->boundsMax, Vec3(4, 6, 0));
    EXPECT_EQ(library->Get(b + 1), nullptr);
    EXPECT_EQ(library->Get(-1), nullptr);
}

// A later engine's library is told apart from the last one, even at the same
// address, so uploads made for the old one are not reused.
TEST(MeshLibraryTest, EachLibraryHasItsOwnSerial) {
    MeshLibrary a, b;
    EXPECT_NE(a.serial(), b.serial());
}

}  // namespace
}  // namespace td::testing
