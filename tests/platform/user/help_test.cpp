// The help file's format, where it is looked for, and WinHelp with its viewer.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "expected_faces.h"
#include "gdi/colour.h"
#include "gdi/surface.h"
#include "pictures.h"
#include "user/help/help_file.h"
#include "user/help/viewer.h"
#include "user_fixture.h"

namespace user_test {
namespace {

using zarvo::user::help::Help;
using zarvo::user::help::ParseHelpFile;

TEST(HelpFile, TopicsHoldTheirParagraphsJoinedFromTheirLines) {
    // The text opens with a UTF-8 byte order mark and mixes both kinds of line end; neither may
    // show in what is kept. Several empty lines end a paragraph just as one does, and "@topicfoo"
    // is text because no blank follows "@topic".
    const auto parsed = ParseHelpFile(
        "\xEF\xBB\xBF@topic 9000   Screen Saver Password  \r\n"
        "First line\r\n"
        "  and its continuation.\r\n"
        "\r\n"
        "\r\n"
        "Second paragraph.\n"
        "@topic 12 \n"
        "@topicfoo is text\n"
        "@topic 4294967295 Last\n");
    ASSERT_TRUE(parsed.file) << parsed.error;
    const auto& topics = parsed.file->topics;
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics[0].context, 9000u);
    EXPECT_EQ(topics[0].title, "Screen Saver Password");
    // Lines of one paragraph are joined by a single blank, and the indent of the second line is
    // dropped.
    EXPECT_EQ(topics[0].paragraphs,
              (std::vector<std::string>{"First line and its continuation.", "Second paragraph."}));
    EXPECT_EQ(topics[1].context, 12u);
    EXPECT_EQ(topics[1].title, "");
    EXPECT_EQ(topics[1].paragraphs, std::vector<std::string>{"@topicfoo is text"});
    // The largest number 32 bits hold; one more is refused as out of range in the test of
    // malformed files.
    EXPECT_EQ(topics[2].context, 4294967295u);
    EXPECT_TRUE(topics[2].paragraphs.empty());
    // The result points into the parsed file's own list, so it is good only as long as that file
    // is.
    EXPECT_EQ(zarvo::user::help::FindTopic(*parsed.file, 12), &topics[1]);
    EXPECT_EQ(zarvo::user::help::FindTopic(*parsed.file, 13), nullptr);
}

// Code page 1252 keeps what it has, the rest is '?', and so is every byte of broken UTF-8.
TEST(HelpFile, TextIsKeptInTheCodePageThatIsDrawn) {
    const auto parsed = ParseHelpFile(
        "@topic 1 Caf\xC3\xA9 \xE2\x82\xAC\n"                             // é and the euro sign
        "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x86\x92 \xF0\x9F\x98\x80\n"  // curly quotes, an arrow, an emoji
        "bad \xC3 \xFF \xC0\xAF \xED\xA0\x80 end\n");                     // cut short, no lead, overlong, surrogate
    ASSERT_TRUE(parsed.file) << parsed.error;
    EXPECT_EQ(parsed.file->topics[0].title, "Caf\xE9 \x80");
    // A whole character that the code page lacks costs one '?', however many bytes it had: the
    // arrow and the emoji give one each. Broken input costs one for each byte: the cut-short lead
    // and the 0xFF one each, the overlong pair two, the surrogate three. The last line joins the
    // one before it as the same paragraph.
    EXPECT_EQ(parsed.file->topics[0].paragraphs[0], "\x93quoted\x94 ? ? bad ? ? ?? ??? end");
}

TEST(HelpFile, AMalformedFileIsNoHelpAndSaysWhere) {
    // An error names the line where it was noticed. For a file without topics that is the number
    // of lines read, hence 0 for an empty text and 2 for two empty lines; for a repeated topic it
    // is the line of the second one.
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 0: no \"@topic\" line"},
        {"\n\n", "line 2: no \"@topic\" line"},
        {"Preface\n@topic 1 One\n", "line 1: text before the first \"@topic\" line"},
        {"@topic 1 One\n@topic\n", "line 2: \"@topic\" needs a number"},
        {"@topic One\n", "line 1: \"@topic\" needs a number"},
        {"@topic -1 Minus\n", "line 1: \"@topic\" needs a number"},
        {"@topic 12x Glued\n", "line 1: \"@topic\" needs a number"},
        {"@topic 4294967296 Big\n", "line 1: the topic's number is out of range"},
        {"@topic 7 A\ntext\n@topic 7 B\n", "line 3: a second topic 7"},
    };
    for (auto [text, error] : cases) {
        const auto parsed = ParseHelpFile(text);
        EXPECT_FALSE(parsed.file) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
}

