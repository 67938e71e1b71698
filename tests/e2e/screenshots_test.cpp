// The README's pictures, as the build shows them on an X server without a window manager (our
// own frames): the setup dialog of every saver and the password prompt over trails. Each is
// checked for being what it should show, and written when asked for (ZARVO_WRITE_DOCS=FOLDER,
// as scripts/screenshots does), so the pictures cannot drift from the build.
#include "saver_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "pictures.h"

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});
constexpr int kWidth = 1280, kHeight = 720;
constexpr uint32_t kWhite = 0xFFFFFF, kGray = 0xC0C0C0, kBlack = 0x000000, kActiveCaption = 0x000080;

bool WaitUntil(const std::function<bool()>& state, milliseconds bound = kBound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    do {
        if (state()) return true;
        std::this_thread::sleep_for(milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

size_t Count(const std::vector<uint32_t>& picture, uint32_t colour) {
    return static_cast<size_t>(std::count(picture.begin(), picture.end(), colour));
}

struct Area {
    int x, y, width, height;
};

std::vector<uint32_t> Crop(const std::vector<uint32_t>& screen, const Area& a) {
    std::vector<uint32_t> out;
    if (screen.size() != static_cast<size_t>(kWidth) * kHeight) return out;
    for (int y = a.y; y < a.y + a.height; ++y) {
        const auto row = screen.begin() + static_cast<ptrdiff_t>(y) * kWidth;
        out.insert(out.end(), row + a.x, row + a.x + a.width);
    }
    return out;
}

class Screenshots : public SaverOnX {
protected:
    // The picture once it has stayed the same over three looks.
    std::vector<uint32_t> Settled(const std::function<std::vector<uint32_t>()>& look) {
        std::vector<uint32_t> last;
        int same = 0;
        WaitUntil([&] {
            std::vector<uint32_t> now = look();
            same = now == last && !now.empty() ? same + 1 : 0;
            last = std::move(now);
            return same >= 3;
        });
        return last;
    }

    void Write(const std::string& name, int width, int height, const std::vector<uint32_t>& picture) {
        const char* folder = std::getenv("ZARVO_WRITE_DOCS");
        if (folder == nullptr || *folder == '\0') return;
        EXPECT_TRUE(test_pictures::WritePng(std::string(folder) + "/" + name, width, height, picture)) << name;
    }
};

// Each saver's setup dialog in its classic frame, active: the caption's blue, the white face of
// the value boxes, gray buttons and black text.
TEST_F(Screenshots, TheSetupDialogOfEverySaver) {
    const std::pair<const char*, const char*> captions[] = {{"trails", "Cyclic Setup"},
                                                            {"moire", "Pattern Setup"},
                                                            {"clouds", "Plasma Setup"},
                                                            {"shapes", "Polygon Setup"}};
    std::stringstream savers(ZARVO_E2E_ALL_SAVERS);
    for (std::string entry; std::getline(savers, entry, ',');) {
        const std::string name = entry.substr(0, entry.find('=')), path = entry.substr(entry.find('=') + 1);
        const auto caption = std::find_if(std::begin(captions), std::end(captions),
                                          [&](const auto& c) { return name == c.first; });
        ASSERT_NE(caption, std::end(captions)) << name;
        SCOPED_TRACE(name);
        const pid_t program = Spawn({path, "/c"}, {.environment = x.Environment()});
        ASSERT_GT(program, 0);
        started.push_back(program);
        Window window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = x.ViewableWindowNamed(caption->second)) != 0; }));
        std::vector<uint32_t> picture;
        ASSERT_TRUE(WaitUntil([&] {
            picture = Settled([&] { return x.Picture(window); });
            return Count(picture, kActiveCaption) > 1000;
        })) << "the dialog never showed active";
        XWindowAttributes a;
        ASSERT_NE(XGetWindowAttributes(x.display(), window, &a), 0);
        EXPECT_GT(Count(picture, kWhite), 2000u);
        EXPECT_GT(Count(picture, kGray), 5000u);
        EXPECT_GT(Count(picture, kBlack), 500u);
        Write(name + "-setup.png", a.width, a.height, picture);
        ASSERT_TRUE(x.Key("Escape"));
        EXPECT_TRUE(WaitFor(program, kBound)) << "Esc did not end the setup dialog";
    }
}

// A protected trails shows its prompt over the moving picture; three letters typed show as three
// asterisks. The picture is the middle of the screen, where the prompt is centred.
TEST_F(Screenshots, ThePasswordPromptOverTrails) {
    const std::filesystem::path folder = x.Folder();
    std::ofstream(folder / "control.ini") << "[ScreenSaver]\nPassword=kiC\n\n[Screen Saver.Cyclic]\nPWProtected=1\n";
    Start({"/s"});
    // The trails have covered much of the screen.
    ASSERT_TRUE(WaitUntil([&] { return Count(x.Screen(), kBlack) < static_cast<size_t>(kWidth) * kHeight / 2; },
                          Scaled(milliseconds(20000))))
        << "the saver never covered half of the screen";
    ASSERT_TRUE(x.Key("space"));
    const Area prompt = {kWidth / 2 - 130, kHeight / 2 - 60, 260, 120};
    auto promptArea = [&] { return Crop(x.Screen(), prompt); };
    ASSERT_TRUE(WaitUntil([&] { return Count(promptArea(), kWhite) > prompt.width * prompt.height / 2u; }))
        << "no prompt came up";
    const std::vector<uint32_t> empty = Settled(promptArea);
    for (const char* letter : {"x", "y", "z"}) ASSERT_TRUE(x.Key(letter));
    ASSERT_TRUE(WaitUntil([&] { return promptArea() != empty; })) << "the letters did not show";
    Settled(promptArea);
    const Area shot = {kWidth / 2 - 280, kHeight / 2 - 165, 560, 330};
    Write("password-prompt.png", shot.width, shot.height, Crop(x.Screen(), shot));
}

}  // namespace
}  // namespace e2e
