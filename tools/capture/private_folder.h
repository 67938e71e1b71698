// The saver's private folder for one capture: its control.ini (ZARVO_WINDIR) and its instance
// lock (XDG_RUNTIME_DIR), made fresh and removed afterwards, so that a capture never reads or
// changes the user's settings and never meets a saver the user is running. The folders of
// captures that were killed are removed by the next one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arguments.h"

namespace zarvo::capture {

class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Makes the folder, copies ini (when given) into it as control.ini and writes settings into
    // that copy in order. False, with the reason in error, when ini cannot be read or a setting
    // cannot be written.
    bool Make(const std::optional<std::string>& ini, const std::vector<ProfileSetting>& settings, std::string& error);

    const std::string& ProfileFolder() const { return profileFolder_; }
    const std::string& RuntimeFolder() const { return runtimeFolder_; }

private:
    // Removes the leftovers of killed captures, then makes root_ and takes its lock.
    bool MakeRoot(std::string& error);

    std::string root_;
    int lockFd_ = -1;
    std::string profileFolder_;
    std::string runtimeFolder_;
};

}  // namespace zarvo::capture
