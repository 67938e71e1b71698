// MessageBox on the headless host: the buttons of each type, the keys that answer it, its beep,
// its place on the screen, its modality and what it leaves behind.
#include <algorithm>
#include <functional>
#include <string>

#include "core/layer.h"
#include "expected_faces.h"
#include "gdi/colour.h"
#include "gdi/surface.h"
#include "pictures.h"
#include "user_fixture.h"

namespace user_test {
namespace {

using zarvo::host::Event;
using zarvo::host::EventKind;

// What a look at the box saw while it was up.
struct BoxSeen {
    // Just a number once MessageBox has returned. The texts, rectangles and states are copied
    // below because the box is gone by the time the test checks them.
    HWND box = 0;
    std::string caption;
    std::vector<std::string> buttons;  // their texts, left to right
    std::string focus;                 // the text of the control with the focus
    std::string text;
    RECT rect = {};
    RECT textRect = {};
    // Stays false when no such window was given, so it means something only in a test that passes
    // one.
    bool ownerEnabled = false;
    bool otherEnabled = false;
};

// Global because a timer procedure is a plain function and has no way to receive the fixture.
std::function<void()> look;

// MessageBox does not return before it is answered, so a test can see the box only from within its
// message loop, and this timer procedure runs there. Killing the timer first makes it a single
// look.
void LookNow(HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    if (look) look();
}

std::string TextOf(HWND window) {
    // Longer texts are cut at 511 characters. The long text of 2000 characters is cut too, but
    // that test checks only its rectangle.
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
}

class MessageBoxTest : public UserTest {
protected:
    void TearDown() override {
        // The function may capture the fixture or a test's local variables, so it must not outlive
        // the test.
        look = nullptr;
        UserTest::TearDown();
    }

    // Keys pressed one after another from 200 ms on, each a key down and up.
    void Press(const std::vector<std::pair<WPARAM, char>>& keys) {
        std::vector<zarvo::host::ScriptedEvent> events;
        uint32_t tick = GetTickCount() + 200;
        for (auto [vk, ch] : keys) {
            events.push_back({tick, Event{.kind = EventKind::KeyDown, .vk = static_cast<uint16_t>(vk), .ch = ch}});
            events.push_back({tick + 10, Event{.kind = EventKind::KeyUp, .vk = static_cast<uint16_t>(vk)}});
            tick += 100;
        }
        host->Script(events);
    }

    // Looks at the box at the first timer tick of its loop; owner and other are windows whose
    // state is looked at too.
    void LookAtTheBox(HWND owner = 0, HWND other = 0) {
        look = [this, owner, other] {
            BoxSeen& s = seenBox;
            // Clears the last look, or a test that loops over several boxes would add new buttons
            // to the old ones.
            s = {};
            s.box = GetActiveWindow();
            s.caption = TextOf(s.box);
            std::vector<std::pair<int32_t, std::string>> buttons;
            // GetNextDlgTabItem goes round in a circle, so the walk ends when it is back at the
            // first control. With a single OK button the next one is the button itself, and the
            // loop stops after one round.
            for (HWND child = GetNextDlgTabItem(s.box, 0, FALSE); child != 0;) {
                RECT r;
                GetWindowRect(child, &r);
                buttons.push_back({r.left, TextOf(child)});
                child = GetNextDlgTabItem(s.box, child, FALSE);
                if (child == GetNextDlgTabItem(s.box, 0, FALSE)) break;
            }
            // Sorting by the left edge gives the order on the screen, whatever the order of the
            // tab stops.
            std::sort(buttons.begin(), buttons.end());
            for (auto& b : buttons) s.buttons.push_back(b.second);
            s.focus = TextOf(GetFocus());
            GetWindowRect(s.box, &s.rect);
            // The control with the id -1 holds the message text.
            const HWND text = GetDlgItem(s.box, -1);
            s.text = TextOf(text);
            GetWindowRect(text, &s.textRect);
            s.ownerEnabled = owner != 0 && IsWindowEnabled(owner);
            s.otherEnabled = other != 0 && IsWindowEnabled(other);
        };
        SetTimer(0, 0, 55, LookNow);
    }

