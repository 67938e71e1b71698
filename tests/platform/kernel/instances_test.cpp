// Instances, their string resources and exports, and procedure instances.
#include <array>
#include <span>

#include <gtest/gtest.h>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "win/kernel.h"

using zarvo::kernel::FaultPoint;

namespace {

// Exercises an instance made from static program resources: loading strings, looking up exports
// and counting procedure instances. The fixture installs a headless host and registers kProgram
// before each test, then resets the kernel, so nothing registered carries over to the next. The
// two procedures return different numbers, so a call shows which one was reached.
intptr_t ScreenSaverProc() { return 1; }
intptr_t DialogProc() { return 2; }

const zarvo::StringResource kShellStrings[] = {{1000, "PWProtected"}, {1001, "control.ini"}, {1007, "Shell's"}};
const zarvo::StringResource kSaverStrings[] = {{1007, "Screen Saver.Cyclic"}, {5, ""}};
// Order matters: both tables define 1007, and the saver's stands first, so its text is the one
// loaded.
const std::span<const zarvo::StringResource> kTables[] = {kSaverStrings, kShellStrings};
const zarvo::ExportedProc kExports[] = {{"SCREENSAVERPROC", ToFarProc(&ScreenSaverProc)},
                                        {"DLGGETPASSWORD", ToFarProc(&DialogProc)}};
const zarvo::ProgramResources kProgram = {
    .programName = "trails",
    .moduleDescription = "SCRNSAVE : Zarvo Cyclics",
    .stringTables = kTables,
    .exports = kExports,
    .dialogs = {},
    .winMain = nullptr,
};

class Instances : public ::testing::Test {
protected:
    void SetUp() override {
        host = &zarvo::host::InstallHeadless();
        instance = zarvo::kernel::NewInstance(kProgram);
        // A fatal failure here keeps the test body from running with an instance of 0; TearDown
        // still runs.
        ASSERT_NE(instance, 0);
    }
    void TearDown() override { zarvo::kernel::Reset(); }

    zarvo::host::HeadlessHost* host = nullptr;
    HINSTANCE instance = 0;
};

TEST_F(Instances, LoadStringSearchesTheTablesInOrderAndTruncates) {
    char buffer[40] = "untouched";
    // 19 is the length of the saver's text without its terminator; the shell's 1007 would give 7.
    EXPECT_EQ(LoadString(instance, 1007, buffer, sizeof buffer), 19);
    EXPECT_STREQ(buffer, "Screen Saver.Cyclic");
    // A buffer of 8 holds 7 characters and the terminator, so "control.ini" is cut to "control".
    EXPECT_EQ(LoadString(instance, 1001, buffer, 8), 7);
    EXPECT_STREQ(buffer, "control");
    // String 5 exists but is empty, and 4242 doesn't exist; both return 0, so the result alone
    // can't tell them apart.
    EXPECT_EQ(LoadString(instance, 5, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(instance, 4242, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(0, 1000, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(instance, 1000, buffer, 0), 0);
    EXPECT_EQ(zarvo::kernel::InstanceResources(instance)->programName, std::string("trails"));
    EXPECT_EQ(zarvo::kernel::InstanceResources(0), nullptr);
}

TEST_F(Instances, GetProcAddressFindsExportsByExactName) {
    EXPECT_EQ(GetProcAddress(instance, "SCREENSAVERPROC"), ToFarProc(&ScreenSaverProc));
    EXPECT_EQ(GetProcAddress(instance, "DLGGETPASSWORD"), ToFarProc(&DialogProc));
    EXPECT_EQ(GetProcAddress(instance, "ScreenSaverProc"), nullptr);
    EXPECT_EQ(GetProcAddress(instance, "RegisterPenApp"), nullptr);
    EXPECT_EQ(GetProcAddress(0, "SCREENSAVERPROC"), nullptr);  // no module: no Pen Windows
    // This is a number packed into a pointer, not a readable string, so the lookup has to notice
    // that before comparing any characters.
    EXPECT_EQ(GetProcAddress(instance, MAKEINTRESOURCE(1)), nullptr);
}

TEST_F(Instances, ProcInstancesAreCountedUntilFreed) {
    const FARPROC proc = ToFarProc(&DialogProc);
    const FARPROC first = MakeProcInstance(proc, instance);
    // The same procedure and instance again still count as a second one, and freeing the first
    // must leave this one valid.
    const FARPROC second = MakeProcInstance(proc, instance);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first(), 2);  // a procedure instance can be called as the procedure
    EXPECT_EQ(zarvo::kernel::LiveProcInstances(), 2u);
    EXPECT_EQ(zarvo::kernel::ProcOfInstance(first), proc);

    FreeProcInstance(first);
    EXPECT_EQ(zarvo::kernel::ProcOfInstance(second), proc);
    FreeProcInstance(second);
    EXPECT_EQ(zarvo::kernel::ProcOfInstance(second), nullptr);
    FreeProcInstance(second);  // freeing twice changes nothing
    EXPECT_EQ(zarvo::kernel::LiveProcInstances(), 0u);
    EXPECT_EQ(zarvo::kernel::ProcOfInstance(nullptr), nullptr);
}

TEST_F(Instances, InjectedMakeProcInstanceFailureReachesTheCaller) {
    host->FailCall(FaultPoint::MakeProcInstance);
    EXPECT_EQ(MakeProcInstance(ToFarProc(&DialogProc), instance), nullptr);
    // A failed call must leave nothing counted, or the number of live instances would never return
    // to 0.
    EXPECT_EQ(zarvo::kernel::LiveProcInstances(), 0u);
}

TEST_F(Instances, ResetForgetsInstancesAndProcInstances) {
    const FARPROC made = MakeProcInstance(ToFarProc(&DialogProc), instance);
    // Both old values are only looked up afterwards, never called. TearDown resets once more, so
    // Reset also has to work when there is nothing left to forget.
    zarvo::kernel::Reset();
    EXPECT_EQ(zarvo::kernel::InstanceResources(instance), nullptr);
    EXPECT_EQ(zarvo::kernel::ProcOfInstance(made), nullptr);
    EXPECT_EQ(zarvo::kernel::LiveProcInstances(), 0u);
}

}  // namespace
