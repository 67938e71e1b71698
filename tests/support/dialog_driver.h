// Drives modal dialogs on the headless host as a user would: a list of steps, run one at each
// tick of a thread timer inside whatever modal loop is running (a message box inside a dialog
// too). A step looks at the windows and scripts keys and clicks, which the host delivers
// before the next step runs.
//
//     DialogDriver driver;
//     driver.Then([&] { driver.Type("secret"); })
//           .Then([&] { driver.Key(VK_RETURN); });
//     driver.Start(*host);
//     DialogBox(...);  // the steps run inside its loop
#pragma once

#include <cctype>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "win/windows.h"

class DialogDriver {
public:
    DialogDriver() = default;
    ~DialogDriver() { Stop(); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    DialogDriver& Then(std::function<void()> step) {
        steps_.push_back(std::move(step));
        return *this;
    }

    // The steps begin at the first timer tick, once a loop is waiting.
    void Start(zarvo::host::HeadlessHost& host) {
        host_ = &host;
        current_ = this;
        timer_ = SetTimer(0, 0, kStepMs, &DialogDriver::Tick);
    }
    void Stop() {
        if (timer_ != 0) KillTimer(0, timer_);
        timer_ = 0;
        if (current_ == this) current_ = nullptr;
    }
    bool Done() const { return next_ >= steps_.size(); }
    // Forgets every step, for a new run.
    void Clear() {
        Stop();
        steps_.clear();
        next_ = 0;
    }

    // A key pressed and released, with its character; alt holds Alt down with it.
    void Key(WPARAM vk, char ch = 0, bool alt = false) {
        using zarvo::host::EventKind;
        const uint32_t at = NextTick();
        host_->Script({{at, {.kind = EventKind::KeyDown, .vk = static_cast<uint16_t>(vk), .ch = ch, .alt = alt}},
                       {at + 1, {.kind = EventKind::KeyUp, .vk = static_cast<uint16_t>(vk), .alt = alt}}});
        at_ = at + 1;
    }
    // Letters, digits and blanks, typed one key each.
    void Type(std::string_view text) {
        for (char c : text) Key(static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(c))), c);
    }
    // A left click in the middle of window.
    void Click(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickAt(int32_t x, int32_t y) {
        using zarvo::host::EventKind;
        const uint32_t at = NextTick();
        host_->Script({{at, {.kind = EventKind::MouseMove, .x = x, .y = y}},
                       {at + 1, {.kind = EventKind::ButtonDown, .button = 0, .x = x, .y = y}},
                       {at + 2, {.kind = EventKind::ButtonUp, .button = 0, .x = x, .y = y}}});
        at_ = at + 2;
    }
    void Press(int32_t x, int32_t y) { Mouse(zarvo::host::EventKind::ButtonDown, x, y); }
    void MoveTo(int32_t x, int32_t y) { Mouse(zarvo::host::EventKind::MouseMove, x, y); }
    void Release(int32_t x, int32_t y) { Mouse(zarvo::host::EventKind::ButtonUp, x, y); }

private:
    static constexpr UINT kStepMs = 110;

    static void Tick(HWND, UINT, UINT, DWORD) {
        DialogDriver* driver = current_;
        if (driver == nullptr) return;
        if (driver->Done()) {
            driver->Stop();
            return;
        }
        driver->at_ = GetTickCount();
        driver->steps_[driver->next_++]();
    }

    void Mouse(zarvo::host::EventKind kind, int32_t x, int32_t y) {
        const uint32_t at = NextTick();
        host_->Script({{at, {.kind = kind, .button = 0, .x = x, .y = y}}});
        at_ = at;
    }

    uint32_t NextTick() { return at_ + 1; }

    static inline DialogDriver* current_ = nullptr;
    zarvo::host::HeadlessHost* host_ = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    UINT timer_ = 0;
    uint32_t at_ = 0;
};
