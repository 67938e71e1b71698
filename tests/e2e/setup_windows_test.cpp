// Setup mode's windows on a real X server, with a window manager (openbox) and without one,
// driven as a user would: the keyboard comes back to the window under a closed one, one click
// on an inactive dialog acts, the window manager is told what the windows are, our own frame
// drags without one, and the instance lock keeps one copy per display.
#include "saver_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "setup_template.h"
#include "template_layout.h"
#include "waiting.h"

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});

const zarvo::DialogTemplate& kSetupTemplate = SetupTemplate();

bool WaitUntil(const std::function<bool()>& state, milliseconds bound = kBound) { return e2e::WaitUntil(state, bound); }

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

std::vector<long> Longs(Display* display, Window window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        format == 32) {
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

std::vector<std::string> AtomNames(Display* display, Window window, const char* property) {
    std::vector<std::string> names;
    for (long atom : Longs(display, window, property)) {
        char* name = XGetAtomName(display, static_cast<Atom>(atom));
        names.emplace_back(name != nullptr ? name : "");
        if (name != nullptr) XFree(name);
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct WindowManagerCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const WindowManagerCase& c, std::ostream* out) { *out << c.name; }

class SetupWindows : public SaverOnX, public testing::WithParamInterface<WindowManagerCase> {
protected:
    void SetUp() override {
        SaverOnX::SetUp();
        if (GetParam().windowManager) {
            ASSERT_TRUE(StartWindowManager());
        }
    }

    bool Managed() const { return GetParam().windowManager; }

    Window WaitForWindow(const std::string& title) {
        Window found = 0;
        WaitUntil([&] { return (found = x.ViewableWindowNamed(title)) != 0; });
        return found;
    }
    bool WaitUntilGone(const std::string& title) {
        return WaitUntil([&] { return x.ViewableWindowNamed(title) == 0; });
    }
    Window Focused() const {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(x.display(), &focus, &revert);
        return focus;
    }
    bool WaitForFocus(Window window) {
        return WaitUntil([&] { return Focused() == window; });
    }

    bool Tool(const std::vector<std::string>& argv) { return RunTool(argv, x.Environment()) == 0; }
    bool Type(const std::string& text) { return Tool({"xdotool", "type", "--delay", "60", text}); }

    // The window's place on the screen.
    Rect Placed(Window window) const {
        XWindowAttributes a;
        if (XGetWindowAttributes(x.display(), window, &a) == 0) return {};
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &rootX, &rootY, &child);
        return {rootX, rootY, a.width, a.height};
    }
    // The dialog's client area on the screen: the window itself under a window manager, inside
    // our own frame without one.
    Rect ClientOf(Window window, const zarvo::DialogTemplate& dialog) const {
        Rect placed = Placed(window);
        if (Managed()) return placed;
        RECT frame = {0, 0, 0, 0};
        AdjustWindowRectEx(&frame, dialog.style, FALSE, (dialog.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
        return {placed.x - frame.left, placed.y - frame.top, placed.width - (frame.right - frame.left),
                placed.height - (frame.bottom - frame.top)};
    }
    // A click at the middle of the template's item of that id, its dialog units scaled as the
    // dialog's client area is to the template's size.
    bool ClickItem(Window window, const zarvo::DialogTemplate& dialog, WORD id) {
        const Rect client = ClientOf(window, dialog);
        const std::optional<Point> middle = ItemMiddle(dialog, id, client.width, client.height);
        if (!middle) return false;
        return Tool({"xdotool", "mousemove", "--sync", std::to_string(client.x + middle->x),
                     std::to_string(client.y + middle->y), "click", "1"});
    }

    std::string Settings() const {
        std::stringstream text;
        text << std::ifstream(std::filesystem::path(x.Folder()) / "control.ini").rdbuf();
        return text.str();
    }
};

bool LockFileLeft(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("zarvo-", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".lock") return true;
    }
    return false;
}

// The help viewer opened from Change Password closes: the keyboard is Change Password's again,
// so the rest of the new password and its repetition are typed there and Enter stores it.
TEST_P(SetupWindows, AfterTheHelpViewerClosesLettersReachChangePassword) {
    Start({"/c"});
    const Window setup = WaitForWindow("Cyclic Setup");
    ASSERT_NE(setup, 0u);
    ASSERT_TRUE(WaitForFocus(setup)) << "the setup dialog never had the keyboard";
    ASSERT_TRUE(x.Key("alt+p"));  // "Password Protected", which enables "Set Password..."
    ASSERT_TRUE(x.Key("alt+s"));
    const Window change = WaitForWindow("Change Password");
    ASSERT_NE(change, 0u);
    ASSERT_TRUE(WaitForFocus(change));
    ASSERT_TRUE(Type("a"));
    ASSERT_TRUE(x.Key("F1"));
    const Window viewer = WaitForWindow("Screen Saver Password");
    ASSERT_NE(viewer, 0u) << "F1 opened no help";
    ASSERT_TRUE(WaitForFocus(viewer));
    ASSERT_TRUE(x.Key("Escape"));
    ASSERT_TRUE(WaitUntilGone("Screen Saver Password"));
    ASSERT_TRUE(WaitForFocus(change)) << "the keyboard did not go back to Change Password";

    ASSERT_TRUE(Type("b"));
    ASSERT_TRUE(x.Key("Tab"));
    ASSERT_TRUE(Type("ab"));
    ASSERT_TRUE(x.Key("Return"));
    EXPECT_TRUE(WaitUntilGone("Change Password")) << "Change Password stayed: the letters did not reach it";
    EXPECT_NE(Settings().find("Password="), std::string::npos) << Settings();
}

// Change Password ends: the keyboard is the setup dialog's again, and Esc ends it; the program
// leaves no lock file behind.
TEST_P(SetupWindows, AfterChangePasswordEndsEscReachesTheSetupDialog) {
    const pid_t program = Start({"/c"});
    const Window setup = WaitForWindow("Cyclic Setup");
    ASSERT_NE(setup, 0u);
    ASSERT_TRUE(WaitForFocus(setup));
    ASSERT_TRUE(x.Key("alt+p"));  // "Password Protected", which enables "Set Password..."
    ASSERT_TRUE(x.Key("alt+s"));
    ASSERT_NE(WaitForWindow("Change Password"), 0u);
    ASSERT_TRUE(x.Key("Escape"));
    ASSERT_TRUE(WaitUntilGone("Change Password"));
    ASSERT_TRUE(WaitForFocus(setup)) << "the keyboard did not go back to the setup dialog";
    ASSERT_TRUE(x.Key("Escape"));
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "Esc did not reach the setup dialog";
    EXPECT_TRUE(WIFEXITED(*status)) << Describe(status);
    EXPECT_FALSE(LockFileLeft(x.Folder()));
}

// Another program's window has the keyboard: one click on Cancel both activates the setup
// dialog and ends it.
TEST_P(SetupWindows, OneClickOnCancelOfAnInactiveDialogEndsIt) {
    const pid_t program = Start({"/c"});
    const Window setup = WaitForWindow("Cyclic Setup");
    ASSERT_NE(setup, 0u);
    ASSERT_TRUE(WaitForFocus(setup));

    const Window other = XCreateSimpleWindow(x.display(), x.root(), 800, 450, 200, 120, 0, 0, 0);
    XStoreName(x.display(), other, "another program");
    XMapWindow(x.display(), other);
    XSync(x.display(), False);
    ASSERT_NE(WaitForWindow("another program"), 0u);
    // Without a window manager our own caption shows when the program has seen the loss.
    const Rect placed = Placed(setup), client = ClientOf(setup, kSetupTemplate);
    const size_t caption = static_cast<size_t>(client.y - GetSystemMetrics(SM_CYCAPTION) / 2) * 1280 +
                           static_cast<size_t>(placed.x + placed.width - 10);  // clear of the title
    const uint32_t activeCaption = x.Screen()[caption];
    ASSERT_TRUE(Tool({"xdotool", Managed() ? "windowactivate" : "windowfocus", "--sync", std::to_string(other)}));
    ASSERT_TRUE(WaitForFocus(other));
    if (!Managed()) {
        ASSERT_TRUE(WaitUntil([&] { return x.Screen()[caption] != activeCaption; })) << "the dialog stayed active";
    }

    ASSERT_TRUE(ClickItem(setup, kSetupTemplate, IDCANCEL));
    const std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(status) << "the first click on Cancel did not end the dialog";
    XDestroyWindow(x.display(), other);
}

// Each window is a dialog, transient for its owner, of a fixed size, offered neither minimize
// nor maximize by its hints. (openbox keeps "minimize" among the allowed actions of every
// window it manages, whatever the hints say, so only maximize and resize are read there.)
TEST_P(SetupWindows, TheWindowManagerIsToldTheyAreFixedSizeDialogsOfTheirOwner) {
    Start({"/c"});
    const Window setup = WaitForWindow("Cyclic Setup");
    ASSERT_NE(setup, 0u);
    ASSERT_TRUE(WaitForFocus(setup));
    ASSERT_TRUE(x.Key("alt+p"));  // "Password Protected", which enables "Set Password..."
    ASSERT_TRUE(x.Key("alt+s"));
    const Window change = WaitForWindow("Change Password");
    ASSERT_NE(change, 0u);

    for (auto [window, owner] : {std::pair{setup, Window{0}}, std::pair{change, setup}}) {
        SCOPED_TRACE(window == setup ? "the setup dialog" : "Change Password");
        EXPECT_EQ(AtomNames(x.display(), window, "_NET_WM_WINDOW_TYPE"),
                  std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
        // flags, functions, decorations: functions and decorations given; move and close; a
        // border, a title and the window menu.
        EXPECT_EQ(Longs(x.display(), window, "_MOTIF_WM_HINTS"),
                  (std::vector<long>{0x3, 0x4 | 0x20, 0x2 | 0x8 | 0x10, 0, 0}));
        if (owner != 0) {
            Window transientFor = 0;
            EXPECT_NE(XGetTransientForHint(x.display(), window, &transientFor), 0);
            EXPECT_EQ(transientFor, owner);
        }
        XSizeHints hints = {};
        long supplied = 0;
        ASSERT_NE(XGetWMNormalHints(x.display(), window, &hints, &supplied), 0);
        const Rect placed = Placed(window);
        EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
        EXPECT_EQ(hints.min_width, placed.width);
        EXPECT_EQ(hints.max_width, placed.width);
        EXPECT_EQ(hints.min_height, placed.height);
        EXPECT_EQ(hints.max_height, placed.height);
        if (Managed()) {
            const std::vector<std::string> allowed = AtomNames(x.display(), window, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_CLOSE"));
            for (const char* refused :
                 {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
                EXPECT_FALSE(Has(allowed, refused)) << refused;
            }
        }
    }
}

// Without a window manager the dialog wears our own frame, and dragging its caption moves it
// with the pointer, step by step.
TEST_P(SetupWindows, WithoutAWindowManagerTheCaptionDragsTheDialog) {
    if (Managed()) GTEST_SKIP() << "the window manager's own frame drags the window";
    Start({"/c"});
    const Window setup = WaitForWindow("Cyclic Setup");
    ASSERT_NE(setup, 0u);
    const Rect before = Placed(setup);
    const Rect client = ClientOf(setup, kSetupTemplate);
    ASSERT_GT(client.y, before.y) << "no frame around the dialog";
    const int x0 = before.x + before.width / 2, y0 = client.y - GetSystemMetrics(SM_CYCAPTION) / 2;
    ASSERT_TRUE(Tool({"xdotool", "mousemove", "--sync", std::to_string(x0), std::to_string(y0), "mousedown", "1"}));
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(
            Tool({"xdotool", "mousemove", "--sync", std::to_string(x0 + 20 * step), std::to_string(y0 + 10 * step)}));
        EXPECT_TRUE(WaitUntil([&] {
            return Placed(setup).x == before.x + 20 * step && Placed(setup).y == before.y + 10 * step;
        })) << "step "
            << step << ": the dialog is at " << Placed(setup).x << "," << Placed(setup).y;
    }
    ASSERT_TRUE(Tool({"xdotool", "mouseup", "1"}));
    EXPECT_EQ(Placed(setup).width, before.width);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SetupWindows,
                         testing::Values(WindowManagerCase{"NoWindowManager", false},
                                         WindowManagerCase{"Openbox", true}),
                         [](const testing::TestParamInfo<WindowManagerCase>& info) { return info.param.name; });

// One copy per display: with a setup dialog open on one X server, the saver started on that
// same server ends at once, while on another server sharing the lock folder it runs.
TEST_F(SaverOnX, ASetupDialogStopsTheSaverOnItsOwnDisplayOnly) {
    XServer other;
    std::string error;
    ASSERT_TRUE(other.Start(error)) << error;
    Start({"/c"});
    ASSERT_TRUE(WaitUntil([&] { return x.ViewableWindowNamed("Cyclic Setup") != 0; }));

    const pid_t same = Start({"/s"});
    const std::optional<int> status = WaitFor(same, kBound);
    ASSERT_TRUE(status) << "a second copy on the same display ran";
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);

    std::vector<std::string> environment = other.Environment({"XDG_RUNTIME_DIR=" + x.Folder()});
    const pid_t elsewhere = Spawn({ZARVO_E2E_SAVER, "/s"}, {.environment = environment});
    ASSERT_GT(elsewhere, 0);
    started.push_back(elsewhere);
    EXPECT_TRUE(WaitUntil([&] { return !AllBlack(other.Screen()); })) << "the saver on the other display never drew";
    EXPECT_FALSE(WaitFor(elsewhere, milliseconds(0))) << "the saver on the other display ended";
}

}  // namespace
}  // namespace e2e