TEST(HelpFile, ANameIsLookedForInEachFolderAndAPathAsGiven) {
    using zarvo::user::help::HelpFileCandidates;
    const std::vector<std::string> folders = {"/opt/z/bin", "", "/usr/share/zarvo"};
    // The empty folder is passed over; joined to the name it would have given "/control.hlp", a
    // file in the root. The other folders keep their order.
    EXPECT_EQ(HelpFileCandidates("control.hlp", folders),
              (std::vector<std::string>{"/opt/z/bin/control.hlp", "/usr/share/zarvo/control.hlp"}));
    // A slash in the name makes it a path, and the folders are not consulted.
    EXPECT_EQ(HelpFileCandidates("docs/x.hlp", folders), std::vector<std::string>{"docs/x.hlp"});
    EXPECT_TRUE(HelpFileCandidates("", folders).empty());
    EXPECT_FALSE(zarvo::user::help::ProgramFolder().empty());
}

TEST(HelpFile, AFileIsReadOnlyWhenItIsASmallRegularFile) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("help-read-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "small.hlp") << "@topic 1 One\n";
    // The text is exactly 13 bytes long, so this leaves it whole.
    std::filesystem::resize_file(folder / "small.hlp", 13);
    {
        std::ofstream big(folder / "big.hlp");
        // One byte over the limit, the smallest file that must be refused.
        big << std::string(zarvo::user::help::kMaxHelpFileSize + 1, 'x');
    }
    // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does so here,
    // and a reader that waited would hang the test.
    ASSERT_EQ(mkfifo((folder / "fifo.hlp").c_str(), 0600), 0);
    using zarvo::user::help::ReadHelpText;
    EXPECT_EQ(ReadHelpText(folder / "small.hlp"), "@topic 1 One\n");
    EXPECT_FALSE(ReadHelpText(folder / "big.hlp"));
    EXPECT_FALSE(ReadHelpText(folder / "fifo.hlp")) << "and does not wait for a writer";
    EXPECT_FALSE(ReadHelpText(folder.string()));
    EXPECT_FALSE(ReadHelpText(folder / "missing.hlp"));
    std::filesystem::remove_all(folder);
}

