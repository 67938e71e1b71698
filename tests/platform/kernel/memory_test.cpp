// Global and local memory: zero-filled blocks, lock counts, large blocks, stale and foreign
// handles, and injected failures that reach the caller.
#include <cstring>

#include <gtest/gtest.h>

#include "core/handles.h"
#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "win/kernel.h"

using zarvo::kernel::FaultPoint;

namespace {

// Takes global and local blocks through their life: allocate, lock for a pointer, unlock, free,
// with the live-block counters showing what is left. A handle is accepted only while it is live
// and only by the calls of its own kind. The teardown's reset clears up the blocks that some tests
// leave allocated.
class Memory : public ::testing::Test {
protected:
    void SetUp() override { host = &zarvo::host::InstallHeadless(); }
    void TearDown() override { zarvo::kernel::Reset(); }

    zarvo::host::HeadlessHost* host = nullptr;
};

TEST_F(Memory, ZeroInitialisedBlockBeyond64KB) {
    // The plasma saver's largest picture: 8192 bytes a row, 8195 rows.
    constexpr DWORD kBytes = 8192u * 8195u;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBytes);
    ASSERT_NE(block, 0);
    // 8192 * 8195 is 67,133,440; a size cut to 16 bits would come back as 24,576.
    EXPECT_EQ(GlobalSize(block), kBytes);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[kBytes / 2], 0);
    EXPECT_EQ(bytes[kBytes - 1], 0);
    // Writing the last byte shows that the block really reaches its full size.
    bytes[kBytes - 1] = 7;
    // FALSE is the good result here: the lock count has dropped to 0.
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(zarvo::kernel::LiveGlobalBlocks(), 0u);
}

TEST_F(Memory, LockCountsAndTheSamePointerEachTime) {
    const HGLOBAL block = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalUnlock(block), TRUE);   // still locked once
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
    // One unlock too many must not push the count below 0.
    EXPECT_EQ(GlobalUnlock(block), FALSE);

    const HLOCAL local = LocalAlloc(LPTR, 1064);
    auto* bytes = static_cast<uint8_t*>(LocalLock(local));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[1063], 0);
    EXPECT_EQ(LocalUnlock(local), FALSE);
    EXPECT_EQ(zarvo::kernel::LiveLocalBlocks(), 1u);
    EXPECT_EQ(LocalFree(local), 0);
    EXPECT_EQ(zarvo::kernel::LiveLocalBlocks(), 0u);
}

TEST_F(Memory, StaleAndForeignHandlesFailQuietly) {
    const HGLOBAL global = GlobalAlloc(GHND, 8);
    const HLOCAL local = LocalAlloc(LHND, 8);
    ASSERT_EQ(GlobalFree(global), 0);

    // A freed handle, a local handle used as a global one, another kind of object, and 0.
    const HANDLE window = zarvo::core::Handles().Add(zarvo::core::HandleKind::Window, this);
    for (const HANDLE bad : {global, local, window, HANDLE{0}}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GlobalUnlock(bad), FALSE);
        EXPECT_EQ(GlobalSize(bad), 0u);
        // A failed free hands back the handle it was given. For 0 that is 0, which looks the same
        // as success.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(LocalLock(global), nullptr);
    EXPECT_EQ(LocalFree(window), window);
    // The loop passed this handle to GlobalFree, so a successful lock shows that the local block
    // survived.
    EXPECT_NE(LocalLock(local), nullptr);
    // The entry was added by hand and points to this test object, so it has to go before the
    // object does.
    zarvo::core::Handles().Remove(window);
}

TEST_F(Memory, InjectedFailuresReachTheCaller) {
    host->FailCall(FaultPoint::GlobalAlloc);
    host->FailCall(FaultPoint::LocalAlloc);
    EXPECT_EQ(GlobalAlloc(GHND, 8), 0);
    EXPECT_EQ(LocalAlloc(LHND, 8), 0);
    EXPECT_EQ(zarvo::kernel::LiveGlobalBlocks() + zarvo::kernel::LiveLocalBlocks(), 0u);

    // Only the second allocation from now on fails: every call is counted.
    host->ClearFailures();
    host->FailCall(FaultPoint::GlobalAlloc, 2);
    EXPECT_NE(GlobalAlloc(GHND, 8), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 8), 0);
    EXPECT_NE(GlobalAlloc(GHND, 8), 0);
    // ClearFailures drops the planned failures but keeps the counts: one failed call before it and
    // three after make 4.
    EXPECT_EQ(host->CallCount(FaultPoint::GlobalAlloc), 4u);
}

TEST_F(Memory, ResetFreesEveryBlockAndItsHandle) {
    const uint32_t handlesBefore = zarvo::core::Handles().Live();
    const HGLOBAL global = GlobalAlloc(GHND, 8);
    LocalAlloc(LHND, 8);
    zarvo::kernel::Reset();
    EXPECT_EQ(zarvo::kernel::LiveGlobalBlocks(), 0u);
    EXPECT_EQ(zarvo::kernel::LiveLocalBlocks(), 0u);
    // The local block's handle was not kept, so this comparison is what shows that it was released
    // too.
    EXPECT_EQ(zarvo::core::Handles().Live(), handlesBefore);
    EXPECT_EQ(GlobalLock(global), nullptr);
}

// Only a lower bound is checked: more than the 65,536 bytes asked for.
TEST_F(Memory, CompactReportsRoomForABlock) { EXPECT_GT(GlobalCompact(0x10000), 0x10000u); }

}  // namespace
