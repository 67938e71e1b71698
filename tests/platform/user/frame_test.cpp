// The frame of a window: its geometry for each framing style, hit testing, the pointer over
// the frame, moving a window by its caption, what setup mode is told, and the classic look.
#include <algorithm>
#include <string>

#include "script_pump.h"
#include "user_fixture.h"

#include "core/layer.h"
#include "gdi/state.h"
#include "host/desktop_windows.h"

namespace user_test {
namespace {

using zarvo::host::Event;
using zarvo::host::EventKind;

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    RECT client;  // expected, relative to the window rectangle's top-left corner
};

// Every window below has the window rectangle (100, 50)-(300, 200).
const FrameCase kFrames[] = {
    {"no frame", WS_POPUP, 0, {0, 0, 200, 150}},
    {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}},
    {"caption", WS_POPUP | WS_CAPTION, 0, {1, 20, 199, 149}},
    {"caption and system menu", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {1, 20, 199, 149}},
    {"modal frame with caption", kDialog, WS_EX_DLGMODALFRAME, {5, 24, 195, 145}},
    {"dialog frame alone", WS_POPUP | WS_DLGFRAME, 0, {4, 4, 196, 146}},
    {"sizing frame with border", WS_POPUP | WS_THICKFRAME | WS_BORDER, 0, {5, 5, 195, 145}},
};

TEST_F(UserTest, EachFramingStyleSetsTheClientAreaInsideTheWindowRectangle) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        HWND window = MakeWindow(c.style | WS_VISIBLE, c.exStyle, 0, {100, 50, 300, 200});
        ASSERT_NE(window, 0);
        RECT outer, client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        EXPECT_EQ(outer.left, 100);
        EXPECT_EQ(outer.bottom, 200);
        EXPECT_EQ(client.right, c.client.right - c.client.left);
        EXPECT_EQ(client.bottom, c.client.bottom - c.client.top);

        // AdjustWindowRectEx turns the client area on the screen back into the window rectangle.
        RECT adjusted{static_cast<int16_t>(100 + c.client.left), static_cast<int16_t>(50 + c.client.top),
                      static_cast<int16_t>(100 + c.client.right), static_cast<int16_t>(50 + c.client.bottom)};
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(adjusted.left, outer.left);
        EXPECT_EQ(adjusted.top, outer.top);
        EXPECT_EQ(adjusted.right, outer.right);
        EXPECT_EQ(adjusted.bottom, outer.bottom);

        // The client DC's origin is the client area's corner: its pixel (0, 0) is the first
        // pixel inside the frame.
        HDC dc = GetDC(window);
        PatBlt(dc, 0, 0, 1, 1, WHITENESS);
        ReleaseDC(window, dc);
        const auto& screen = zarvo::gdi::TheScreen();
        EXPECT_EQ(screen.pixels8[static_cast<size_t>((50 + c.client.top) * screen.width + 100 + c.client.left)], 255);
        DestroyWindow(window);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
}

TEST_F(UserTest, ChildWindowsLieInTheirParentsClientArea) {
    HWND parent = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    HWND child = MakeWindow(WS_CHILD | WS_BORDER | WS_VISIBLE, 0, 0, {10, 10, 60, 30}, parent, 7);
    RECT outer, client;
    GetWindowRect(child, &outer);
    GetClientRect(child, &client);
    EXPECT_EQ(outer.left, 100 + 5 + 10);
    EXPECT_EQ(outer.top, 50 + 24 + 10);
    EXPECT_EQ(outer.right - outer.left, 50);
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 18);
}

// The dialog at (100, 50)-(300, 200): a modal frame (4), its border (1), the system-menu box
// (18 and its line) and the caption bar (18 and its line) above the client area.
TEST_F(UserTest, HitTestingNamesThePartOfTheWindowUnderAPoint) {
    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    struct {
        int16_t x, y, part;
    } const points[] = {
        {99, 60, HTNOWHERE},  {100, 60, HTBORDER},  {104, 60, HTBORDER},   {105, 55, HTSYSMENU}, {123, 73, HTSYSMENU},
        {124, 55, HTCAPTION}, {294, 73, HTCAPTION}, {295, 60, HTBORDER},   {105, 74, HTCLIENT},  {200, 194, HTCLIENT},
        {200, 195, HTBORDER}, {299, 199, HTBORDER}, {300, 199, HTNOWHERE},
    };
    for (const auto& p : points) {
        EXPECT_EQ(static_cast<int16_t>(SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))), p.part)
            << p.x << "," << p.y;
    }
    // Without WS_SYSMENU the whole bar is caption.
    HWND plain = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, {400, 50, 500, 100});
    EXPECT_EQ(static_cast<int16_t>(SendMessage(plain, WM_NCHITTEST, 0, MAKELPARAM(402, 52))), HTCAPTION);
}