TEST(HelpFile, ParagraphsWrapAtBlanksToTheWidth) {
    // Counts each character as one unit, so the widths below can be checked by counting letters.
    auto measure = [](std::string_view s) { return static_cast<int32_t>(s.size()); };
    using zarvo::user::help::WrapParagraph;
    // "aa bb" measures 5 and just fits a width of 5; at 4 each word needs a line of its own.
    EXPECT_EQ(WrapParagraph("aa bb cc dd", 5, measure), (std::vector<std::string>{"aa bb", "cc dd"}));
    EXPECT_EQ(WrapParagraph("aa bb cc dd", 4, measure), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
    // A word wider than the line is not cut but stands alone, so a line can be wider than asked
    // for.
    EXPECT_EQ(WrapParagraph("a verylongword b", 5, measure), (std::vector<std::string>{"a", "verylongword", "b"}));
    EXPECT_EQ(WrapParagraph("  spaced   out  ", 20, measure), std::vector<std::string>{"spaced out"});
    EXPECT_TRUE(WrapParagraph("", 10, measure).empty());
}

TEST(HelpFile, TheViewersPartsFitItsClientArea) {
    // From a roomy window down to none at all. In the small ones the parts must shrink to empty
    // rectangles inside the client area rather than turn inside out or get a negative size.
    for (auto [width, height] : {std::pair{440, 320}, std::pair{200, 100}, std::pair{10, 10}, std::pair{0, 0}}) {
        const auto layout = zarvo::user::help::LayOutViewer(width, height);
        for (const RECT& r : {layout.text, layout.scrollBar, layout.buttonBar, layout.button}) {
            EXPECT_LE(0, r.left);
            EXPECT_LE(r.left, r.right);
            EXPECT_LE(r.right, width);
            EXPECT_LE(0, r.top);
            EXPECT_LE(r.top, r.bottom);
            EXPECT_LE(r.bottom, height);
        }
        // Equal edges are allowed: a rectangle's right and bottom lie just outside it, so parts
        // that touch do not overlap.
        EXPECT_LE(layout.text.right, layout.scrollBar.left) << width;
        EXPECT_LE(layout.text.bottom, layout.buttonBar.top) << width;
        EXPECT_LE(layout.buttonBar.top, layout.button.top) << width;
    }
}

// --- WinHelp and the viewer -------------------------------------------------------------------

class WinHelpTest : public UserTest {
protected:
    // Writes a help file with a short topic and a long one. The live objects are counted last,
    // after the base class has set up, so that a difference found later comes from the test
    // itself.
    void SetUp() override {
        UserTest::SetUp();
        // A folder of this process: the tests of this file may run at once in processes of their own.
        folder_ = std::filesystem::path(testing::TempDir()) / ("winhelp-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::string many;
        for (int i = 0; i < 60; ++i) many += "Paragraph " + std::to_string(i) + " of a long topic.\n\n";
        // The order counts: topic 9000 has to be first, because the index and unknown contexts
        // open the first topic. It is short enough to fit the viewer, while the 60 paragraphs of
        // topic 20 have to be scrolled.
        Write("test.hlp",
              "@topic 9000 Screen Saver Password\n"
              "The password asked for before a protected saver stops is one password shared by every saver, "
              "and this sentence is long enough to take more than one line of the viewer.\n\n"
              "Second paragraph.\n"
              "@topic 20 Long\n" +
                  many);
        baseline_ = zarvo::CountLiveObjects();
    }
    void TearDown() override {
        UserTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // Reads at most 127 characters and the closing zero; a longer caption would come back cut.
    static std::string Caption(HWND window) {
        char text[128];
        GetWindowText(window, text, sizeof text);
        return text;
    }

    std::filesystem::path folder_;
    zarvo::LiveObjects baseline_{};
};

TEST_F(WinHelpTest, AContextOpensTheViewerOnItsTopicAndQuitClosesIt) {
    HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 300, 200});
    ASSERT_TRUE(WinHelp(dialog, PathOf("test.hlp").c_str(), HELP_CONTEXT, 9000));
    // Kept in a variable because Help().viewer goes back to 0 when the viewer closes, and the test
    // still asks about the old handle then.
    const HWND viewer = Help().viewer;
    ASSERT_TRUE(IsWindow(viewer));
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(GetActiveWindow(), viewer);
    EXPECT_EQ(Caption(viewer), "Screen Saver Password");
    EXPECT_TRUE(IsWindowEnabled(dialog)) << "the viewer is not modal";
    RECT rect;
    GetWindowRect(viewer, &rect);
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.right, 640);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.bottom, 480);

    // The long first paragraph wraps; a blank line stands between the paragraphs.
    const auto& lines = Help().lines;
    // Two lines or more for the wrapped paragraph, the blank one and the last one. This also makes
    // the index size() - 2 below valid.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("The password asked"));
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "Second paragraph.");
    RECT client;
    GetClientRect(viewer, &client);
    const RECT text = zarvo::user::help::LayOutViewer(client.right, client.bottom).text;
    HDC dc = GetDC(viewer);
    // The lines have to be measured in the viewer's own font; the font a fresh DC starts with
    // would give other widths.
    SelectObject(dc, Help().font);
    for (const std::string& line : lines) {
        // GetTextExtent packs the width into the low word and the height into the high one.
        EXPECT_LE(LOWORD(GetTextExtent(dc, line.data(), static_cast<int16_t>(line.size()))), text.right - text.left)
            << line;
    }
    ReleaseDC(viewer, dc);

    EXPECT_FALSE(IsWindowEnabled(Help().scrollBar)) << "a topic that fits has nothing to scroll";

    // Another request shows its topic in the same window.
    ASSERT_TRUE(WinHelp(dialog, PathOf("test.hlp").c_str(), HELP_CONTEXT, 20));
    EXPECT_EQ(Help().viewer, viewer);
    EXPECT_EQ(Caption(viewer), "Long");

    EXPECT_TRUE(WinHelp(dialog, PathOf("test.hlp").c_str(), HELP_QUIT, 0));
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(Help().viewer, 0);
    // Closing must give back what opening took, the font and the DCs included. The one window over
    // the baseline is the dialog, made after the count was taken.
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.windows, baseline_.windows + 1) << "only the dialog is left";
    EXPECT_EQ(after.fonts, baseline_.fonts);
    EXPECT_EQ(after.deviceContexts, baseline_.deviceContexts);
    EXPECT_TRUE(WinHelp(dialog, PathOf("test.hlp").c_str(), HELP_QUIT, 0)) << "with nothing to close";
}

