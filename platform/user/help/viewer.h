// The help viewer: one top-level window per program that shows one topic of a help file, its
// title as the caption, its paragraphs wrapped to the window's width under a vertical scroll bar,
// and a Close button. It is not modal: the dialog that asked for help stays usable beside it.
//
// The arrow keys, Page Up and Page Down, Home and End scroll it; Esc, Close and the window's own
// close request close it.
#pragma once

#include <string>
#include <vector>

#include "user/help/help_file.h"
#include "win/user.h"

namespace zarvo::user::help {

struct HelpState {
    HWND viewer = 0;
    HWND closeButton = 0;
    HWND scrollBar = 0;
    HFONT font = 0;
    HelpTopic topic;
    std::vector<std::string> lines;  // the topic's paragraphs as wrapped, a blank line between two
    int32_t firstLine = 0;           // the line at the top of the text area
    int32_t lineHeight = 1;
};

HelpState& Help();

// Shows topic in the viewer, made if there is none yet, and brings it to the top. The viewer is
// owned by the top-level window of the window that asked (none for 0 or a stale one), so that it
// stays above it and gives the activation back to it when it closes. False when the viewer
// cannot be made.
bool ShowHelpTopic(HelpTopic topic, HWND asking = 0);
// Closes the viewer, if there is one.
void CloseHelp();

// The viewer's client-area layout for a client of width x height.
struct ViewerLayout {
    RECT text;  // where the lines are drawn
    RECT scrollBar;
    RECT buttonBar;  // the strip along the bottom that holds the Close button
    RECT button;
};
ViewerLayout LayOutViewer(int32_t width, int32_t height);

}  // namespace zarvo::user::help
