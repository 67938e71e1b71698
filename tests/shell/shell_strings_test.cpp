// The shell strings: each string-table entry lands in its own buffer, cut to the buffer's size.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using namespace shell_test;

using ShellStrings = ShellTest;

// Loads the shared shell strings together with the recording program's own section name and checks
// each buffer against the full text, so a swapped or shortened entry shows up by name.
TEST_F(ShellStrings, EachEntryLandsInItsBuffer) {
    hInstance = instance;
    // LoadShellStrings finds the string tables through hInstance, so that global must be set
    // first.
    LoadShellStrings();
    EXPECT_STREQ(protectedKeyName, "PWProtected");
    EXPECT_STREQ(iniFileName, "control.ini");
    EXPECT_STREQ(passwordSection, "ScreenSaver");
    EXPECT_STREQ(passwordKeyName, "Password");
    EXPECT_STREQ(mismatchText, "The values for New Password and Retype New Password do not match.\n\nTry again.");
    EXPECT_STREQ(changeCaption, "Change Password");
    EXPECT_STREQ(wrongOldText,
                 "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.");
    EXPECT_STREQ(saverSection, recording::kSection);
    EXPECT_STREQ(noHelpMemoryText,
                 "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, "
                 "and then try again.");
    EXPECT_STREQ(helpFileName, "control.hlp");
}

TEST_F(ShellStrings, ASectionNameLongerThanItsBufferIsCut) {
    // Entry 1007 fills saverSection. Its buffer takes 40 bytes including the terminating null, so
    // 39 characters survive and the text ends at "Than Fo".
    const zarvo::StringResource longSection[] = {{1007, "Screen Saver.A Name Much Longer Than Forty Bytes"}};
    // These tables replace the recording program's own, so the long name is the one that gets
    // loaded.
    const std::span<const zarvo::StringResource> tables[] = {shellStrings, longSection};
    zarvo::ProgramResources program = recording::Program();
    program.stringTables = tables;
    hInstance = zarvo::CreateInstance(program);
    LoadShellStrings();
    EXPECT_STREQ(saverSection, "Screen Saver.A Name Much Longer Than Fo");
}

}  // namespace