TEST_F(UserTest, ThePointerOverTheFrameBringsNonClientMessagesWithTheScreenPoint) {
    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    ASSERT_NE(window, 0);
    host->Script({{1100, {.kind = EventKind::MouseMove, .x = 200, .y = 60}},
                  {1200, {.kind = EventKind::MouseMove, .x = 110, .y = 80}},
                  {1300, {.kind = EventKind::ButtonDown, .button = 1, .x = 102, .y = 120}},
                  {1350, {.kind = EventKind::ButtonUp, .button = 1, .x = 102, .y = 120}}});
    seen.clear();
    Pump(100);
    std::vector<Seen> got = SeenOf({WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_RBUTTONDOWN});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_NCMOUSEMOVE);
    EXPECT_EQ(got[0].wParam, HTCAPTION);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(200, 60));
    EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[1].lParam, MAKELPARAM(5, 6)) << "client coordinates inside the frame";
    EXPECT_EQ(got[2].message, WM_NCRBUTTONDOWN);
    EXPECT_EQ(got[2].wParam, HTBORDER);
    EXPECT_EQ(got[3].message, WM_NCRBUTTONUP);
    EXPECT_EQ(SeenOf({WM_SETCURSOR})[0].lParam, MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
}

// A child that answers HTTRANSPARENT (as static texts do) lets its parent have the pointer.
TEST_F(UserTest, ATransparentChildHandsThePointerToItsParent) {
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 50, 300, 200});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 60, 30}, parent, 1);
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == child && message == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    };
    host->Script({{1100, {.kind = EventKind::ButtonDown, .button = 0, .x = 120, .y = 70}}});
    seen.clear();
    Pump(100);
    std::vector<Seen> presses = SeenOf({WM_LBUTTONDOWN});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].hwnd, parent);
    EXPECT_EQ(presses[0].lParam, MAKELPARAM(20, 20));
}

// Pressing the caption and dragging moves the window with the pointer, as far as the pointer
// went, until the button comes up; Esc puts it back where it was.
TEST_F(UserTest, DraggingTheCaptionMovesTheWindow) {
    struct DragCase {
        const char* name;
        bool escape;
        bool refuseMove;  // the program answers SC_MOVE itself
        int16_t left, top;
    } const cases[] = {
        {"drag and release", false, false, 130, 70},
        {"drag and Esc", true, false, 100, 50},
        {"a program that refuses to move", false, true, 100, 50},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
        answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (c.refuseMove && message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) return 0;
            return std::nullopt;
        };
        std::vector<zarvo::host::ScriptedEvent> script = {
            {host->Now() + 100, {.kind = EventKind::ButtonDown, .button = 0, .x = 200, .y = 60}},
            {host->Now() + 150, {.kind = EventKind::MouseMove, .x = 215, .y = 65}},
            {host->Now() + 200, {.kind = EventKind::MouseMove, .x = 230, .y = 80}},
        };
        if (c.escape) script.push_back({host->Now() + 250, {.kind = EventKind::KeyDown, .vk = VK_ESCAPE}});
        script.push_back({host->Now() + 300, {.kind = EventKind::ButtonUp, .button = 0, .x = 230, .y = 80}});
        script.push_back({host->Now() + 350, {.kind = EventKind::MouseMove, .x = 260, .y = 100}});
        host->Script(script);
        seen.clear();
        PumpThroughScript(window);
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right - rect.left, 200);
        // The move takes the pointer and the keys while it lasts: the release that ends it, and
        // Esc (after which the release is the window's again).
        EXPECT_EQ(SeenOf({WM_MOUSEMOVE, WM_NCMOUSEMOVE}).size(), c.refuseMove ? 3u : 1u);
        EXPECT_TRUE(SeenOf({WM_KEYDOWN}).empty());
        EXPECT_EQ(SeenOf({WM_LBUTTONUP, WM_NCLBUTTONUP}).empty(), !c.refuseMove && !c.escape);
        if (!c.refuseMove && !c.escape) {
            // WM_MOVE tells where the client area went: 130 + 5, 70 + 24.
            std::vector<Seen> moves = SeenOf({WM_MOVE});
            ASSERT_FALSE(moves.empty());
            EXPECT_EQ(moves.back().lParam, MAKELPARAM(135, 94));
        }
        answer = nullptr;
        DestroyWindow(window);
    }
}

