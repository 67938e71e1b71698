// A fresh layer on a 640 x 480 headless host for every test, and a window class whose
// procedure records every message and lets a test answer chosen ones.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace user_test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the recording procedure answers; nullopt passes the message to DefWindowProc.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::vector<Seen> seen;
inline Answer answer;

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({hwnd, message, wParam, lParam});
    if (answer) {
        if (std::optional<LRESULT> result = answer(hwnd, message, wParam, lParam)) return *result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline const zarvo::ProgramResources kProgram = {
    .programName = "usertest",
    .moduleDescription = "SCRNSAVE : User Test",
    .stringTables = {},
    .exports = {},
    .dialogs = {},
    .winMain = nullptr,
};

class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &zarvo::host::InstallHeadless({.width = 640, .height = 480, .startTick = 1000});
        zarvo::ResetPlatform();
        seen.clear();
        answer = nullptr;
        instance = zarvo::CreateInstance(kProgram);
    }
    void TearDown() override {
        answer = nullptr;
        zarvo::ResetPlatform();
    }

    // Registers the recording class (once per class style) and makes a window of it.
    HWND MakeWindow(DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0, UINT classStyle = 0,
                    RECT rect = {0, 0, 640, 480}, HWND parent = 0, HMENU id = 0) {
        char name[32];
        wsprintf(name, "Recording%u", classStyle);
        WNDCLASS wc = {};
        wc.style = classStyle;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = instance;
        wc.lpszClassName = name;
        RegisterClass(&wc);  // 0 when it exists already
        return CreateWindowEx(exStyle, name, "", style, rect.left, rect.top,
                              static_cast<int16_t>(rect.right - rect.left),
                              static_cast<int16_t>(rect.bottom - rect.top), parent, id, instance, nullptr);
    }

    // The messages of the given kinds that the recording procedure saw, in order.
    static std::vector<Seen> SeenOf(std::initializer_list<UINT> messages) {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            for (UINT m : messages) {
                if (s.message == m) out.push_back(s);
            }
        }
        return out;
    }

    // Runs the loop for up to count messages; returns them.
    static std::vector<MSG> Pump(size_t count) {
        std::vector<MSG> out;
        MSG msg;
        while (out.size() < count && GetMessage(&msg, 0, 0, 0)) {
            out.push_back(msg);
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return out;
    }

    zarvo::host::HeadlessHost* host = nullptr;
    HINSTANCE instance = 0;
};

}  // namespace user_test
