// The shell's tests run the recording saver in-process on the headless host: a fresh layer,
// fresh shell state and an empty "control.ini" for every test.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "recording_saver.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

namespace shell_test {

using zarvo::host::Event;
using zarvo::host::EventKind;
using zarvo::host::ScriptedEvent;

inline ScriptedEvent Key(uint32_t tick, WPARAM vk) { return {tick, {.kind = EventKind::KeyDown, .vk = vk}}; }
inline ScriptedEvent Move(uint32_t tick, int32_t x, int32_t y) {
    return {tick, {.kind = EventKind::MouseMove, .x = x, .y = y}};
}
inline ScriptedEvent Click(uint32_t tick, uint8_t button, int32_t x, int32_t y) {
    return {tick, {.kind = EventKind::ButtonDown, .button = button, .x = x, .y = y}};
}
inline ScriptedEvent FocusLost(uint32_t tick) { return {tick, {.kind = EventKind::FocusLost}}; }

// The tick at which the host ends any run that the saver itself does not end.
constexpr uint32_t kQuitTick = 10000;
constexpr uint32_t kStartTick = 1000;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &zarvo::host::InstallHeadless({.width = 640, .height = 480, .startTick = kStartTick});
        zarvo::ResetPlatform();
        ResetShellState();
        recording::Reset();
        std::filesystem::remove(IniPath());
        instance = zarvo::CreateInstance(recording::Program());
    }

    void TearDown() override {
        zarvo::ResetPlatform();
        ResetShellState();
        recording::Reset();
        std::filesystem::remove(IniPath());
    }

    // For tables of cases that each need a fresh program.
    void StartAfresh() {
        TearDown();
        SetUp();
    }

    // The test main gives every executable a fresh ZARVO_WINDIR.
    static std::filesystem::path IniPath() {
        return std::filesystem::path(std::getenv("ZARVO_WINDIR")) / "control.ini";
    }

    static void WriteSetting(const char* section, const char* key, const char* value) {
        WritePrivateProfileString(section, key, value, "control.ini");
    }

    // WinMain as the program entry calls it, the host ending the run at kQuitTick at the latest.
    int16_t Run(const char* cmdLine, HINSTANCE prevInstance = 0) {
        host->QuitAt(kQuitTick);
        std::vector<char> text(cmdLine, cmdLine + std::strlen(cmdLine) + 1);
        return WinMain(instance, prevInstance, text.data(), SW_SHOWNORMAL);
    }

    // The saver window made as WinMain makes it, without the message loop: the start sequence
    // has run (the window erased its background when it was shown).
    HWND OpenSaverWindow() {
        hInstance = instance;
        LoadString(instance, 1007, saverSection, sizeof saverSection);
        LoadShellStrings();
        EXPECT_TRUE(InitSaverWindow(instance, 0));
        return saverWindow;
    }

    // Runs the message loop until the window is gone (the host quits at kQuitTick at the latest);
    // the wParam of WM_QUIT.
    int16_t Pump() {
        host->QuitAt(kQuitTick);
        MSG msg{};
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return static_cast<int16_t>(msg.wParam);
    }

    zarvo::host::HeadlessHost* host = nullptr;
    HINSTANCE instance = 0;
};

}  // namespace shell_test
