// Fuzz target: a saver's settings. The input is a "control.ini" (after two bytes that choose
// the screen and the start tick); the saver runs on it with "/s" for two virtual seconds on the
// headless host, as the program's main would run it. Whatever the file holds, the run must end
// without a crash, a sanitizer report or a hang. FUZZ_PROGRAM names the saver's resources.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "resources.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

namespace {

struct Screen {
    int32_t width;
    int32_t height;
    zarvo::host::DeviceKind device;
};

// Nine sizes from one pixel to more than a 16-bit half, and every device kind.
constexpr Screen kScreens[] = {
    {1, 1, zarvo::host::DeviceKind::Palette8},     {2, 3, zarvo::host::DeviceKind::Vga4},
    {7, 5, zarvo::host::DeviceKind::TrueColour24}, {33, 17, zarvo::host::DeviceKind::Palette8},
    {64, 48, zarvo::host::DeviceKind::Palette8},   {160, 120, zarvo::host::DeviceKind::Vga4},
    {320, 200, zarvo::host::DeviceKind::Palette8}, {641, 3, zarvo::host::DeviceKind::TrueColour24},
    {3, 641, zarvo::host::DeviceKind::Palette8},
};

constexpr uint32_t kRunMs = 2000;

// The private-profile and lock folder of this process: made at the first input, removed with
// everything in it when the process ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        setenv("ZARVO_WINDIR", pattern.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const TemporaryFolder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const Screen& screen = kScreens[data[0] % std::size(kScreens)];
    const uint32_t startTick = 1000u + 977u * data[1];
    {
        std::ofstream file(Folder() / "control.ini", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }

    // The pointer at the top-left, away from the corner where a saver refuses to start.
    auto& host = zarvo::host::InstallHeadless({.width = screen.width,
                                               .height = screen.height,
                                               .device = screen.device,
                                               .startTick = startTick,
                                               .cursor = {0, 0}});
    zarvo::ResetPlatform();
    ResetShellState();
    // A key ends an unprotected saver; a protected one is asked to quit by the host.
    host.Script(
        {{.tick = startTick + kRunMs, .event = {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_SPACE, .ch = ' '}}});
    host.QuitAt(startTick + kRunMs + 500);

    char program[] = "fuzz";
    char run[] = "/s";
    char* argv[] = {program, run, nullptr};
    zarvo::RunProgram(2, argv, FUZZ_PROGRAM);
    zarvo::ResetPlatform();
    ResetShellState();
    return 0;
}
