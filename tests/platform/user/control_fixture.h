// Controls on a recording parent: input delivered one event at a time through the headless
// host, and the pixels of a control as the screen shows them.
#pragma once

#include <string>
#include <vector>

#include "gdi/colour.h"
#include "gdi/state.h"
#include "user_fixture.h"

namespace user_test {

using zarvo::host::Event;
using zarvo::host::EventKind;

inline Event Press(int32_t x, int32_t y) { return {.kind = EventKind::ButtonDown, .button = 0, .x = x, .y = y}; }
inline Event Release(int32_t x, int32_t y) { return {.kind = EventKind::ButtonUp, .button = 0, .x = x, .y = y}; }
inline Event Move(int32_t x, int32_t y) { return {.kind = EventKind::MouseMove, .x = x, .y = y}; }
inline Event Key(WPARAM vk) { return {.kind = EventKind::KeyDown, .vk = vk}; }
inline Event KeyUp(WPARAM vk) { return {.kind = EventKind::KeyUp, .vk = vk}; }

// The system index that a system colour draws on the palette device.
inline uint8_t IndexOf(int16_t colour) {
    const COLORREF c = GetSysColor(colour);
    return zarvo::gdi::NearestStatic(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A control's pixels, row by row, as the screen shows them.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    int32_t Count(uint8_t value) const {
        int32_t n = 0;
        for (uint8_t p : pixels) n += p == value ? 1 : 0;
        return n;
    }
    // The bounds of the pixels of that value within area (right and bottom excluded); empty
    // when there are none.
    RECT BoundsOf(uint8_t value, RECT area) const {
        RECT r{area.right, area.bottom, 0, 0};
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) {
                if (At(x, y) != value) continue;
                r.left = std::min<int16_t>(r.left, int16_t(x));
                r.top = std::min<int16_t>(r.top, int16_t(y));
                r.right = std::max<int16_t>(r.right, int16_t(x + 1));
                r.bottom = std::max<int16_t>(r.bottom, int16_t(y + 1));
            }
        }
        return r.right > r.left ? r : RECT{};
    }
    RECT BoundsOf(uint8_t value) const { return BoundsOf(value, {0, 0, int16_t(width), int16_t(height)}); }
};

class ControlTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 420, 300});
        SetActiveWindow(parent);
        // A ground of its own colour, to tell what a control leaves alone.
        HDC dc = GetDC(parent);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 128));
        RECT client{0, 0, 320, 200};
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(parent, dc);
    }

    // A control of the layer's class at x, y of the parent's client area.
    HWND Control(LPCSTR className, LPCSTR text, DWORD style, RECT rect, WORD id = 0) {
        return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                            static_cast<int16_t>(rect.right - rect.left), static_cast<int16_t>(rect.bottom - rect.top),
                            parent, id, instance, nullptr);
    }

    // Delivers one input event and runs the loop until it and everything it caused are handled.
    void Deliver(const Event& event) {
        host->Script({{GetTickCount() + 1, event}});
        SetTimer(parent, kStepTimer, 55, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            if (msg.message == WM_TIMER && msg.hwnd == parent && msg.wParam == kStepTimer) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(parent, kStepTimer);
    }

    // The WM_COMMAND notifications the parent has heard: id and lParam.
    static std::vector<std::pair<WPARAM, LPARAM>> Commands() {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const Seen& s : SeenOf({WM_COMMAND})) out.emplace_back(s.wParam, s.lParam);
        return out;
    }

    // The control painted as it stands now.
    static Picture PictureOf(HWND control) {
        UpdateWindow(control);
        RECT r;
        GetWindowRect(control, &r);
        const auto& screen = zarvo::gdi::TheScreen();
        Picture picture{r.right - r.left, r.bottom - r.top, {}};
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x) {
                picture.pixels.push_back(screen.pixels8[static_cast<size_t>(y * screen.width + x)]);
            }
        }
        return picture;
    }

    static constexpr UINT kStepTimer = 77;
    static constexpr uint8_t kParentGround = 6;  // RGB(0, 128, 128), a static colour
    HWND parent = 0;
};

}  // namespace user_test
