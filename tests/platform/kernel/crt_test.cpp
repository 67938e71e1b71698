// The run-time generator is the platform's, not the C library's (the layer's definitions win at
// link time), and the tick count is the host's.
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "win/kernel.h"

namespace {

TEST(RandomGenerator, FromSeedOneGivesThePlatformSequence) {
    srand(1);
    EXPECT_EQ(rand(), 41);
    EXPECT_EQ(rand(), 18467);
    EXPECT_EQ(rand(), 6334);
    EXPECT_EQ(rand(), 26500);
    EXPECT_EQ(rand(), 19169);
}

TEST(RandomGenerator, SeedSetsTheWholeStateAndResetReturnsToSeedOne) {
    // state 0x0000ABCD: 0xABCD * 214013 + 2531011 = 0x312E0F5C (mod 2^32), so the first result is 0x312E.
    srand(0xABCD);
    EXPECT_EQ(rand(), 0x312E);
    zarvo::kernel::Reset();
    EXPECT_EQ(rand(), 41);
}

TEST(TickCount, ComesFromTheHostClock) {
    zarvo::host::HeadlessHost& host = zarvo::host::InstallHeadless({.startTick = 0xFFFFFFF0u});
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    host.SetNow(5);
    EXPECT_EQ(GetTickCount(), 5u);
}

}  // namespace
