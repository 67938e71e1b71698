// Dialogs on a real X server, driven as a user would: a dialog over an animating full-screen
// window stays intact, and the message box and the dialog of every control, as they show on the
// screen, make the pictures of docs/ (written with ZARVO_WRITE_DOCS=FOLDER).
#include "saver_fixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "pictures.h"
#include "waiting.h"

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});
constexpr int kWidth = 1280;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class DialogOnX : public SaverOnX {
protected:
    void SetUp() override {
        SaverOnX::SetUp();
        output_ = testing::TempDir() + "dialog-output-" + std::to_string(getpid()) + ".txt";
    }
    void TearDown() override {
        SaverOnX::TearDown();
        std::remove(output_.c_str());
    }

    // Starts the dialog program with "/s", its standard output into a file of the test's.
    pid_t StartProgram(const std::string& show) {
        const int fd = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        pid_t pid = Spawn({ZARVO_E2E_DIALOG_PROGRAM, "/s"},
                          {.environment = x.Environment({"ZARVO_DIALOG_TEST_SHOW=" + show}), .outputTo = fd});
        close(fd);
        if (pid > 0) started.push_back(pid);
        return pid;
    }

    std::string Output() const {
        std::stringstream text;
        text << std::ifstream(output_).rdbuf();
        return text.str();
    }

    // The window rectangle the program printed once its dialog was up; nullopt after kBound.
    std::optional<Box> WaitForDialog() {
        auto end = std::chrono::steady_clock::now() + kBound;
        do {
            Box box;
            if (std::sscanf(Output().c_str(), "dialog %d %d %d %d", &box.left, &box.top, &box.right, &box.bottom) ==
                4) {
                return box;
            }
            std::this_thread::sleep_for(milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }

    static std::vector<uint32_t> Crop(const std::vector<uint32_t>& screen, const Box& box) {
        std::vector<uint32_t> out;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x)
                out.push_back(screen[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]);
        }
        return out;
    }

    // Waits until the dialog's pixels have stayed the same over a few looks (it is painted
    // whole), then writes them to FOLDER/name when ZARVO_WRITE_DOCS=FOLDER is set.
    std::vector<uint32_t> SettledPicture(const Box& box) {
        std::vector<uint32_t> last;
        int same = 0;
        auto end = std::chrono::steady_clock::now() + kBound;
        while (same < 3 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(milliseconds(50));
            std::vector<uint32_t> now = Crop(x.Screen(), box);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        return last;
    }

    void WriteDoc(const std::string& name, const Box& box, const std::vector<uint32_t>& picture) {
        const char* folder = std::getenv("ZARVO_WRITE_DOCS");
        if (folder == nullptr || *folder == '\0') return;
        EXPECT_TRUE(test_pictures::WritePng(std::string(folder) + "/" + name, box.right - box.left,
                                            box.bottom - box.top, picture));
    }

    std::string output_;
};

TEST_F(DialogOnX, ADialogOverAnAnimatingWindowStaysIntactAndEnterEndsIt) {
    pid_t program = StartProgram("over");
    ASSERT_GT(program, 0);
    std::optional<Box> box = WaitForDialog();
    ASSERT_TRUE(box) << "the dialog never came up: " << Output();
    const std::vector<uint32_t> dialog = SettledPicture(*box);
    ASSERT_FALSE(dialog.empty());
    // The window under the dialog turns red and blue, looked at until both were seen, and the
    // dialog not at all at any look.
    bool sawRed = false, sawBlue = false;
    size_t changed = 0;
    const bool animated = WaitUntil(
        [&] {
            const std::vector<uint32_t> screen = x.Screen();
            if (screen.size() != static_cast<size_t>(kWidth) * 720) return false;
            sawRed = sawRed || screen[650 * kWidth + 100] == kRed;
            sawBlue = sawBlue || screen[650 * kWidth + 100] == kBlue;
            changed += Crop(screen, *box) != dialog;
            return sawRed && sawBlue;
        },
        kBound);
    EXPECT_TRUE(animated) << "the window under the dialog did not animate";
    EXPECT_EQ(changed, 0u) << "looks at the dialog that saw it changed";
    WriteDoc("dialog-over-saver.png", *box, dialog);

    ASSERT_TRUE(x.Key("Return"));
    std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
    EXPECT_NE(Output().find("result=1\n"), std::string::npos) << Output();
}

// The pictures of docs/: each is checked for being a dialog at all (a white face, black text,
// grey buttons), and written when asked for.
TEST_F(DialogOnX, TheMessageBoxAndTheDialogOfEveryControlShowOnTheScreen) {
    for (auto [show, doc] : {std::pair{"message", "message-box.png"}, std::pair{"controls", "dialog-controls.png"}}) {
        SCOPED_TRACE(show);
        pid_t program = StartProgram(show);
        ASSERT_GT(program, 0);
        std::optional<Box> box = WaitForDialog();
        ASSERT_TRUE(box) << Output();
        const std::vector<uint32_t> picture = SettledPicture(*box);
        auto count = [&](uint32_t colour) {
            return static_cast<size_t>(std::count(picture.begin(), picture.end(), colour));
        };
        EXPECT_GT(count(0xFFFFFF), picture.size() / 3);
        EXPECT_GT(count(0xC0C0C0), 500u);
        EXPECT_GT(count(0x000000), 50u);
        WriteDoc(doc, *box, picture);
        ASSERT_TRUE(x.Key("Escape"));
        std::optional<int> status = WaitFor(program, kBound);
        EXPECT_TRUE(status && WIFEXITED(*status)) << Describe(status);
        Kill(program);
    }
}

}  // namespace
}  // namespace e2e
