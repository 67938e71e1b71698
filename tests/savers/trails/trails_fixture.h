// A fresh layer on a headless host for every test, the Cyclics saver's window started on it
// through its own window procedure, and what the tests read back: the screen as system-palette
// indices, and the generator's sequence computed from its rule.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "reference_rand.h"
#include "resources.h"
#include "shell/shell.h"
#include "trails.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace trails_test {

constexpr char kSection[] = "Screen Saver.Cyclic";
constexpr char kIniFile[] = "control.ini";
constexpr uint32_t kStartTick = 1000;

// The platform run-time's generator, from its rule.
using ReferenceGenerator = ReferenceRand;

// PALETTEINDEX(k) of the realised 235-entry palette draws this system index.
constexpr uint8_t SystemIndexOf(int16_t paletteIndex) { return static_cast<uint8_t>(10 + paletteIndex); }

class TrailsTest : public ::testing::Test {
protected:
    void SetUp() override { UseHost({}); }

    void TearDown() override {
        if (window != 0 && IsWindow(window)) DestroyWindow(window);
        zarvo::ResetPlatform();
    }

    // A new host and a fresh layer; the saver's section of "control.ini" is emptied.
    void UseHost(const zarvo::host::HeadlessConfig& config) {
        host = &zarvo::host::InstallHeadless(config);
        zarvo::ResetPlatform();
        ResetShellState();
        window = 0;
        saverCycler = nullptr;
        cyclerCreated = 0;
        instance = zarvo::CreateInstance(trailsProgram);
        hInstance = instance;
        WritePrivateProfileString(kSection, nullptr, nullptr, kIniFile);
        host->OnFrame([this](const zarvo::host::Frame& frame) {
            pixels.assign(frame.pixels8.begin(), frame.pixels8.end());
            systemPalette.assign(frame.palette.begin(), frame.palette.end());
        });
    }

    void Store(const char* key, UINT value) {
        char text[16];
        wsprintf(text, "%u", value);
        ASSERT_TRUE(WritePrivateProfileString(kSection, key, text, kIniFile));
    }

    // Creates the full-screen saver window; its first erase runs the start sequence, which
    // seeds the generator with the tick count, loads the settings and calls SaverStart.
    void StartSaver() {
        WNDCLASS wc = {};
        wc.lpfnWndProc = SCREENSAVERPROC;
        wc.hInstance = instance;
        wc.lpszClassName = "WindowsScreenSaverClass";
        RegisterClass(&wc);
        const zarvo::host::Size size = host->ScreenSize();
        window = CreateWindowEx(0, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                static_cast<int16_t>(size.width), static_cast<int16_t>(size.height), 0, 0, instance,
                                nullptr);
        ASSERT_NE(window, 0);
        ASSERT_NE(saverDC, 0);
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) SaverStep();
    }

    // The screen as it stands, one system-palette index per pixel, top row first.
    const std::vector<uint8_t>& Screen() {
        zarvo::gdi::PresentIfDirty();
        return pixels;
    }

    uint8_t PixelAt(int32_t x, int32_t y) { return Screen()[static_cast<size_t>(y) * clientWidth + x]; }

    static bool AllBlack(const std::vector<uint8_t>& screen) {
        for (uint8_t p : screen) {
            if (p != 0) return false;
        }
        return true;
    }

    zarvo::host::HeadlessHost* host = nullptr;
    HINSTANCE instance = 0;
    HWND window = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> systemPalette;
};

}  // namespace trails_test
