// The single-line "EDIT" control: a line of text with a caret and a selection, typed into,
// moved through with the arrow keys, Home and End (with Shift: selected), clicked and dragged
// across; ES_AUTOHSCROLL scrolls the line to keep the caret in view (without it the text stops
// at the control's width), ES_PASSWORD shows every character as '*', ES_READONLY refuses
// typing. There is no clipboard, so a password edit never gives its text away but by
// WM_GETTEXT to its own program.
//
// The state machine below is the control without pixels: each input changes the text, the
// selection and the first visible character, and says what the parent is to hear. It measures
// with a table of character advances (those of the control's font; a test may make up its
// own). The window procedure (edit.cpp) feeds it messages, moves the caret and notifies the
// parent; the classic painter (edit_painter.cpp) draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "user/controls/edit_text.h"
#include "win/user.h"

namespace zarvo::user {

// What the control holds at most, whatever sets it: positions are 16-bit.
constexpr uint16_t kEditMaxText = 0x7FFE;
constexpr uint16_t kEditDefaultLimit = 30000;

// The pixel width of each character in the control's font, and the area the line shows in.
struct EditMetrics {
    std::array<int16_t, 256> advance{};
    int32_t width = 0;  // of the formatting rectangle
};

struct Edit {
    EditText text;
    uint16_t limit = kEditDefaultLimit;
    uint16_t anchor = 0;  // the selection runs from the anchor to the caret
    uint16_t caret = 0;
    uint16_t first = 0;  // the first character shown
    bool password = false;
    bool autoScroll = false;
    bool readOnly = false;
    bool modified = false;
    bool selecting = false;  // the left button drags the selection

    uint16_t SelectionStart() const { return anchor < caret ? anchor : caret; }
    uint16_t SelectionEnd() const { return anchor < caret ? caret : anchor; }
    // The character shown for text[i].
    char Shown(size_t i) const { return password ? '*' : text[i]; }
};

// What an input did, for the window procedure to act on.
struct EditOutcome {
    bool changed = false;  // the text: EN_UPDATE, the new picture, EN_CHANGE
    bool moved = false;    // the caret, the selection or the view: a new picture
    bool refused = false;  // a beep: a read-only edit, or text past the limit or the width
    bool full = false;     // EN_MAXTEXT: not all of what was typed fitted
};

enum class EditKey : uint8_t { Left, Right, Home, End, Delete };

// Replaces the selection with chars (typing, EM_REPLACESEL); as much of chars as fits the limit
// (and the width, without ES_AUTOHSCROLL) goes in. byUser: refused by a read-only edit.
EditOutcome InsertText(Edit& edit, const EditMetrics& metrics, std::string_view chars, bool byUser);
// Backspace: the selection, else the character before the caret, goes.
EditOutcome Backspace(Edit& edit, const EditMetrics& metrics);
// Moves the caret (extend: the anchor stays, selecting), or deletes (EditKey::Delete).
EditOutcome PressKey(Edit& edit, const EditMetrics& metrics, EditKey key, bool extend);
// EM_SETSEL: start 0 with end 0xFFFF selects everything, start 0xFFFF takes the selection away;
// the caret goes to the greater end. scroll: bring the caret into view.
EditOutcome SetSelection(Edit& edit, const EditMetrics& metrics, uint16_t start, uint16_t end, bool scroll);
// WM_SETTEXT: the new text (up to kEditMaxText characters), caret at its start, not modified.
EditOutcome SetText(Edit& edit, std::string_view text);
// The limit for typing; 0 lifts it to kEditMaxText.
void SetLimit(Edit& edit, uint16_t limit);
// The left button at x (formatting-rectangle coordinates) puts the caret there (extend: selects
// up to there); with the button held, DragTo extends the selection to x.
EditOutcome ClickAt(Edit& edit, const EditMetrics& metrics, int32_t x, bool extend);
EditOutcome DragTo(Edit& edit, const EditMetrics& metrics, int32_t x);
// The character boundary nearest to x, counting from the first character shown.
uint16_t IndexAt(const Edit& edit, const EditMetrics& metrics, int32_t x);
// Where the boundary before text[index] lies, from the first character shown.
int32_t XOf(const Edit& edit, const EditMetrics& metrics, uint16_t index);
// With ES_AUTOHSCROLL, moves the view so that the caret lies in it; true when it moved.
bool ScrollToCaret(Edit& edit, const EditMetrics& metrics);

// The classic look (edit_painter.cpp): the background in the brush the parent chose, the text
// from the first character shown in the DC's text colour (grey when disabled), the selection in
// the highlight colours while focused.
struct EditLook {
    RECT client;
    RECT format;  // where the line shows
    HBRUSH background;
    bool enabled;
    bool focused;
};
void PaintEdit(HDC dc, const Edit& edit, const EditLook& look);

}  // namespace zarvo::user
