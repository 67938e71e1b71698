// What controls draw with and show: the system colours, the stock icons through DrawIcon, the
// pointer's shape as the host hears it, and MessageBeep.
#include "user_fixture.h"

#include "core/layer.h"
#include "gdi/colour.h"
#include "gdi/state.h"

namespace user_test {
namespace {

using zarvo::host::PointerShape;

// Every system colour is one of the static colours, so it is drawn exactly on every device, and
// every text colour stands out from what it is written on.
TEST_F(UserTest, TheSystemColoursAreStaticColoursAndTextStandsOutFromItsGround) {
    for (int16_t index = COLOR_SCROLLBAR; index <= COLOR_BTNHIGHLIGHT; ++index) {
        const COLORREF colour = GetSysColor(index);
        const uint8_t nearest = zarvo::gdi::NearestStatic(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        const PALETTEENTRY e = zarvo::gdi::StaticColour(nearest);
        EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), colour) << index;
    }
    const std::pair<int16_t, int16_t> onGround[] = {
        {COLOR_CAPTIONTEXT, COLOR_ACTIVECAPTION}, {COLOR_INACTIVECAPTIONTEXT, COLOR_INACTIVECAPTION},
        {COLOR_WINDOWTEXT, COLOR_WINDOW},         {COLOR_BTNTEXT, COLOR_BTNFACE},
        {COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT},   {COLOR_MENUTEXT, COLOR_MENU},
        {COLOR_GRAYTEXT, COLOR_BTNFACE},          {COLOR_BTNSHADOW, COLOR_BTNFACE},
        {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE},
    };
    for (auto [text, ground] : onGround) EXPECT_NE(GetSysColor(text), GetSysColor(ground)) << text;
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(21), 0u);
}

TEST_F(UserTest, DrawIconDrawsAStockIconInTheClientArea) {
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 50, 300, 150});
    HDC dc = GetDC(window);
    PatBlt(dc, 0, 0, 200, 100, BLACKNESS);
    EXPECT_TRUE(DrawIcon(dc, 10, 20, LoadIcon(0, IDI_EXCLAMATION)));
    const auto& screen = zarvo::gdi::TheScreen();
    int32_t yellow = 0, outside = 0;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            const bool inside = x >= 110 && x < 142 && y >= 70 && y < 102;
            const uint8_t pixel = screen.pixels8[static_cast<size_t>(y * screen.width + x)];
            yellow += inside && pixel == 251 ? 1 : 0;
            outside += !inside && pixel != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 200) << "the warning triangle";
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadCursor(0, IDC_ARROW))) << "a cursor is no icon";
    EXPECT_FALSE(DrawIcon(0x7777, 0, 0, LoadIcon(0, IDI_HAND)));
    ReleaseDC(window, dc);
}

class ShapeHost : public zarvo::host::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void SetCursorShape(PointerShape shape) override { shapes.push_back(shape); }
    std::vector<PointerShape> shapes;
};

// An edit control sets the I-beam over itself; the host hears each change of shape once.
TEST_F(UserTest, TheHostIsToldThePointersShapeWhenItChanges) {
    auto owned = std::make_unique<ShapeHost>(zarvo::host::HeadlessConfig{});
    ShapeHost* shapes = owned.get();
    zarvo::host::Install(std::move(owned));
    zarvo::ResetPlatform();
    shapes->shapes.clear();

    HCURSOR ibeam = LoadCursor(0, IDC_IBEAM);
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(ibeam, 0);
    EXPECT_NE(ibeam, arrow);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(32650)), 0) << "a cursor we do not have";
    SetCursor(ibeam);
    SetCursor(ibeam);
    SetCursor(arrow);
    SetCursor(0);  // hidden: the shape stays what it was
    SetCursor(ibeam);
    EXPECT_EQ(shapes->shapes,
              (std::vector<PointerShape>{PointerShape::IBeam, PointerShape::Arrow, PointerShape::IBeam}));
    zarvo::ResetPlatform();
    EXPECT_EQ(shapes->shapes.back(), PointerShape::Arrow) << "a reset puts the arrow back";
}

// Over an edit-like child whose class cursor is the I-beam the pointer is an I-beam, over its
// parent (whose class has the arrow) an arrow again.
TEST_F(UserTest, AChildsClassCursorWinsOverItsParentsInItsClientArea) {
    auto owned = std::make_unique<ShapeHost>(zarvo::host::HeadlessConfig{});
    ShapeHost* shapes = owned.get();
    zarvo::host::Install(std::move(owned));
    zarvo::ResetPlatform();
    instance = zarvo::CreateInstance(kProgram);
    auto registerClass = [&](const char* name, LPCSTR cursor) {
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(0, cursor);
        wc.lpszClassName = name;
        return RegisterClass(&wc);
    };
    ASSERT_NE(registerClass("ArrowParent", IDC_ARROW), 0);
    ASSERT_NE(registerClass("IBeamEdit", IDC_IBEAM), 0);
    HWND parent = CreateWindow("ArrowParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, instance, nullptr);
    CreateWindow("IBeamEdit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, parent, 0, instance, nullptr);
    shapes->shapes.clear();
    shapes->Script({{1100, {.kind = zarvo::host::EventKind::MouseMove, .x = 150, .y = 120}},
                    {1200, {.kind = zarvo::host::EventKind::MouseMove, .x = 150, .y = 180}}});
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(shapes->shapes, (std::vector<PointerShape>{PointerShape::IBeam, PointerShape::Arrow}));
}

TEST_F(UserTest, MessageBeepSoundsNothingButKeepsWhatItWasAskedFor) {
    MessageBeep(MB_ICONHAND);
    MessageBeep(static_cast<UINT>(-1));
    EXPECT_EQ(zarvo::user::MessageBeeps(), (std::vector<UINT>{MB_ICONHAND, 0xFFFF}));
    zarvo::ResetPlatform();
    EXPECT_TRUE(zarvo::user::MessageBeeps().empty());
}

}  // namespace
}  // namespace user_test