// control.hlp as the programs ship it, found beside the program: the topic the change-password
// dialog asks for is there.
TEST_F(WinHelpTest, TheShippedHelpFileIsFoundBesideTheProgramAndHasThePasswordTopic) {
    // A bare name without a slash, so it is looked for in the folders instead of being opened as a
    // path.
    ASSERT_TRUE(WinHelp(0, "control.hlp", HELP_CONTEXT, 9000));
    EXPECT_EQ(Caption(Help().viewer), "Screen Saver Password");
    EXPECT_EQ(Help().topic.context, 9000u);
    EXPECT_FALSE(Help().lines.empty());
}

TEST_F(WinHelpTest, TheIndexAndAnUnknownContextOpenTheFirstTopic) {
    ASSERT_TRUE(WinHelp(0, PathOf("test.hlp").c_str(), HELP_INDEX, 0));
    EXPECT_EQ(Caption(Help().viewer), "Screen Saver Password");
    // Moves to the other topic first; otherwise the last check could not tell opening the first
    // topic from leaving the viewer as it was.
    ASSERT_TRUE(WinHelp(0, PathOf("test.hlp").c_str(), HELP_CONTEXT, 20));
    ASSERT_TRUE(WinHelp(0, PathOf("test.hlp").c_str(), HELP_CONTEXT, 4321));
    EXPECT_EQ(Caption(Help().viewer), "Screen Saver Password");
}

TEST_F(WinHelpTest, AFileThatCannotBeFoundOrReadOpensNothing) {
    Write("bad.hlp", "no topic line\n");
    // In turn: a path to no file, a file that does not parse, a folder, an empty name and a bare
    // name that no folder has.
    for (const std::string& name :
         {PathOf("missing.hlp"), PathOf("bad.hlp"), folder_.string(), std::string(), std::string("no-such-file.hlp")}) {
        EXPECT_FALSE(WinHelp(0, name.c_str(), HELP_CONTEXT, 9000)) << name;
    }
    EXPECT_FALSE(WinHelp(0, nullptr, HELP_CONTEXT, 9000));
    // The file is good here, so the refusal can only come from the command.
    EXPECT_FALSE(WinHelp(0, PathOf("test.hlp").c_str(), 0x0101, 0)) << "HELP_KEY is not supported";
    EXPECT_EQ(Help().viewer, 0);
    EXPECT_EQ(zarvo::CountLiveObjects().windows, baseline_.windows);
}