    BoxSeen seenBox;
};

// Each key is a virtual key code and its character. They are pressed in turn until one closes the
// box, and result is what MessageBox must then return.
struct Answer {
    const char* what;
    UINT type;
    std::vector<std::pair<WPARAM, char>> keys;
    int16_t result;
};

TEST_F(MessageBoxTest, EachTypeShowsItsButtonsAndTheKeysChooseOne) {
    const Answer answers[] = {
        {"OK: Enter", MB_OK, {{VK_RETURN, '\r'}}, IDOK},
        {"OK: Esc", MB_OK, {{VK_ESCAPE, 0x1B}}, IDOK},
        {"OK Cancel: Enter", MB_OKCANCEL, {{VK_RETURN, '\r'}}, IDOK},
        {"OK Cancel: Esc", MB_OKCANCEL, {{VK_ESCAPE, 0x1B}}, IDCANCEL},
        {"OK Cancel: the second default", MB_OKCANCEL | MB_DEFBUTTON2, {{VK_RETURN, '\r'}}, IDCANCEL},
        {"OK Cancel: Tab to Cancel, Space", MB_OKCANCEL, {{VK_TAB, '\t'}, {VK_SPACE, ' '}}, IDCANCEL},
        {"Yes No: Esc does nothing", MB_YESNO, {{VK_ESCAPE, 0x1B}, {VK_RETURN, '\r'}}, IDYES},
        {"Yes No: the letter N", MB_YESNO, {{'N', 'n'}}, IDNO},
        {"Yes No Cancel: the third default", MB_YESNOCANCEL | MB_DEFBUTTON3, {{VK_RETURN, '\r'}}, IDCANCEL},
        {"Yes No Cancel: the second default", MB_YESNOCANCEL | MB_DEFBUTTON2, {{VK_RETURN, '\r'}}, IDNO},
        {"Retry Cancel: R", MB_RETRYCANCEL, {{'R', 'r'}}, IDRETRY},
        {"Abort Retry Ignore: Esc does nothing, I", MB_ABORTRETRYIGNORE, {{VK_ESCAPE, 0x1B}, {'I', 'i'}}, IDIGNORE},
        {"Abort Retry Ignore: Tab Tab Enter",
         MB_ABORTRETRYIGNORE,
         {{VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_RETURN, '\r'}},
         IDIGNORE},
        {"a default beyond the buttons is the first", MB_RETRYCANCEL | MB_DEFBUTTON3, {{VK_RETURN, '\r'}}, IDRETRY},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.what);
        SetUp();
        Press(a.keys);
        EXPECT_EQ(MessageBox(0, "Some text.", "Caption", a.type), a.result);
        EXPECT_EQ(zarvo::CountLiveObjects().windows, 0u) << "the box is gone";
        TearDown();
    }
}

TEST_F(MessageBoxTest, TheBoxShowsItsTextCaptionAndButtonsCentredWithTheDefaultFocused) {
    const std::pair<UINT, std::vector<std::string>> types[] = {
        {MB_OK, {"OK"}},
        {MB_OKCANCEL, {"OK", "Cancel"}},
        {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {"&Yes", "&No", "Cancel"}},
        {MB_YESNO, {"&Yes", "&No"}},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, {"&Retry", "Cancel"}},
    };
    for (const auto& [type, buttons] : types) {
        SetUp();
        LookAtTheBox();
        // These two keys close all the types: Esc answers OK and the boxes with Cancel, while Yes
        // No and Abort Retry Ignore ignore it and take the Enter.
        Press({{VK_ESCAPE, 0x1B}, {VK_RETURN, '\r'}});
        MessageBox(0, "Text & more", nullptr, type | MB_ICONEXCLAMATION);
        EXPECT_EQ(seenBox.caption, "Error") << "the caption of a box without one";
        EXPECT_EQ(seenBox.text, "Text & more");
        EXPECT_EQ(seenBox.buttons, buttons);
        // The default button's number sits in bits 8 to 11, counted from 0. MB_DEFBUTTON2 is
        // 0x100, which gives 1, so Yes No Cancel starts on "&No".
        EXPECT_EQ(seenBox.focus, buttons[(type & MB_DEFMASK) >> 8]);
        const RECT& r = seenBox.rect;
        // A centred box has equal margins, so its left and right edges add up to the screen's
        // width: 200 and 440 make 640. One pixel is allowed for an odd remainder.
        EXPECT_LE(std::abs((r.left + r.right) - 640), 1) << "centred across";
        EXPECT_LE(std::abs((r.top + r.bottom) - 480), 1) << "centred down";
        TearDown();
    }
}

TEST_F(MessageBoxTest, ALongTextWrapsSoThatTheBoxStaysOnTheScreen) {
    std::string text;
    // 2000 characters fit on one line of neither screen, so the text must wrap at both sizes.
    for (int i = 0; i < 400; ++i) text += "word ";
    for (auto [width, height] : {std::pair{640, 480}, std::pair{320, 200}}) {
        // The size changes before the reset, so that the platform starts again on a screen of the
        // new size.
        host->SetScreenSize({width, height});
        zarvo::ResetPlatform();
        LookAtTheBox();
        Press({{VK_RETURN, '\r'}});
        EXPECT_EQ(MessageBox(0, text.c_str(), "Long", MB_OK | MB_ICONHAND), IDOK);
        const RECT& r = seenBox.rect;
        EXPECT_GE(r.left, 0) << width;
        EXPECT_GE(r.top, 0) << width;
        EXPECT_LE(r.right, width) << width;
        EXPECT_LE(r.bottom, height) << width;
        EXPECT_GT(seenBox.textRect.bottom - seenBox.textRect.top, 13 * 3) << "the text took several lines";
    }
}