TEST_F(UserTest, DoubleClickingTheSystemMenuBoxClosesTheWindow) {
    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    host->Script({{1100, {.kind = EventKind::ButtonDown, .button = 0, .x = 110, .y = 60}},
                  {1120, {.kind = EventKind::ButtonUp, .button = 0, .x = 110, .y = 60}},
                  {1200, {.kind = EventKind::ButtonDown, .button = 0, .x = 110, .y = 60}},
                  {1220, {.kind = EventKind::ButtonUp, .button = 0, .x = 110, .y = 60}}});
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {400, 300, 500, 400});
    PumpThroughScript(other);
    EXPECT_FALSE(IsWindow(window));
    // The first press opened the system menu, whose loop took the second as the double click.
    std::vector<WPARAM> commands;
    for (const Seen& s : SeenOf({WM_SYSCOMMAND})) commands.push_back(s.wParam & 0xFFF0);
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
}

class FramedTopLevels : public UserTest {
protected:
    struct ListingHost : zarvo::host::HeadlessHost, zarvo::host::DesktopWindows {
        using HeadlessHost::HeadlessHost;
        DesktopWindows* Desktop() override { return this; }
        void TopLevelWindowsChanged(std::span<const zarvo::host::TopLevelWindow> windows) override {
            if (!windows.empty()) last = windows.front(), title = std::string(windows.front().title);
        }
        zarvo::host::TopLevelWindow last{};
        std::string title;
    };
    void SetUp() override {
        auto owned = std::make_unique<ListingHost>(zarvo::host::HeadlessConfig{.width = 640, .height = 480});
        listing = owned.get();
        zarvo::host::Install(std::move(owned));
        zarvo::gdi::SyncScreen();
        zarvo::ResetPlatform();
        instance = zarvo::CreateInstance(kProgram);
    }
    ListingHost* listing = nullptr;
};

TEST_F(FramedTopLevels, SetupModeIsToldTheClientAreaAndTheCaptionText) {
    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    SetWindowText(window, "Zarvo Setup");
    EXPECT_EQ(listing->last.handle, window);
    EXPECT_EQ(listing->last.x, 105);
    EXPECT_EQ(listing->last.y, 74);
    EXPECT_EQ(listing->last.width, 190);
    EXPECT_EQ(listing->last.height, 121);
    EXPECT_EQ(listing->title, "Zarvo Setup");
    RECT shown;
    ASSERT_TRUE(zarvo::user::SetupModeRect(window, shown));
    EXPECT_EQ(shown.left, 105);
    EXPECT_EQ(shown.bottom, 195);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {0, 0, 10, 10}, window, 1);
    EXPECT_FALSE(zarvo::user::SetupModeRect(child, shown));
}

// The look, row by row through the middle of a dialog's top edge and across its caption:
// 'K' the frame's lines, 'A' the active caption colour (the modal band and the bar), 'I' the
// inactive one, 'S' the system-menu box's grey, 'W' its white bar, 'H' the bar's shadow, '.'
// the client area, untouched.
std::string Row(int32_t y, int32_t from, int32_t to) {
    const auto& screen = zarvo::gdi::TheScreen();
    std::string out;
    for (int32_t x = from; x < to; ++x) {
        switch (screen.pixels8[static_cast<size_t>(y * screen.width + x)]) {
            case 0: out += 'K'; break;
            case 4: out += 'A'; break;
            case 255: out += 'W'; break;
            case 7: out += 'S'; break;
            case 248: out += 'H'; break;
            case 249: out += '.'; break;
            default: out += '?'; break;
        }
    }
    return out;
}

std::string Column(int32_t x, int32_t from, int32_t to) {
    std::string out;
    for (int32_t y = from; y < to; ++y) out += Row(y, x, x + 1);
    return out;
}

