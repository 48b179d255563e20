/*
 * Checks that a layer mask sets one bit per layer and takes layer numbers modulo 32.
 */
#include "engine/LayerMask.h"

#include <gtest/gtest.h>

using engine::LayerMask;

TEST(LayerMaskTest, MaskHoldsExactlyItsLayers)
{
    constexpr std::uint32_t mask = LayerMask::Of(0, 9, 31);
    static_assert(mask == 0x80000201u);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(LayerMask::Contains(mask, layer), layer == 0 || layer == 9 || layer == 31) << layer;
    EXPECT_EQ(LayerMask::Of(), 0u);
}

TEST(LayerMaskTest, LayerNumbersWrapAtThirtyTwo)
{
    EXPECT_EQ(LayerMask::Of(33), LayerMask::Of(1));
    EXPECT_EQ(LayerMask::Of(-1), LayerMask::Of(31));
    // 41 wraps to layer 9, since 41 - 32 = 9.
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Of(9), 41));
}
