/*
 * Checks that a seed fixes the sequence, that draws keep to their bounds, and that the shared
 * Random restarts with each engine.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"

namespace td {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    RandomStream a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Different seeds may agree on single draws, so one difference in a hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    RandomStream r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int x = r.Range(-2, 3);
        ASSERT_GE(x, -2);
        ASSERT_LT(x, 3);
        seen.insert(x);
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    // The int range leaves out its upper end: -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4);  // empty range
    // A reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(RandomTest, EachEngineReplaysTheSharedSequence) {
    std::vector<int> first, second;
    {
        // The block ends this engine before the next one starts.
        Engine e;
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
    }
    {
        Engine e;
        for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace td
