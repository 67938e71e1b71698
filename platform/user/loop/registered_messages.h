// The names given to RegisterWindowMessage.
#pragma once

#include <string>
#include <vector>

namespace zarvo::user {

struct RegisteredMessageState {
    std::vector<std::string> names;  // message 0xC000 + index
};

RegisteredMessageState& RegisteredMessages();

}  // namespace zarvo::user
