// Global and local memory blocks. Each block is a plain heap allocation behind a 16-bit handle
// of its kind; a handle that is stale or of another kind fails every call with 0. Moveable and
// fixed blocks behave alike here (nothing ever moves), but lock counts are kept, so
// GlobalUnlock reports whether the block is still locked. Blocks may be as large as a DWORD
// says: one 64 KB segment is no limit.
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unistd.h>

#include "core/handles.h"
#include "core/reset_steps.h"
#include "kernel/fault_plan.h"
#include "kernel/kernel.h"
#include "win/kernel.h"

namespace zarvo::kernel {
namespace {

using core::HandleKind;

struct Block {
    void* memory = nullptr;
    DWORD size = 0;
    uint32_t lockCount = 0;

    ~Block() { std::free(memory); }
};

std::unordered_map<HANDLE, std::unique_ptr<Block>>& BlocksOf(HandleKind kind) {
    static std::unordered_map<HANDLE, std::unique_ptr<Block>> global;
    static std::unordered_map<HANDLE, std::unique_ptr<Block>> local;
    return kind == HandleKind::GlobalBlock ? global : local;
}

HANDLE Allocate(HandleKind kind, UINT flags, DWORD bytes) {
    auto block = std::make_unique<Block>();
    // One byte at least, so that even an empty block locks to a valid pointer.
    const size_t allocated = bytes == 0 ? 1 : bytes;
    block->memory = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(allocated, 1) : std::malloc(allocated);
    if (block->memory == nullptr) return 0;
    block->size = bytes;
    const HANDLE handle = core::Handles().Add(kind, block.get());
    if (handle == 0) return 0;
    BlocksOf(kind)[handle] = std::move(block);
    return handle;
}

Block* Find(HandleKind kind, HANDLE handle) { return core::Handles().Get<Block>(handle, kind); }

void* Lock(HandleKind kind, HANDLE handle) {
    Block* block = Find(kind, handle);
    if (block == nullptr) return nullptr;
    ++block->lockCount;
    return block->memory;
}

BOOL Unlock(HandleKind kind, HANDLE handle) {
    Block* block = Find(kind, handle);
    if (block == nullptr) return FALSE;
    if (block->lockCount > 0) --block->lockCount;
    return block->lockCount > 0 ? TRUE : FALSE;
}

HANDLE Free(HandleKind kind, HANDLE handle) {
    if (Find(kind, handle) == nullptr) return handle;
    core::Handles().Remove(handle);
    BlocksOf(kind).erase(handle);
    return 0;
}

void FreeAll(HandleKind kind) {
    for (auto& [handle, block] : BlocksOf(kind)) core::Handles().Remove(handle);
    BlocksOf(kind).clear();
}

}  // namespace

void ResetMemory() {
    FreeAll(HandleKind::GlobalBlock);
    FreeAll(HandleKind::LocalBlock);
}
const core::ResetStep kMemoryStep(core::ResetLayer::Kernel, ResetMemory);

uint32_t LiveGlobalBlocks() { return static_cast<uint32_t>(BlocksOf(HandleKind::GlobalBlock).size()); }
uint32_t LiveLocalBlocks() { return static_cast<uint32_t>(BlocksOf(HandleKind::LocalBlock).size()); }

}  // namespace zarvo::kernel

using zarvo::core::HandleKind;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::GlobalAlloc)) return 0;
    return zarvo::kernel::Allocate(HandleKind::GlobalBlock, flags, bytes);
}

void* GlobalLock(HGLOBAL block) { return zarvo::kernel::Lock(HandleKind::GlobalBlock, block); }
BOOL GlobalUnlock(HGLOBAL block) { return zarvo::kernel::Unlock(HandleKind::GlobalBlock, block); }
HGLOBAL GlobalFree(HGLOBAL block) { return zarvo::kernel::Free(HandleKind::GlobalBlock, block); }

DWORD GlobalSize(HGLOBAL block) {
    const auto* found = zarvo::kernel::Find(HandleKind::GlobalBlock, block);
    return found == nullptr ? 0 : found->size;
}

// Nothing is ever compacted; the answer is the memory the system has free, which is what a
// block could at most be given.
DWORD GlobalCompact(DWORD minFree) {
    (void)minFree;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::LocalAlloc)) return 0;
    return zarvo::kernel::Allocate(HandleKind::LocalBlock, flags, bytes);
}

void* LocalLock(HLOCAL block) { return zarvo::kernel::Lock(HandleKind::LocalBlock, block); }
BOOL LocalUnlock(HLOCAL block) { return zarvo::kernel::Unlock(HandleKind::LocalBlock, block); }
HLOCAL LocalFree(HLOCAL block) { return zarvo::kernel::Free(HandleKind::LocalBlock, block); }
