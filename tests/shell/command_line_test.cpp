// Which command lines run the saver and which open its setup dialog, with or without owner.
#include <gtest/gtest.h>

#include "shell/shell.h"

namespace {

struct CommandLineCase {
    const char* cmdLine;
    SaverMode mode;
};

TEST(CommandLine, OnlyTheWholeSwitchCountsWithoutRegardToCase) {
    const CommandLineCase cases[] = {
        {"/s", SaverMode::Run},
        {"-s", SaverMode::Run},
        {"s", SaverMode::Run},
        {"/S", SaverMode::Run},
        {"-S", SaverMode::Run},
        {"S", SaverMode::Run},
        {"/c", SaverMode::SetupOwned},
        {"-c", SaverMode::SetupOwned},
        {"c", SaverMode::SetupOwned},
        {"/C", SaverMode::SetupOwned},
        {"C", SaverMode::SetupOwned},
        // Anything beside the switch makes it no switch: setup without owner.
        {"/s ", SaverMode::SetupUnowned},
        {" /s", SaverMode::SetupUnowned},
        {"/s:123", SaverMode::SetupUnowned},
        {"/s 123", SaverMode::SetupUnowned},
        {"/c:4242", SaverMode::SetupUnowned},
        {"/x", SaverMode::SetupUnowned},
        {"//s", SaverMode::SetupUnowned},
        {"/p", SaverMode::SetupUnowned},
        {"", SaverMode::SetupUnowned},
        {nullptr, SaverMode::SetupUnowned},
    };
    for (const CommandLineCase& c : cases) {
        EXPECT_EQ(SaverModeOfCommandLine(c.cmdLine), c.mode) << '"' << (c.cmdLine ? c.cmdLine : "(null)") << '"';
    }
}

}  // namespace
