// RegisterWindowMessage: one number from 0xC000 up per name, names compared without regard
// to case.
#include <strings.h>

#include "core/reset_steps.h"
#include "kernel/fault_plan.h"
#include "user/loop/registered_messages.h"
#include "win/user.h"

namespace zarvo::user {

// Numbers messages by their name's position in one shared list, so entries are only appended, and
// a repeated name gets its earlier number until a reset empties the list.
RegisteredMessageState& RegisteredMessages() {
    static RegisteredMessageState state;
    return state;
}

const core::ResetStep kRegisteredMessagesReset(core::ResetLayer::User, [] { RegisteredMessages() = {}; });

}  // namespace zarvo::user

using namespace zarvo::user;

namespace {
constexpr uint32_t kFirstRegistered = 0xC000;
// 0x4000 names fit, the last being 0xFFFF, the highest 16-bit number.
constexpr size_t kMaxRegistered = 0x10000 - kFirstRegistered;
}  // namespace

UINT RegisterWindowMessage(LPCSTR name) {
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::RegisterWindowMessage)) return 0;
    // The IS_INTRESOURCE test must precede name[0], since such a value is no readable pointer.
    if (name == nullptr || IS_INTRESOURCE(name) || name[0] == '\0') return 0;
    std::vector<std::string>& names = RegisteredMessages().names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (strcasecmp(names[i].c_str(), name) == 0) return static_cast<UINT>(kFirstRegistered + i);
    }
    // Checked after the search, so known names still resolve when the list is full.
    if (names.size() >= kMaxRegistered) return 0;
    names.emplace_back(name);
    return static_cast<UINT>(kFirstRegistered + names.size() - 1);
}
