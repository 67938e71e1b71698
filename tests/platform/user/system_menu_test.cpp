// The system menu as the user opens it on a dialog: by Alt+Space or a click of its box, driven
// by keys and the pointer, its Close greyed where the window's menu greys it, and its Move by
// keyboard.
#include <string>
#include <vector>

#include "control_fixture.h"
#include "dialog_driver.h"
#include "user/dialog/system_menu.h"
#include "user/window/frame.h"
#include "user/window/window.h"

namespace user_test {
namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;

constexpr DialogItemTemplate kItems[] = {
    {"EDIT", 10, ES_LEFT | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12, ""},
    {"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14, "OK"},
    {"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 20, 40, 14, "Cancel"},
};
const DialogTemplate kDialog = {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_ABSALIGN,
                                .x = 40,
                                .y = 40,
                                .cx = 100,
                                .cy = 40,
                                .caption = "Menu",
                                .fontName = "MS Sans Serif",
                                .pointSize = 8,
                                .items = kItems};

bool greyClose = false;
std::vector<WPARAM> commands;  // the system commands the dialog heard

BOOL MenuDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG && greyClose) EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
    if (message == WM_SYSCOMMAND) commands.push_back(wParam & 0xFFF0);
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
        EndDialog(dialog, static_cast<int16_t>(wParam));
    return FALSE;
}

class SystemMenuTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        greyClose = false;
        commands.clear();
    }
    void TearDown() override {
        driver.Clear();
        UserTest::TearDown();
    }
    int16_t RunDialog() {
        driver.Start(*host);
        host->QuitAt(60000);
        return DialogBoxIndirect(instance, &kDialog, 0, ToFarProc(&MenuDialogProc));
    }
    static HWND Popup() { return zarvo::user::IsSystemMenuOpen() ? zarvo::user::Windows().topLevels.front() : 0; }
    // The screen point in the middle of item i of the open menu.
    static POINT ItemPoint(size_t i) {
        HDC dc = GetDC(Popup());
        const RECT r = zarvo::user::LayOutSystemMenu(dc).items[i];
        ReleaseDC(Popup(), dc);
        POINT pt = {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
        ClientToScreen(Popup(), &pt);
        return pt;
    }
    static POINT BoxPoint(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return {static_cast<int16_t>(r.left + zarvo::user::kFrameWidth + 5),
                static_cast<int16_t>(r.top + zarvo::user::kFrameWidth + 5)};
    }

    DialogDriver driver;
    HWND dialog = 0;
};

constexpr size_t kMove = 0, kClose = 2;

