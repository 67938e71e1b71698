// After a program has run to its end: nothing it made is still alive, of any kind.
#pragma once

#include <gtest/gtest.h>

#include "zarvo/platform.h"

inline void ExpectNothingLeft() {
    const zarvo::LiveObjects left = zarvo::CountLiveObjects();
    EXPECT_EQ(left.windows, 0u);
    EXPECT_EQ(left.deviceContexts, 0u);
    EXPECT_EQ(left.pens, 0u);
    EXPECT_EQ(left.brushes, 0u);
    EXPECT_EQ(left.palettes, 0u);
    EXPECT_EQ(left.fonts, 0u);
    EXPECT_EQ(left.globalBlocks, 0u);
    EXPECT_EQ(left.localBlocks, 0u);
    EXPECT_EQ(left.procInstances, 0u);
    EXPECT_EQ(left.timers, 0u);
}
