/*
 * Checks the vector and random helpers of Main. Rounding, distance, difference and direction work
 * on the ground plane and leave height out, whereas the closest-point search measures in all three
 * dimensions.
 */
#include "core/Main.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MainTest, Vector3RoundSendsHalvesToTheEvenNeighbour)
{
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the negative values
    // mirror this.
    const struct
    {
        float value;
        float rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {-0.5f, 0}, {1.49f, 1}, {1.51f, 2}, {-1.2f, -1}, {7.0f, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Main::Vector3Round(Vector3(c.value, 0, 0)).x, c.rounded) << c.value;
        EXPECT_EQ(Main::Vector3Round(Vector3(0, 0, c.value)).z, c.rounded) << c.value;
    }
    // Height is not rounded but set to 0: the 7 disappears.
    EXPECT_EQ(Main::Vector3Round(Vector3(2.5f, 7, -3.5f)), Vector3(2, 0, -4));
}

TEST(MainTest, Vector3ClosestPointPicksTheNearestInThreeDimensions)
{
    const std::vector<Vector3> points = {{5, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    EXPECT_EQ(Main::Vector3ClosestPoint(points, Vector3(0, 0, 0)), Vector3(0, 3, 0));
}

TEST(MainTest, Vector3ClosestPointKeepsTheEarlierOfEqualDistances)
{
    // All three points are 2 away; a later point must be strictly nearer to replace the first.
    const std::vector<Vector3> points = {{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}};
    EXPECT_EQ(Main::Vector3ClosestPoint(points, Vector3(0, 0, 0)), Vector3(2, 0, 0));
}

TEST(MainTest, Vector3ClosestPointIsOriginWhenNothingIsNearerThan10000)
{
    EXPECT_EQ(Main::Vector3ClosestPoint({}, Vector3(1, 1, 1)), Vector3(0, 0, 0));
    // A distance of exactly 10000 is already too far, so the zero vector comes back, the same
    // answer as for an empty list.
    const std::vector<Vector3> far = {{10000, 0, 0}, {0, 0, 20000}};
    EXPECT_EQ(Main::Vector3ClosestPoint(far, Vector3(0, 0, 0)), Vector3(0, 0, 0));
}

TEST(MainTest, GroundQueriesIgnoreHeight)
{
    const Vector3 start(1, 5, 1);
    const Vector3 target(4, -2, 5);
    // The ground offset is (3, 4), so the distance is 5; the height difference of 7 plays no part.
    EXPECT_FLOAT_EQ(Main::Vector3Distance(start, target), 5.0f);
    EXPECT_EQ(Main::Vector3Diffrence(start, target), Vector3(3, 0, 4));
    EXPECT_EQ(Main::Vector3DiffrenceAbs(target, start), Vector3(3, 0, 4));
    const Vector3 direction = Main::Vector3Direction(start, target);
    EXPECT_FLOAT_EQ(direction.x, 0.6f);
    EXPECT_FLOAT_EQ(direction.y, 0.0f);
    EXPECT_FLOAT_EQ(direction.z, 0.8f);
    // The points differ in height only, so the ground length is 0 and the direction must be zero
    // instead of a division by it.
    EXPECT_EQ(Main::Vector3Direction(start, Vector3(1, 9, 1)), Vector3(0, 0, 0));
}

TEST(MainTest, RandomSignIsMinusOrPlusOneAndRandomBetweenOneStaysInRange)
{
    // A fixed seed keeps the 200 draws repeatable.
    engine::Random::Seed(7);
    int minus = 0;
    int plus = 0;
    for (int i = 0; i < 200; ++i) {
        const int sign = Main::RandomSign();
        ASSERT_TRUE(sign == -1 || sign == 1) << sign;
        (sign < 0 ? minus : plus)++;
        const float value = Main::RandomBetweenOne();
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_GT(minus, 0);
    EXPECT_GT(plus, 0);
}
