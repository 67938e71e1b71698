// The main of every test executable: the tests run on the headless host, and whatever they write
// (control.ini, instance locks) goes to a fresh folder of their own, never to the user's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("ZARVO_HOST", "headless", 1);
    std::string folder = (std::filesystem::temp_directory_path() / "zarvo-test-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        perror("zarvo tests: cannot make a temporary folder");
        return 1;
    }
    setenv("ZARVO_WINDIR", folder.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