TEST_F(UserTest, TheFrameIsDrawnInTheClassicLookActiveOrInactive) {
    // Red under everything, so that what the frame leaves alone shows.
    HDC screen = GetDC(GetDesktopWindow());
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 640, 480};
    FillRect(screen, &all, red);
    ReleaseDC(GetDesktopWindow(), screen);

    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, red);
    ReleaseDC(window, dc);
    DeleteObject(red);

    // Down the middle: line, band, border, caption bar, its line, client.
    EXPECT_EQ(Column(200, 50, 78),
              "KAAAK"
              "AAAAAAAAAAAAAAAAAA"
              "K"
              "....");
    // Across the caption: line, band, border, the system-menu box and its bar, its line, the bar.
    EXPECT_EQ(Row(60, 100, 130),
              "KAAAK"
              "SSSSSSSSSSSSSSSSSS"
              "K"
              "AAAAAA");
    EXPECT_EQ(Row(62, 100, 130),
              "KAAAK"
              "SSSKKKKKKKKKKKKSSS"
              "K"
              "AAAAAA");
    EXPECT_EQ(Row(63, 100, 130),
              "KAAAK"
              "SSSKWWWWWWWWWWKHSS"
              "K"
              "AAAAAA");
    EXPECT_EQ(Row(66, 100, 130),
              "KAAAK"
              "SSSSHHHHHHHHHHHHSS"
              "K"
              "AAAAAA");
    // The bottom edge.
    EXPECT_EQ(Column(200, 193, 200), "..KAAAK");

    // Another window becomes active: this one's caption and band turn inactive (white).
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {400, 300, 500, 400});
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Column(200, 50, 78),
              "KWWWK"
              "WWWWWWWWWWWWWWWWWW"
              "K"
              "....");
    SetActiveWindow(window);
    EXPECT_EQ(Column(200, 50, 55), "KAAAK");
}

// The caption's text: centred on the bar right of the system-menu box, in the caption text
// colour (white on dark blue when active, black on white when not), redrawn when it changes.
TEST_F(UserTest, TheCaptionShowsTheWindowTextCentredOnTheBar) {
    HWND window = MakeWindow(kDialog, WS_EX_DLGMODALFRAME, 0, {100, 50, 300, 200});
    // The bar's pixels of one index: their count and the middle of their columns.
    auto ink = [&](uint8_t index, int32_t& middle) {
        const auto& screen = zarvo::gdi::TheScreen();  // composed again for each reading
        int32_t count = 0, left = 640, right = -1;
        for (int32_t y = 55; y < 73; ++y) {
            for (int32_t x = 124; x < 295; ++x) {
                if (screen.pixels8[static_cast<size_t>(y * screen.width + x)] != index) continue;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        middle = (left + right + 1) / 2;
        return count;
    };
    int32_t middle = 0;
    EXPECT_EQ(ink(255, middle), 0) << "no text yet";
    SetWindowText(window, "Zarvo Setup");
    const int32_t active = ink(255, middle);
    EXPECT_GT(active, 30);
    EXPECT_NEAR(middle, (124 + 295) / 2, 1);

    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {400, 300, 500, 400});
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(ink(0, middle), active) << "the same glyphs in black";
    SetWindowText(window, "Z");
    EXPECT_LT(ink(0, middle), active / 4);
}

// A child's border lies in its parent's pixels: when the parent paints over it, the child's
// next paint draws its border again.
TEST_F(UserTest, AChildsBorderIsDrawnAgainAfterItsParentPaintsOverIt) {
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 300, 200});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, {10, 10, 60, 40}, parent, 0);
    ASSERT_NE(child, 0);
    answer = [parent](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (window != parent || message != WM_ERASEBKGND) return std::nullopt;
        RECT client;
        GetClientRect(window, &client);
        FillRect(wParam, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 1;
    };
    InvalidateRect(parent, nullptr, TRUE);
    MSG msg;
    while (GetUpdateRect(parent, nullptr, FALSE) || GetUpdateRect(child, nullptr, FALSE)) {
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
        DispatchMessage(&msg);
    }
    const auto& screen = zarvo::gdi::TheScreen();
    auto at = [&](int32_t x, int32_t y) { return screen.pixels8[static_cast<size_t>(y * screen.width + x)]; };
    EXPECT_EQ(at(100 + 10, 100 + 10), 0) << "the border's top left corner";
    EXPECT_EQ(at(100 + 59, 100 + 39), 0) << "the border's bottom right corner";
    EXPECT_EQ(at(100 + 5, 100 + 5), 255) << "the parent around it";
}

}  // namespace
}  // namespace user_test