TEST_F(MessageBoxTest, TheBoxBeepsByItsIcon) {
    for (UINT icon : {UINT{0}, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK}) {
        SetUp();
        Press({{VK_RETURN, '\r'}});
        EXPECT_EQ(MessageBox(0, "Beep", "Caption", MB_OK | icon), IDOK);
        // Comparing the whole list also proves that there was just one beep. A box without an icon
        // beeps with 0.
        EXPECT_EQ(zarvo::user::MessageBeeps(), std::vector<UINT>{icon});
        TearDown();
    }
}

TEST_F(MessageBoxTest, AnApplicationModalBoxDisablesItsOwnerAndASystemModalOneEveryWindow) {
    for (UINT mode : {MB_APPLMODAL, MB_SYSTEMMODAL}) {
        SetUp();
        HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 200, 200});
        HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {300, 0, 500, 200});
        LookAtTheBox(owner, other);
        Press({{VK_RETURN, '\r'}});
        EXPECT_EQ(MessageBox(owner, "Modal", "Caption", MB_OK | mode), IDOK);
        EXPECT_FALSE(seenBox.ownerEnabled);
        // The window that is not the owner tells the modes apart: it stays enabled under an
        // application-modal box and is disabled under a system-modal one.
        EXPECT_EQ(seenBox.otherEnabled, mode == MB_APPLMODAL);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowEnabled(other));
        TearDown();
    }
}

TEST_F(MessageBoxTest, ABoxThatCannotBeMadeReturnsZeroAndLeavesNothing) {
    // Compared with a count taken before, not with zero, because the fixture itself may already
    // hold objects.
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();
    // The type is in the low four bits and the known ones are 0 to 5, so 6 is the first that does
    // not exist and 15 the last that fits.
    EXPECT_EQ(MessageBox(0, "Text", "Caption", 6), 0) << "no such type";
    EXPECT_EQ(MessageBox(0, "Text", "Caption", 15), 0) << "no such type";
    EXPECT_EQ(MessageBox(0x7777, "Text", "Caption", MB_OK), 0) << "an owner that is no window";
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    EXPECT_TRUE(zarvo::user::MessageBeeps().empty()) << "no beep for a box that never came up";
}

// The program's message-filter hooks see the box's messages as a message box's, not a dialog's.
TEST_F(MessageBoxTest, TheBoxsLoopFiltersAsAMessageBox) {
    static std::vector<int16_t> codes;
    static FARPROC next = nullptr;
    codes.clear();
    HOOKPROC hook = [](int16_t code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        codes.push_back(code);
        return DefHookProc(code, wParam, lParam, &next);
    };
    next = SetWindowsHook(WH_MSGFILTER, ToFarProc(hook));
    Press({{VK_F1, 0}, {VK_RETURN, '\r'}});
    EXPECT_EQ(MessageBox(0, "Text", "Caption", MB_OK), IDOK);
    UnhookWindowsHook(WH_MSGFILTER, ToFarProc(hook));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), MSGF_MESSAGEBOX), static_cast<long>(codes.size()));
}

// The saver goes on under a box: its timer keeps firing while the box waits.
TEST_F(MessageBoxTest, OtherWindowsKeepTheirTimersWhileTheBoxIsUp) {
    // This window owns the box and is therefore disabled while it is up, which must not hold back
    // its timer.
    HWND saver = MakeWindow(WS_POPUP | WS_VISIBLE);
    SetTimer(saver, 7, 55, nullptr);
    seen.clear();
    Press({{VK_RETURN, '\r'}});
    EXPECT_EQ(MessageBox(saver, "Text", "Caption", MB_OK), IDOK);
    // Enter comes 200 ms after the start, and a timer of 55 ms is due at 55, 110 and 165 before
    // that.
    EXPECT_GE(SeenOf({WM_TIMER}).size(), 3u);
}

}  // namespace
}  // namespace user_test

namespace user_test {
namespace {

// The look of a message box with an icon, a wrapped text and three buttons, the second the
// default, as a PNG beside the tests (ZARVO_UPDATE_GOLDEN=1 writes it again).
TEST_F(MessageBoxTest, AMessageBoxLooksAsItShould) {
    ZARVO_SKIP_UNLESS_EXPECTED_FACES();
    std::vector<uint32_t> picture;
    int32_t width = 0, height = 0;
    look = [&] {
        const HWND box = GetActiveWindow();
        const zarvo::gdi::Surface* surface = zarvo::gdi::FindSurface(box);
        ASSERT_NE(surface, nullptr);
        width = surface->width;
        height = surface->height;
        for (uint8_t index : surface->pixels8) {
            const PALETTEENTRY e = zarvo::gdi::StaticColour(index);
            picture.push_back(static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue);
        }
    };
    SetTimer(0, 0, 55, LookNow);
    Press({{VK_ESCAPE, 0x1B}});
    EXPECT_EQ(
        MessageBox(
            0, "Do you want to keep the new settings of the screen saver? They take effect the next time it starts.",
            "Zarvo Cyclics", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
        IDCANCEL);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(
        test_pictures::SameAsGolden(std::string(ZARVO_GOLDEN_DIR) + "/message-box.png", width, height, picture));
}

}  // namespace
}  // namespace user_test
