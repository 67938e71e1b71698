// A minimal host for the kernel's tests: a settable clock and fault injection by call name.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "host/host.h"

namespace kernel_test {

class FakeHost : public zarvo::host::Host {
public:
    uint32_t now = 0;
    std::set<std::string, std::less<>> failing;

    uint32_t Now() override { return now; }
    void Wait(bool, uint32_t) override {}
    bool PollEvent(zarvo::host::Event&) override { return false; }
    zarvo::host::Size ScreenSize() override { return {640, 480}; }
    zarvo::host::DeviceKind Device() override { return zarvo::host::DeviceKind::Palette8; }
    void Present(const zarvo::host::Frame&) override {}
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}
    bool ShouldFail(std::string_view call) override { return failing.contains(call); }
};

// Installs a fresh fake host and returns it.
inline FakeHost& InstallFakeHost() {
    auto host = std::make_unique<FakeHost>();
    FakeHost& installed = *host;
    zarvo::host::Install(std::move(host));
    return installed;
}

}  // namespace kernel_test
