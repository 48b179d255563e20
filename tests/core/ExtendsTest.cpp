/*
 * Checks conversions between ground and space, a multiplier change and its inverse, the layer test
 * and the making of handler names.
 */
#include "core/Extends.h"

#include <gtest/gtest.h>

TEST(ExtendsTest, GroundPointsAndPositionsConvertBothWays)
{
    EXPECT_EQ(Extends::ToVector2(Vector3(1, 2, 3)), Vector2(1, 3));
    EXPECT_EQ(Extends::ToVector3(Vector2(4, 5)), Vector3(4, 0, 5));
    EXPECT_EQ(Extends::RemoveY(Vector3(1, 2, 3)), Vector3(1, 0, 3));
}

TEST(ExtendsTest, ReturnDisableUndoesReturnEnable)
{
    // A value of 1 is left out: it would make the multiplier 0, which cannot be undone.
    for (const float multiplier : {1.0f, 0.7f, 2.5f})
        for (const float value : {0.0f, 0.3f, 0.8f, -0.5f, 1.5f})
            EXPECT_NEAR(Extends::ReturnDisable(Extends::ReturnEnable(multiplier, value), value), multiplier, 1e-5f)
                << "multiplier " << multiplier << ", value " << value;
    // The value is the share taken off: 2 * (1 - 0.3) = 1.4.
    EXPECT_FLOAT_EQ(Extends::ReturnEnable(2.0f, 0.3f), 1.4f);
}

TEST(ExtendsTest, ContainsTestsTheLayerBitModulo32)
{
    const std::uint32_t mask = (1u << 9) | (1u << 14);
    EXPECT_TRUE(Extends::Contains(mask, 9));
    // 46 modulo 32 is 14, a bit that is set.
    EXPECT_TRUE(Extends::Contains(mask, 14 + 32));
    EXPECT_FALSE(Extends::Contains(mask, 10));
}

TEST(ExtendsTest, RemoveSpaceMakesHandlerNames)
{
    EXPECT_EQ(Extends::RemoveSpace("Power Of Knowlegde"), "PowerOfKnowlegde");
    EXPECT_EQ(Extends::RemoveSpace(" Heal  Group "), "HealGroup");
    EXPECT_EQ(Extends::RemoveSpace(""), "");
}