// What the keys do with the menu open, Close enabled or greyed: the command the dialog hears
// and how the dialog ends.
TEST_F(SystemMenuTest, AltSpaceOpensItAndTheKeysChooseWhatIsEnabled) {
    struct Case {
        const char* what;
        bool grey;
        std::vector<WPARAM> keys;  // after Alt+Space
        std::vector<WPARAM> heard;
        bool closes;
    };
    const Case cases[] = {
        {"Down and Enter", false, {VK_DOWN, VK_RETURN}, {SC_KEYMENU, SC_CLOSE}, true},
        {"its letter", false, {'C'}, {SC_KEYMENU, SC_CLOSE}, true},
        {"Up wraps round", false, {VK_UP, VK_RETURN}, {SC_KEYMENU, SC_CLOSE}, true},
        {"Esc", false, {VK_ESCAPE}, {SC_KEYMENU}, false},
        {"greyed, by Enter", true, {VK_DOWN, VK_RETURN, VK_ESCAPE}, {SC_KEYMENU}, false},
        {"greyed, by its letter", true, {'C', VK_ESCAPE}, {SC_KEYMENU}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Clear();
        commands.clear();
        greyClose = c.grey;
        bool opened = false, activeKept = false;
        HWND active = 0;
        driver.Then([&] {
            active = GetActiveWindow();
            driver.Key(VK_SPACE, ' ', true);
        });
        driver.Then([&] {
            opened = Popup() != 0;
            activeKept = GetActiveWindow() == active;
            for (WPARAM key : c.keys) driver.Key(key);
        });
        driver.Then([&] {
            EXPECT_FALSE(zarvo::user::IsSystemMenuOpen()) << "the menu has gone";
            driver.Key(VK_RETURN);  // OK, when the dialog is still up
        });
        const int16_t result = RunDialog();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(activeKept) << "the menu takes no activation";
        EXPECT_EQ(commands, c.heard);
        EXPECT_EQ(result, c.closes ? IDCANCEL : IDOK);
    }
}

// A click of the box opens it with nothing highlighted; a click on an item chooses it, a click
// elsewhere closes it; a press on the box dragged onto Close and released there chooses Close.
TEST_F(SystemMenuTest, ThePointerOpensItAndChooses) {
    struct Case {
        const char* what;
        std::function<void(DialogDriver&)> act;  // with the menu open by a click of the box
        std::vector<WPARAM> heard;
        bool closes;
    };
    const Case cases[] = {
        {"a click on Close",
         [](DialogDriver& d) { d.ClickAt(ItemPoint(kClose).x, ItemPoint(kClose).y); },
         {SC_MOUSEMENU, SC_CLOSE},
         true},
        {"a click elsewhere", [](DialogDriver& d) { d.ClickAt(600, 400); }, {SC_MOUSEMENU}, false},
        {"a click on the separator, then Esc",
         [](DialogDriver& d) {
             d.ClickAt(ItemPoint(1).x, ItemPoint(1).y);
             d.Key(VK_ESCAPE);
         },
         {SC_MOUSEMENU},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Clear();
        commands.clear();
        HWND menuDialog = 0;
        driver.Then([&] {
            menuDialog = GetActiveWindow();
            const POINT box = BoxPoint(menuDialog);
            driver.ClickAt(box.x, box.y);
        });
        driver.Then([&] {
            EXPECT_NE(Popup(), 0) << "open after the click's release over the box";
            c.act(driver);
        });
        driver.Then([&] { driver.Key(VK_RETURN); });
        EXPECT_EQ(RunDialog(), c.closes ? IDCANCEL : IDOK);
        EXPECT_EQ(commands, c.heard);
        EXPECT_EQ(driver.Done(), !c.closes);
    }

    // Pressed on the box, dragged to Close, let go.
    driver.Clear();
    commands.clear();
    driver.Then([&] {
        const POINT box = BoxPoint(GetActiveWindow());
        driver.MoveTo(box.x, box.y);
        driver.Press(box.x, box.y);
    });
    driver.Then([&] {
        const POINT close = ItemPoint(kClose);
        driver.MoveTo(close.x, close.y);
        driver.Release(close.x, close.y);
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
}

// Move by keyboard: the arrows move the window 8 pixels a press, Enter leaves it there, Esc
// puts it back.
TEST_F(SystemMenuTest, MoveByKeyboardPlacesOnEnterAndPutsBackOnEsc) {
    RECT start = {}, placed = {}, back = {};
    driver
        .Then([&] {
            GetWindowRect(GetActiveWindow(), &start);
            driver.Key(VK_SPACE, ' ', true);
        })
        .Then([&] { driver.Key(VK_RETURN); })  // Move, highlighted first
        .Then([&] {
            driver.Key(VK_RIGHT);
            driver.Key(VK_RIGHT);
            driver.Key(VK_DOWN);
            driver.Key(VK_RETURN);
        })
        .Then([&] {
            GetWindowRect(GetActiveWindow(), &placed);
            driver.Key(VK_SPACE, ' ', true);
        })
        .Then([&] { driver.Key('M'); })
        .Then([&] {
            driver.Key(VK_LEFT);
            driver.Key(VK_ESCAPE);
        })
        .Then([&] {
            GetWindowRect(GetActiveWindow(), &back);
            driver.Key(VK_RETURN);
        });
    EXPECT_EQ(RunDialog(), IDOK) << "the keys of the move never reached the dialog";
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(placed.left, start.left + 16);
    EXPECT_EQ(placed.top, start.top + 8);
    EXPECT_EQ(placed.right - placed.left, start.right - start.left);
    EXPECT_EQ(back.left, placed.left);
    EXPECT_EQ(back.top, placed.top);
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_KEYMENU, SC_MOVE, SC_KEYMENU, SC_MOVE}));
}

// The look: the highlighted item in the highlight colour, a greyed Close in grey text.
TEST_F(SystemMenuTest, TheHighlightAndTheGreyedCloseShow) {
    greyClose = true;
    int32_t highlighted = 0, grey = 0;
    driver.Then([&] { driver.Key(VK_SPACE, ' ', true); })
        .Then([&] {
            const HWND popup = Popup();
            ASSERT_NE(popup, 0);
            UpdateWindow(popup);
            HDC dc = GetDC(popup);
            const zarvo::user::SystemMenuLayout layout = zarvo::user::LayOutSystemMenu(dc);
            ReleaseDC(popup, dc);
            const uint8_t highlight = IndexOf(COLOR_HIGHLIGHT), greyText = IndexOf(COLOR_GRAYTEXT);
            const auto& screen = zarvo::gdi::TheScreen();
            POINT origin = {0, 0};
            ClientToScreen(popup, &origin);
            for (size_t i : {kMove, kClose}) {
                const RECT& r = layout.items[i];
                for (int32_t y = origin.y + r.top; y < origin.y + r.bottom; ++y) {
                    for (int32_t x = origin.x + r.left; x < origin.x + r.right; ++x) {
                        const uint8_t pixel = screen.pixels8[static_cast<size_t>(y * screen.width + x)];
                        if (i == kMove && pixel == highlight) ++highlighted;
                        if (i == kClose && pixel == greyText) ++grey;
                    }
                }
            }
            driver.Key(VK_ESCAPE);
        })
        .Then([&] { driver.Key(VK_RETURN); });
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_GT(highlighted, 100) << "Move is highlighted when opened by the keyboard";
    EXPECT_GT(grey, 10);
}

}  // namespace
}  // namespace user_test