TEST_F(WinHelpTest, TheKeysScrollTheTopicWithinItsLinesAndEscCloses) {
    ASSERT_TRUE(WinHelp(0, PathOf("test.hlp").c_str(), HELP_CONTEXT, 20));
    const HWND viewer = Help().viewer;
    RECT client;
    GetClientRect(viewer, &client);
    const RECT text = zarvo::user::help::LayOutViewer(client.right, client.bottom).text;
    const int32_t shown = (text.bottom - text.top) / Help().lineHeight;
    // The highest line that may stand at the top: from there the last page is just full.
    const int32_t last = static_cast<int32_t>(Help().lines.size()) - shown;
    ASSERT_GT(last, shown);
    // Each step starts where the one before it ended. A page moves by one line less than is shown,
    // so one line stays in view: with 10 lines shown, Page Down goes from 2 to 11 and Page Up back
    // to 2. At either end further keys change nothing.
    const std::pair<WPARAM, int32_t> steps[] = {
        {VK_UP, 0},    {VK_DOWN, 1},   {VK_DOWN, 2},    {VK_NEXT, 2 + shown - 1},
        {VK_PRIOR, 2}, {VK_END, last}, {VK_DOWN, last}, {VK_NEXT, last},
        {VK_HOME, 0},  {VK_PRIOR, 0},
    };
    const HWND bar = Help().scrollBar;
    ASSERT_TRUE(IsWindow(bar));
    EXPECT_TRUE(IsWindowEnabled(bar));
    // Start at values the bar cannot have, so that the checks fail if the call writes nothing.
    int16_t low = -1, high = -1;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, last);
    for (auto [key, first] : steps) {
        SendMessage(viewer, WM_KEYDOWN, key, 0);
        EXPECT_EQ(Help().firstLine, first) << "after key " << key;
        // The scroll bar must follow the text after each key, not only when it is used itself.
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), first) << "after key " << key;
    }
    // The new position travels in the low word of lParam.
    SendMessage(viewer, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(7, 0));
    EXPECT_EQ(Help().firstLine, 7);
    SendMessage(viewer, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(Help().viewer, 0);
}

// The wheel scrolls the viewer three lines a notch while the pointer is over it, whichever
// window has the keyboard.
TEST_F(WinHelpTest, TheWheelScrollsTheViewerUnderThePointer) {
    HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 100, 100});
    ASSERT_TRUE(WinHelp(dialog, PathOf("test.hlp").c_str(), HELP_CONTEXT, 20));
    const HWND viewer = Help().viewer;
    // Takes the keyboard away from the viewer, so the wheel can only reach it through the pointer,
    // which is put over its middle next.
    SetActiveWindow(dialog);
    RECT r;
    GetWindowRect(viewer, &r);
    SetCursorPos(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2));
    // Turns the wheel and runs messages until it has been dealt with. The wheel is due one tick
    // from now and the timer only after 55, so the timer's message comes behind it and ends the
    // loop.
    auto turn = [&](int32_t notches) {
        host->Script({{GetTickCount() + 1, {.kind = zarvo::host::EventKind::Wheel, .y = notches}}});
        SetTimer(dialog, 9, 55, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0) && !(msg.message == WM_TIMER && msg.wParam == 9)) DispatchMessage(&msg);
        // Without this the timer would go on and could end the next turn's loop too early.
        KillTimer(dialog, 9);
    };
    turn(-2);
    EXPECT_EQ(Help().firstLine, 6);
    EXPECT_EQ(GetScrollPos(Help().scrollBar, SB_CTL), 6);
    turn(1);
    EXPECT_EQ(Help().firstLine, 3);
    turn(5);
    EXPECT_EQ(Help().firstLine, 0);
}

// The viewer's look on a topic that fits, as a PNG beside the tests
// (ZARVO_UPDATE_GOLDEN=1 writes it again).
TEST_F(WinHelpTest, TheViewerLooksAsItShould) {
    ZARVO_SKIP_UNLESS_EXPECTED_FACES();
    ASSERT_TRUE(WinHelp(0, PathOf("test.hlp").c_str(), HELP_CONTEXT, 9000));
    MSG msg;
    // Runs messages until neither the viewer nor its two controls have anything left to paint; a
    // picture taken sooner could miss parts.
    while (GetUpdateRect(Help().viewer, nullptr, FALSE) || GetUpdateRect(Help().closeButton, nullptr, FALSE) ||
           GetUpdateRect(Help().scrollBar, nullptr, FALSE)) {
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
        DispatchMessage(&msg);
    }
    const zarvo::gdi::Surface* surface = zarvo::gdi::FindSurface(Help().viewer);
    ASSERT_NE(surface, nullptr);
    std::vector<uint32_t> picture;
    // The surface holds palette indexes, so each is looked up and packed as 0xRRGGBB. The
    // comparison is then of colours and not of index numbers.
    for (uint8_t index : surface->pixels8) {
        const PALETTEENTRY e = zarvo::gdi::StaticColour(index);
        picture.push_back(static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue);
    }
    EXPECT_TRUE(test_pictures::SameAsGolden(std::string(ZARVO_GOLDEN_DIR) + "/help-viewer.png", surface->width,
                                            surface->height, picture));
}

}  // namespace
}  // namespace user_test
