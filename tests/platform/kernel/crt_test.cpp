// The run-time generator is the platform's, not the C library's: the definitions in the layer
// win at link time.
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/layer.h"

TEST(RandomGenerator, FromSeedOneGivesThePlatformSequence) {
    srand(1);
    EXPECT_EQ(rand(), 41);
    EXPECT_EQ(rand(), 18467);
    EXPECT_EQ(rand(), 6334);
    EXPECT_EQ(rand(), 26500);
    EXPECT_EQ(rand(), 19169);
}
