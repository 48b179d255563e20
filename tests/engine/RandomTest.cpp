/*
 * Checks the contract of a random generator whose state is shared through static calls, so the
 * tests seed it before drawing wherever the sequence matters. Argument types pick the Range
 * overload: float draws may touch both ends, which may come in either order, while integer draws
 * exclude the upper end. Fixed seeds make the statistical checks repeatable.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace
{
// One of every draw the game makes, in a fixed order.
std::vector<double> DrawMixed(std::uint32_t seed, int rounds)
{
    // Restarts the shared sequence, so a second call with the same seed does not continue where
    // the first stopped.
    Random::Seed(seed);
    std::vector<double> draws;
    for (int i = 0; i < rounds; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-3.5f, 12.0f));
        // Small ints convert to double exactly, so whole vectors can be compared with ==.
        draws.push_back(Random::Range(-5, 17));
    }
    return draws;
}
}

TEST(RandomTest, ASeedReplaysTheSameDraws)
{
    EXPECT_EQ(DrawMixed(42, 200), DrawMixed(42, 200));
    EXPECT_NE(DrawMixed(42, 200), DrawMixed(43, 200));
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds)
{
    Random::Seed(7);
    for (int i = 0; i < 100000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = Random::Range(0.1f, 0.3f); // ends that float arithmetic rounds past
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.3f);
        const float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(4.25f, 4.25f), 4.25f);
}

TEST(RandomTest, FloatDrawsSpreadOverTheWholeRange)
{
    Random::Seed(11);
    // Each starts at the opposite extreme, so draws can only pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperEnd)
{
    struct Case
    {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Random::Seed(3);
        std::set<int> seen;
        // At most seven values are possible, so 2000 draws leave a negligible chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // For -3..4 this expects 4 - (-3) = 7 distinct values, -3 to 3.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min); // every value turns up
    }
}

TEST(RandomTest, IntegerDrawsOverTheWidestSpanDoNotOverflow)
{
    Random::Seed(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span, 2^32 - 1 with 32-bit ints, does not fit in an int.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyIntegerRangeAnswersItsMinimum)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed integer ends count as empty and give the first argument, unlike reversed float
    // ends.
    EXPECT_EQ(Random::Range(5, -3), 5);
}
