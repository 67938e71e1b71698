#include "saver_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace zarvo::capture {

namespace {

constexpr std::array<std::string_view, 4> kSavers = {"trails", "moire", "clouds", "shapes"};

bool IsProgram(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The folder of the running executable; empty when /proc does not say.
std::filesystem::path OwnFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view folders = path;
    while (true) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + name;
            if (IsProgram(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

std::optional<std::string> FindSaver(const std::string& saver, std::string& error) {
    if (saver.find('/') != std::string::npos) {
        if (IsProgram(saver)) return saver;
        error = "'" + saver + "' is not an executable program";
        return std::nullopt;
    }
    if (std::find(kSavers.begin(), kSavers.end(), saver) == kSavers.end()) {
        error = "unknown saver '" + saver + "' (trails, moire, clouds, shapes, or a path to a program)";
        return std::nullopt;
    }

    // Installed, the savers are named zarvo-NAME, so that they meet no other program called moire.
    const std::string installed = "zarvo-" + saver;
    const std::filesystem::path own = OwnFolder();
    if (!own.empty() && IsProgram(own / installed)) return (own / installed).string();
    // The build tree's programs belong only to the build tree's own zarvo-capture, never to an
    // installed copy, which must not pick up whatever was built last.
    if (SameFolder(own, ZARVO_CAPTURE_BUILD_DIR)) {
        const std::filesystem::path built = std::filesystem::path(ZARVO_SAVERS_BUILD_DIR) / saver / saver;
        if (IsProgram(built)) return built.string();
    }
    if (std::optional<std::string> onPath = FindOnPath(installed)) return onPath;
    error = "saver '" + saver + "' is not built or installed (looked for " + installed +
            " beside zarvo-capture and on PATH, and in the build tree)";
    return std::nullopt;
}

}  // namespace zarvo::capture
