// Points ZARVO_WINDIR at a fresh, empty folder for the life of the object and back to what it
// was afterwards (also when a test ends early), so a test that writes control.ini starts from
// no file and leaves none to the tests after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

class PrivateProfileFolder {
public:
    // The folder is named after name and the process, so that tests run at once in several
    // processes never share one.
    explicit PrivateProfileFolder(const std::string& name)
        : folder_(std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        if (const char* previous = std::getenv("ZARVO_WINDIR")) previous_ = previous;
        setenv("ZARVO_WINDIR", folder_.c_str(), 1);
    }
    ~PrivateProfileFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        if (previous_) {
            setenv("ZARVO_WINDIR", previous_->c_str(), 1);
        } else {
            unsetenv("ZARVO_WINDIR");
        }
    }
    PrivateProfileFolder(const PrivateProfileFolder&) = delete;
    PrivateProfileFolder& operator=(const PrivateProfileFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};
