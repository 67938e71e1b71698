// The test saver's setup dialog run through WinMain's "/c" on the headless host, in a
// private-profile folder of the fixture's own: a test gives the dialog its steps through driver,
// then calls Run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "dialog_driver.h"
#include "host/headless/headless_host.h"
#include "private_profile_folder.h"
#include "setup_saver.h"
#include "shell/shell.h"
#include "win/windows.h"
#include "zarvo/platform.h"

class SetupDialogRun : public ::testing::Test {
protected:
    explicit SetupDialogRun(const char* folderName) : folder(folderName) {}

    void SetUp() override {
        host = &zarvo::host::InstallHeadless({.width = 800, .height = 600, .startTick = 1000});
        Restart();
    }
    void TearDown() override {
        zarvo::ResetPlatform();
        ResetShellState();
    }

    // The layer, the shell and the driver as at the start, for another run in the same test.
    void Restart() {
        zarvo::ResetPlatform();
        ResetShellState();
        instance = zarvo::CreateInstance(setup_test::Program());
        driver.Clear();
    }

    // WinMain with "/c": the driver's steps run inside the dialog's loop; the exit code.
    int16_t Run() {
        driver.Start(*host);
        host->QuitAt(kQuitTick);
        char line[] = "/c";
        return WinMain(instance, 0, line, SW_SHOWNORMAL);
    }

    static constexpr uint32_t kQuitTick = 60000;

    PrivateProfileFolder folder;
    zarvo::host::HeadlessHost* host = nullptr;
    HINSTANCE instance = 0;
    DialogDriver driver;
};
