/*
 * Checks that draws repeat for the same seed and stay within their bounds, and that the
 * engine-wide generator starts from the same state in each new World.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on a single draw, so one difference anywhere in the 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInBoundsAndReachBothEnds) {
    RandomGenerator r(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // The integer range has only six values, -3 to 2, so 2000 draws all but surely reach both
    // ends.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-3, 3);  // max is exclusive
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        sawMin |= v == -3;
        sawMaxMinusOne |= v == 2;
        float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty integer range gives its minimum";
}

TEST(RandomTest, TheEngineGeneratorIsSeedableAndResetByANewWorld) {
    std::vector<int> first;
    {
        World world;
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
        // Reseeds the generator, so the second World could not repeat the draws unless it reset
        // this state.
        Random::InitState(1);
    }
    World again;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);
}

}  // namespace
