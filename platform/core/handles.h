// The typed handle tables: every 16-bit handle value the layer hands out names one live object
// of one kind.
//
// All kinds share one 16-bit value space, so a handle of one kind passed where another is
// expected finds nothing and the call fails. Values are handed out round-robin, skipping live
// ones, so a freed handle's value comes back only after the rest of the space has been used:
// a stale handle fails instead of reaching a newer object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zarvo::core {

enum class HandleKind : uint8_t {
    None,
    Window,
    DeviceContext,
    Pen,
    Brush,
    Palette,
    Font,
    GlobalBlock,
    LocalBlock,
    Instance,
    Icon,
    Cursor,
    Menu,
};

struct HandleEntry {
    HandleKind kind = HandleKind::None;
    void* object = nullptr;
};

class HandleTable {
public:
    HandleTable() : entries_(std::make_unique<std::array<HandleEntry, 65536>>()) {}

    // A new handle for object, 0 when all 65535 values are in use.
    uint16_t Add(HandleKind kind, void* object) {
        for (uint32_t tried = 0; tried < 65535; ++tried) {
            next_ = static_cast<uint16_t>(next_ + 1);
            if (next_ == 0) next_ = 1;
            HandleEntry& entry = (*entries_)[next_];
            if (entry.kind == HandleKind::None) {
                entry = {kind, object};
                ++live_;
                return next_;
            }
        }
        return 0;
    }

    // The object of handle if it is live and of that kind, else nullptr.
    template <typename T>
    T* Get(uint16_t handle, HandleKind kind) const {
        const HandleEntry& entry = (*entries_)[handle];
        return entry.kind == kind && handle != 0 ? static_cast<T*>(entry.object) : nullptr;
    }

    HandleKind KindOf(uint16_t handle) const { return handle == 0 ? HandleKind::None : (*entries_)[handle].kind; }

    void Remove(uint16_t handle) {
        HandleEntry& entry = (*entries_)[handle];
        if (handle != 0 && entry.kind != HandleKind::None) {
            entry = {};
            --live_;
        }
    }

    uint32_t Live() const { return live_; }

    // Hands out values from the start again, as in a fresh process; live handles keep theirs and
    // are still skipped.
    void Rewind() { next_ = 0; }
    // Forgets every handle (the objects belong to their owners, who free them first).
    void Clear() {
        entries_->fill({});
        live_ = 0;
        next_ = 0;
    }

private:
    std::unique_ptr<std::array<HandleEntry, 65536>> entries_;
    uint16_t next_ = 0;
    uint32_t live_ = 0;
};

// The one table of the process.
HandleTable& Handles();

}  // namespace zarvo::core
