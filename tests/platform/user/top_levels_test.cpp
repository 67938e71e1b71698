// What the layer tells the host about its visible top-level windows, and the host's request to
// close one of them.
#include <functional>
#include <memory>
#include <string>

#include "user_fixture.h"

#include "core/layer.h"
#include "host/desktop_windows.h"

namespace user_test {
namespace {

// Drives the layer through window calls and checks what its host hears. A host double copies every
// report of the top-level windows into plain records, and the tests compare the newest list with
// the expected one, frontmost window first. The fixture installs that host before it resets the
// platform and registers a class; taking the reports also empties the store, so a check sees only
// what happened since the last take. Close requests travel the other way: they are scripted as
// host events and followed through the message loop to the recording procedure.
struct Listed {
    HWND handle;
    int32_t x, y, width, height;
    std::string title;
    HWND owner;
    bool enabled;
    bool operator==(const Listed&) const = default;
};

class ListingHost : public zarvo::host::HeadlessHost, public zarvo::host::DesktopWindows {
public:
    using HeadlessHost::HeadlessHost;
    // The host hands itself out as the desktop interface, which is how the layer's reports reach
    // TopLevelWindowsChanged below.
    DesktopWindows* Desktop() override { return this; }
    void TopLevelWindowsChanged(std::span<const zarvo::host::TopLevelWindow> windows) override {
        // The span is only a view, so each entry is copied, the title into a string of its own,
        // and can still be compared after this call has returned.
        std::vector<Listed> list;
        for (const auto& w : windows)
            list.push_back({w.handle, w.x, w.y, w.width, w.height, std::string(w.title), w.owner, w.enabled});
        reports.push_back(list);
        // Reports pile up until a test takes them, but frames is replaced each time and Take
        // leaves it alone.
        frames.clear();
        for (const auto& w : windows) frames.push_back(w.frame);
    }
    bool DesktopDrawsFrames() override { return desktopFrames; }
    std::vector<std::vector<Listed>> reports;
    std::vector<zarvo::host::FrameParts> frames;  // of the latest report
    bool desktopFrames = true;
};

class TopLevels : public UserTest {
protected:
    // This replaces UserTest::SetUp without calling it, so the inherited host pointer stays null
    // and tests here must use listing. The inherited TearDown still runs and clears answer.
    void SetUp() override {
        auto owned = std::make_unique<ListingHost>(zarvo::host::HeadlessConfig{});
        // The plain pointer is taken before the move, since owned is null afterwards. It does not
        // own the host.
        listing = owned.get();
        zarvo::host::Install(std::move(owned));
        zarvo::gdi::SyncScreen();
        zarvo::ResetPlatform();
        seen.clear();
        instance = zarvo::CreateInstance(kProgram);
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = instance;
        wc.lpszClassName = "TopLevelsClass";
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its class.
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    // Top, width and height are fixed: a window made with x = 10 is expected in a report as 10,
    // 20, 100, 50.
    HWND Make(const char* title, DWORD style, int16_t x, HWND owner = 0) {
        return CreateWindow("TopLevelsClass", title, style, x, 20, 100, 50, owner, 0, instance, nullptr);
    }
    // The reports since the last call.
    std::vector<std::vector<Listed>> Take() {
        auto reports = std::move(listing->reports);
        // A moved-from vector has no specified content, so the clear is what guarantees an empty
        // start for the next step.
        listing->reports.clear();
        return reports;
    }
    ListingHost* listing = nullptr;
};

TEST_F(TopLevels, EveryVisibleChangeIsReportedOnceTopFirstAndNothingElseIs) {
    HWND main = Make("Main", WS_POPUP | WS_VISIBLE, 10);
    EXPECT_EQ(Take().back(), (std::vector<Listed>{{main, 10, 20, 100, 50, "Main", 0, true}}));
    HWND hidden = Make("Hidden", WS_POPUP, 30);
    HWND child = CreateWindow("TopLevelsClass", "Child", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main, 0, instance, nullptr);
    ASSERT_NE(child, 0);
    EXPECT_TRUE(Take().empty()) << "a hidden window or a child was reported";

    // The new window has main as its owner and is listed above it.
    HWND owned = Make("Owned", WS_POPUP | WS_VISIBLE, 50, main);
    EXPECT_EQ(Take().back(), (std::vector<Listed>{{owned, 50, 20, 100, 50, "Owned", main, true},
                                                  {main, 10, 20, 100, 50, "Main", 0, true}}));

    struct Change {
        const char* name;
        std::function<void()> act;
        std::vector<Listed> expected;  // empty: no report at all
    };
    // The rows build on each other and must stay in this order: "same place" expects silence only
    // because "move" has already put main at 11, 21 with 120 x 60, and later rows repeat those
    // numbers.
    std::vector<Change> changes = {
        {"move",
         [&] { MoveWindow(main, 11, 21, 120, 60, FALSE); },
         {{owned, 50, 20, 100, 50, "Owned", main, true}, {main, 11, 21, 120, 60, "Main", 0, true}}},
        {"same place", [&] { MoveWindow(main, 11, 21, 120, 60, FALSE); }, {}},
        {"retitle",
         [&] { SetWindowText(main, "Renamed"); },
         {{owned, 50, 20, 100, 50, "Owned", main, true}, {main, 11, 21, 120, 60, "Renamed", 0, true}}},
        {"same title", [&] { SetWindowText(main, "Renamed"); }, {}},
        {"child's title", [&] { SetWindowText(child, "Other"); }, {}},
        {"disable",
         [&] { EnableWindow(main, FALSE); },
         {{owned, 50, 20, 100, 50, "Owned", main, true}, {main, 11, 21, 120, 60, "Renamed", 0, false}}},
        {"raise",
         [&] {
             // Undoes the "disable" row first, so main is expected as enabled again. Activating it
             // then brings it above the window it owns.
             EnableWindow(main, TRUE);
             SetActiveWindow(main);
         },
         {{main, 11, 21, 120, 60, "Renamed", 0, true}, {owned, 50, 20, 100, 50, "Owned", main, true}}},
        {"hide", [&] { ShowWindow(owned, SW_HIDE); }, {{main, 11, 21, 120, 60, "Renamed", 0, true}}},
        {"show again",
         [&] { ShowWindow(hidden, SW_SHOW); },
         {{hidden, 30, 20, 100, 50, "Hidden", 0, true}, {main, 11, 21, 120, 60, "Renamed", 0, true}}},
        {"destroy", [&] { DestroyWindow(main); }, {{hidden, 30, 20, 100, 50, "Hidden", 0, true}}},
    };
    for (const Change& change : changes) {
        change.act();
        auto reports = Take();
        if (change.expected.empty()) {
            EXPECT_TRUE(reports.empty()) << change.name;
        } else {
            ASSERT_FALSE(reports.empty()) << change.name;
            // Only the last report is compared, because one action may make several calls, as
            // "raise" does.
            EXPECT_EQ(reports.back(), change.expected) << change.name;
        }
    }
}

// A window that a topmost window owns is topmost as well: it comes above its owner, and a later
// topmost window that nothing owns does not hide it under the owner.
TEST_F(TopLevels, AWindowOwnedByATopmostWindowLiesAboveIt) {
    HWND saver = CreateWindowEx(WS_EX_TOPMOST, "TopLevelsClass", "Saver", WS_POPUP | WS_VISIBLE, 0, 20, 100, 50, 0, 0,
                                instance, nullptr);
    // Prompt does not ask for WS_EX_TOPMOST itself; it has only its owner to get that from.
    HWND prompt = Make("Prompt", WS_POPUP | WS_VISIBLE, 10, saver);
    // Taking the reports here also discards them, so the next ones stem from creating Plain.
    ASSERT_FALSE(Take().empty());
    HWND plain = Make("Plain", WS_POPUP | WS_VISIBLE, 20);
    const auto reports = Take();
    ASSERT_FALSE(reports.empty());
    // This has to be fatal, since the lines below index three entries.
    ASSERT_EQ(reports.back().size(), 3u);
    EXPECT_EQ(reports.back()[0].handle, prompt);
    EXPECT_EQ(reports.back()[1].handle, saver);
    EXPECT_EQ(reports.back()[2].handle, plain);
}

TEST_F(TopLevels, TheHostsCloseRequestBecomesTheWindowsCloseCommandUnlessItIsDisabled) {
    HWND main = Make("Main", WS_POPUP | WS_VISIBLE, 10);
    HWND other = Make("Other", WS_POPUP | WS_VISIBLE | WS_DISABLED, 200);
    HWND child = CreateWindow("TopLevelsClass", "Child", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main, 0, instance, nullptr);
    using zarvo::host::Event;
    using zarvo::host::EventKind;
    // The three requests that must come to nothing, for a disabled window, a child and a handle
    // that no window here has, are due one tick before the one for main. They have had their turn
    // by the time main closes and the loop ends.
    listing->Script({{1001, Event{.kind = EventKind::Close, .window = other}},
                     {1001, Event{.kind = EventKind::Close, .window = child}},
                     {1001, Event{.kind = EventKind::Close, .window = 0x7777}},
                     {1002, Event{.kind = EventKind::Close, .window = main}}});
    // Drops the messages of the three creations, so that only the effects of the requests are
    // examined.
    seen.clear();
    // The loop has to watch main itself: the recording procedure posts no WM_QUIT when a window is
    // destroyed, so GetMessage alone would not end it.
    MSG msg;
    while (IsWindow(main) && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    std::vector<UINT> toMain;
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.hwnd == main || s.message != WM_SYSCOMMAND) << "a close command reached another window";
        if (s.hwnd == main && (s.message == WM_SYSCOMMAND || s.message == WM_CLOSE || s.message == WM_DESTROY)) {
            toMain.push_back(s.message);
        }
    }
    // The request enters as a system command; DefWindowProc turns that into WM_CLOSE, and WM_CLOSE
    // into the destruction.
    EXPECT_EQ(toMain, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_TRUE(IsWindow(other));
}

// The host shows a desktop window's frame from the parts its style asks for; where nothing on
// the desktop draws frames, the window is shown whole, our own frame included.
TEST_F(TopLevels, EachWindowIsReportedWithItsFramesPartsAndWholeWhereTheDesktopDrawsNoFrames) {
    using zarvo::host::FrameParts;
    struct Case {
        DWORD style;
        FrameParts parts;
    };
    // WS_CAPTION contains the WS_BORDER bit, so the third row makes sure that a border alone does
    // not count as a caption. The last row has no WS_SYSMENU and expects no system menu although
    // it has a caption and both buttons.
    const Case cases[] = {
        {WS_POPUP | WS_VISIBLE, {}},
        {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {.caption = true, .systemMenu = true}},
        {WS_POPUP | WS_VISIBLE | WS_BORDER, {}},
        {WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         {.caption = true, .minimize = true, .maximize = true, .sizing = true}},
    };
    for (const Case& c : cases) {
        HWND window = Make("Framed", c.style, 10);
        // The count is one only because each round destroys its window before the next is made.
        ASSERT_EQ(listing->frames.size(), 1u);
        EXPECT_EQ(listing->frames[0], c.parts) << std::hex << c.style;
        DestroyWindow(window);
    }

    HWND dialog = Make("Dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 10);
    RECT client;
    GetClientRect(dialog, &client);
    // While the desktop draws the frame, the reported width is that of the client area, which
    // starts at 0, so right equals the width.
    EXPECT_EQ(Take().back().front().width, client.right);
    listing->desktopFrames = false;
    // The move from x = 10 to 12 makes the layer report again under the changed setting. The size
    // stays 100 x 50, and now the whole window is expected.
    MoveWindow(dialog, 12, 20, 100, 50, FALSE);
    const Listed whole = Take().back().front();
    EXPECT_EQ(whole.x, 12);
    EXPECT_EQ(whole.y, 20);
    EXPECT_EQ(whole.width, 100);
    EXPECT_EQ(whole.height, 50);
}

}  // namespace
}  // namespace user_test
