// The single-line edit control: its state machine and its window procedure.
//
// Every change of the text tells the parent EN_UPDATE, is drawn, and then tells it EN_CHANGE;
// typing that does not fit beeps and tells it EN_MAXTEXT. The caret, one border wide and as high
// as the font, lives while the control has the focus. A password edit keeps its text in a
// secret buffer (edit_text.h) that leaves no copy of a character behind.
#include "user/controls/edit.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/reset_steps.h"
#include "user/controls/controls.h"
#include "user/input/caret.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

// Sums the advances of the characters from "from" up to but not including "to", as Shown gives
// them rather than as they are stored. The cast to uint8_t keeps a character of 0x80 or more from
// becoming a negative index where char is signed.
int32_t WidthOf(const Edit& edit, const EditMetrics& metrics, size_t from, size_t to) {
    int32_t width = 0;
    for (size_t i = from; i < to; ++i) width += metrics.advance[static_cast<uint8_t>(edit.Shown(i))];
    return width;
}

uint16_t Length(const Edit& edit) { return static_cast<uint16_t>(edit.text.size()); }

// Takes the selected characters out; true when there were any.
bool DeleteSelection(Edit& edit) {
    // Erases the characters between anchor and caret, whichever comes first, and closes the
    // selection at its start. The first visible index is pulled back when it lay beyond that
    // start; the callers then bring the caret into view through Changed. An empty selection leaves
    // the edit untouched, modified flag included.
    const uint16_t start = edit.SelectionStart(), end = edit.SelectionEnd();
    if (start == end) return false;
    edit.text.erase(start, end - start);
    edit.anchor = edit.caret = start;
    edit.first = std::min(edit.first, start);
    edit.modified = true;
    return true;
}

// For inputs that move the caret or selection but leave the text alone: Apply then redraws without
// telling the parent anything.
EditOutcome Moved(Edit& edit, const EditMetrics& metrics) {
    ScrollToCaret(edit, metrics);
    return {.moved = true};
}

// For inputs that altered the text: Apply then sends EN_UPDATE, redraws and sends EN_CHANGE.
EditOutcome Changed(Edit& edit, const EditMetrics& metrics) {
    ScrollToCaret(edit, metrics);
    return {.changed = true, .moved = true};
}

}  // namespace

// The distance in pixels from the left of the formatting rectangle to the gap before index. It is
// negative for an index scrolled out on the left: with first at 3 and advances of 8, index 1 gives
// -16. An index past the end counts as the end.
int32_t XOf(const Edit& edit, const EditMetrics& metrics, uint16_t index) {
    if (index >= edit.first) return WidthOf(edit, metrics, edit.first, std::min<size_t>(index, edit.text.size()));
    return -WidthOf(edit, metrics, index, edit.first);
}

// The gap nearest to x, the inverse of XOf for what is in view. An x left of the line gives the
// first visible index, one past the text gives its length.
uint16_t IndexAt(const Edit& edit, const EditMetrics& metrics, int32_t x) {
    uint16_t index = edit.first;
    int32_t left = 0;
    while (index < edit.text.size()) {
        const int32_t advance = metrics.advance[static_cast<uint8_t>(edit.Shown(index))];
        // The left half of a character belongs to the gap before it, the right half to the gap
        // after. With an advance of 7 the halves part at 4: x of 0 to 3 stops here, 4 and more
        // goes on.
        if (x < left + (advance + 1) / 2) break;
        left += advance;
        ++index;
    }
    return index;
}

// Sets the first visible index so that the caret lies within metrics.width, and returns whether it
// changed. The metrics must be current, so the window code passes them through Measured first.
bool ScrollToCaret(Edit& edit, const EditMetrics& metrics) {
    const uint16_t before = edit.first;
    // The text may have become shorter than the old scroll position.
    edit.first = std::min(edit.first, Length(edit));
    if (!edit.autoScroll) {
        edit.first = 0;
        return edit.first != before;
    }
    // The line moves a quarter of its width more than it must, so that typing or deleting on
    // does not scroll it at every key.
    const int32_t quarter = metrics.width / 4;
    auto advance = [&](uint16_t i) { return int32_t{metrics.advance[static_cast<uint8_t>(edit.Shown(i))]}; };
    // The caret lies left of the view: start there, then step back until at least a quarter of the
    // width shows before it. With a width of 100, advances of 10 and the caret at 5, three
    // characters come back and first becomes 2.
    if (edit.caret < edit.first) {
        edit.first = edit.caret;
        for (int32_t x = 0; edit.first > 0 && x < quarter;) x += advance(--edit.first);
    }
    int32_t x = XOf(edit, metrics, edit.caret);
    // The caret lies right of the view: drop characters on the left until it stands within three
    // quarters of the width. With a width of 100, advances of 10, first at 0 and the caret at 11,
    // x falls from 110 to 70 and first becomes 4.
    if (x > metrics.width) {
        while (edit.first < edit.caret && x > metrics.width - quarter) x -= advance(edit.first++);
    }
    return edit.first != before;
}

// Replaces the selection with as many of chars as fit, first by the character limit and then,
// without scrolling, by the width. A read-only edit refuses only what the user types;
// EM_REPLACESEL passes byUser as false and goes through.
EditOutcome InsertText(Edit& edit, const EditMetrics& metrics, std::string_view chars, bool byUser) {
    if (byUser && edit.readOnly) return {.refused = true};
    // The selection is about to go, so its characters count as free room: 8 characters with 2
    // selected and a limit of 10 leave room for 4. The comparison in the next step keeps the
    // unsigned subtraction from wrapping when the limit was set below the present length.
    const size_t kept = edit.text.size() - (edit.SelectionEnd() - edit.SelectionStart());
    const size_t room = edit.limit > kept ? edit.limit - kept : 0;
    size_t count = std::min(chars.size(), room);
    if (!edit.autoScroll) {
        // Without scrolling the line ends at the control's right edge.
        int32_t width = WidthOf(edit, metrics, 0, edit.SelectionStart()) +
                        WidthOf(edit, metrics, edit.SelectionEnd(), edit.text.size());
        size_t fits = 0;
        while (fits < count) {
            // A password is measured by the asterisks drawn in place of its characters.
            const auto shown = static_cast<uint8_t>(edit.password ? '*' : chars[fits]);
            if (width + metrics.advance[shown] > metrics.width) break;
            width += metrics.advance[shown];
            ++fits;
        }
        count = fits;
    }
    const bool full = count < chars.size();
    // Leaves before DeleteSelection, so input for which there is no room does not cost the user
    // the selected text.
    if (count == 0) return {.refused = full, .full = full};
    // This puts the caret at the start of the old selection, which is where the insertion below
    // goes.
    DeleteSelection(edit);
    edit.text.insert(edit.caret, chars.substr(0, count));
    edit.caret = edit.anchor = static_cast<uint16_t>(edit.caret + count);
    edit.modified = true;
    EditOutcome outcome = Changed(edit, metrics);
    // Set after Changed, which builds a fresh outcome. Text that fitted only in part is thus
    // reported both as a change and as full.
    outcome.refused = outcome.full = full;
    return outcome;
}

// Removes the selection if there is one, else the character before the caret. At the start of the
// text it returns an empty outcome, so there is neither a beep nor a notification.
EditOutcome Backspace(Edit& edit, const EditMetrics& metrics) {
    if (edit.readOnly) return {.refused = true};
    if (!DeleteSelection(edit)) {
        if (edit.caret == 0) return {};
        edit.text.erase(edit.caret - 1u, 1);
        edit.anchor = --edit.caret;
        edit.modified = true;
    }
    return Changed(edit, metrics);
}

// Delete changes the text and returns from within the switch; the other keys only move the caret
// and share the code below it. With extend the anchor stays where it is, so the selection grows or
// shrinks at the caret's end.
EditOutcome PressKey(Edit& edit, const EditMetrics& metrics, EditKey key, bool extend) {
    const uint16_t caret = edit.caret, anchor = edit.anchor;
    switch (key) {
        case EditKey::Delete:
            if (edit.readOnly) return {.refused = true};
            if (!DeleteSelection(edit)) {
                if (edit.caret >= edit.text.size()) return {};
                edit.text.erase(edit.caret, 1);
                edit.modified = true;
            }
            return Changed(edit, metrics);
        case EditKey::Left:
            // Without Shift a selection closes at its start; else the caret steps back.
            if (!extend && edit.anchor != edit.caret) edit.caret = edit.SelectionStart();
            else if (edit.caret > 0) --edit.caret;
            break;
        case EditKey::Right:
            if (!extend && edit.anchor != edit.caret) edit.caret = edit.SelectionEnd();
            else if (edit.caret < edit.text.size()) ++edit.caret;
            break;
        case EditKey::Home: edit.caret = 0; break;
        case EditKey::End: edit.caret = Length(edit); break;
    }
    if (!extend) edit.anchor = edit.caret;
    // A key that had no effect, such as Left at the start of the text, causes no redraw.
    if (edit.caret == caret && edit.anchor == anchor) return {};
    return Moved(edit, metrics);
}

// Selects from start to end in either order, with the caret at the higher end. Both are cut to the
// length, so 0 and 0xFFFF select the whole text.
EditOutcome SetSelection(Edit& edit, const EditMetrics& metrics, uint16_t start, uint16_t end, bool scroll) {
    const uint16_t length = Length(edit);
    // A start of 0xFFFF, which is -1 in 16 bits, drops the selection and leaves the caret where it
    // is.
    if (start == 0xFFFF) {
        edit.anchor = edit.caret;
    } else {
        start = std::min(start, length);
        end = std::min(end, length);
        edit.anchor = std::min(start, end);
        edit.caret = std::max(start, end);
    }
    if (scroll) ScrollToCaret(edit, metrics);
    return {.moved = true};
}

// Replaces the whole text, cut to kEditMaxText; edit.limit plays no part here. It needs no
// metrics, since caret and scroll position both return to 0, and the new text counts as
// unmodified.
EditOutcome SetText(Edit& edit, std::string_view text) {
    edit.text.assign(text.substr(0, kEditMaxText));
    edit.anchor = edit.caret = edit.first = 0;
    edit.modified = false;
    return {.changed = true, .moved = true};
}

// Zero asks for the largest limit there is. Text already longer than the new limit is kept;
// InsertText merely finds no room.
void SetLimit(Edit& edit, uint16_t limit) { edit.limit = limit == 0 || limit > kEditMaxText ? kEditMaxText : limit; }

// Starts a mouse selection: selecting stays set until the button is released, the focus goes or
// the capture is lost, and DragTo moves the caret meanwhile. With extend the old anchor is kept.
EditOutcome ClickAt(Edit& edit, const EditMetrics& metrics, int32_t x, bool extend) {
    edit.caret = IndexAt(edit, metrics, x);
    if (!extend) edit.anchor = edit.caret;
    edit.selecting = true;
    return Moved(edit, metrics);
}

EditOutcome DragTo(Edit& edit, const EditMetrics& metrics, int32_t x) {
    if (!edit.selecting) return {};
    const uint16_t index = IndexAt(edit, metrics, x);
    // Mouse moves within the same gap cause no redraw.
    if (index == edit.caret) return {};
    edit.caret = index;
    return Moved(edit, metrics);
}

// --- The window procedure ---------------------------------------------------------------------

namespace {

constexpr int16_t kMargin = 2;  // between the client area's sides and the line

// What one edit window owns: the text with its selection, the font and what was measured in it.
// While measured is false the advances and lineHeight are not valid for the font; Measured sets
// them.
struct EditControl {
    Edit edit;
    HFONT font = 0;
    EditMetrics metrics;
    int16_t lineHeight = 0;
    bool measured = false;
};

// The records by window handle, made in WM_NCCREATE and erased in WM_NCDESTROY. The map owns them,
// so a pointer from FindEdit dies with its entry.
std::map<HWND, std::unique_ptr<EditControl>>& Edits() {
    static std::map<HWND, std::unique_ptr<EditControl>> edits;
    return edits;
}

// Null when there is no record or the window itself is gone. Look the record up again after any
// call that can reach the parent, since the parent may have destroyed the control.
EditControl* FindEdit(HWND window) {
    auto it = Edits().find(window);
    return it != Edits().end() && Find(window, false) != nullptr ? it->second.get() : nullptr;
}

// The line's rectangle, centred vertically: a client 100 wide and 20 high with a line of 16 gives
// 2, 2, 98, 18. A font taller than the client starts at the top, and a very narrow client gives a
// width of 0, never a negative one.
RECT FormatRect(HWND window, int16_t lineHeight) {
    RECT client;
    GetClientRect(window, &client);
    const auto top = static_cast<int16_t>(std::max(0, (client.bottom - lineHeight) / 2));
    return {kMargin, top, static_cast<int16_t>(std::max<int16_t>(kMargin, client.right - kMargin)),
            static_cast<int16_t>(top + lineHeight)};
}

// The control's advances and line height in its font, measured once per font; the width of the
// formatting rectangle, which follows the control's size.
EditControl& Measured(HWND window, EditControl& control) {
    if (!control.measured) {
        HDC dc = GetDC(window);
        // Without a DC measured stays false, so the next call tries again.
        if (dc != 0) {
            HGDIOBJ previous = control.font != 0 ? SelectObject(dc, control.font) : 0;
            // One advance for each byte value, so that positions in the line are plain sums and
            // need no DC.
            for (int c = 0; c < 256; ++c) {
                const char ch = static_cast<char>(c);
                control.metrics.advance[static_cast<size_t>(c)] = static_cast<int16_t>(
                    LOWORD(GetTextExtent(dc, &ch, 1)));
            }
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            control.lineHeight = tm.tmHeight;
            if (previous != 0) SelectObject(dc, previous);
            ReleaseDC(window, dc);
            control.measured = true;
        }
    }
    // Worked out at every call, because the size can change while the font does not.
    const RECT format = FormatRect(window, control.lineHeight);
    control.metrics.width = format.right - format.left;
    return control;
}

// Sent, not posted: the parent has handled the code, and may have destroyed the control, by the
// time this returns.
void Notify(HWND window, WORD code) {
    SendMessage(GetParent(window), WM_COMMAND, static_cast<WPARAM>(GetWindowWord(window, GWW_ID)),
                MAKELPARAM(window, code));
}

void PlaceCaret(HWND window) {
    EditControl* control = FindEdit(window);
    if (control == nullptr || GetFocus() != window) return;
    Measured(window, *control);
    const RECT format = FormatRect(window, control->lineHeight);
    const int32_t x = format.left + XOf(control->edit, control->metrics, control->edit.caret);
    // A caret scrolled out on the left would have a negative x and is held at the client's edge;
    // the upper bound keeps the cast to 16 bits from wrapping.
    SetCaretPos(static_cast<int16_t>(std::clamp<int32_t>(x, 0, 0x7FFF)), format.top);
}

// Paints at once through UpdateWindow instead of waiting for a later WM_PAINT, so the new text is
// on the screen before Apply sends EN_CHANGE. The caret comes last, at its new place.
void Redraw(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    PlaceCaret(window);
}

// Acts on what an input did: the picture, the beep and the parent's notifications, in the
// order the parent expects them. The parent may destroy the control in any of them.
void Apply(HWND window, const EditOutcome& outcome) {
    // The outcome is separate from the control's record and stays valid if the record goes.
    // Callers must not use their Edit or EditControl after Apply.
    if (outcome.refused) MessageBeep(0);
    if (outcome.changed) {
        Notify(window, EN_UPDATE);
        if (FindEdit(window) == nullptr) return;
    }
    if (outcome.changed || outcome.moved) Redraw(window);
    if (outcome.changed && FindEdit(window) != nullptr) Notify(window, EN_CHANGE);
    if (outcome.full && FindEdit(window) != nullptr) Notify(window, EN_MAXTEXT);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == 0) return;
    EditControl* control = FindEdit(window);
    if (control != nullptr) Measured(window, *control);
    // The default colours go in before WM_CTLCOLOR is sent, so that the parent can replace them
    // while it answers.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    auto brush = static_cast<HBRUSH>(
        SendMessage(GetParent(window), WM_CTLCOLOR, dc, MAKELPARAM(window, CTLCOLOR_EDIT)));
    // Made only when the parent gives no brush, and only this one is deleted below; the parent's
    // brush stays the parent's.
    HBRUSH own = brush == 0 ? CreateSolidBrush(GetSysColor(COLOR_WINDOW)) : 0;
    // Looked up again because the parent has just run. If the control is gone the drawing is
    // skipped, but the paint is still ended and the brush deleted.
    if ((control = FindEdit(window)) != nullptr) {
        HGDIOBJ previous = control->font != 0 ? SelectObject(dc, control->font) : 0;
        RECT client;
        GetClientRect(window, &client);
        PaintEdit(dc, control->edit,
                  {.client = client,
                   .format = FormatRect(window, control->lineHeight),
                   .background = brush != 0 ? brush : own,
                   .enabled = IsWindowEnabled(window) != 0,
                   .focused = GetFocus() == window});
        if (previous != 0) SelectObject(dc, previous);
    }
    EndPaint(window, &paint);
    if (own != 0) DeleteObject(own);
}

// The line height must be known before the caret is made, as it becomes the caret's height; the
// width of 0 stands for one border. A new caret is hidden until ShowCaret, so it is put in its
// place first.
void TakeFocus(HWND window) {
    EditControl* control = FindEdit(window);
    if (control == nullptr) return;
    Measured(window, *control);
    CreateCaret(window, 0, 0, control->lineHeight);
    PlaceCaret(window);
    ShowCaret(window);
    Redraw(window);
    Notify(window, EN_SETFOCUS);
}

void LoseFocus(HWND window) {
    EditControl* control = FindEdit(window);
    if (control == nullptr) return;
    control->edit.selecting = false;
    // There is a single caret, which another window may have taken over by now.
    if (Caret().window == window) DestroyCaret();
    Redraw(window);
    Notify(window, EN_KILLFOCUS);
}

// The top bit of GetKeyState's 16-bit result means the key is down, which makes the value
// negative.
bool Shift() { return GetKeyState(VK_SHIFT) < 0; }

// The mouse's x relative to the start of the line. The low word is read as signed because a
// captured mouse can be left of the client: 0xFFFE is -2, which gives -4 here.
int32_t FormatX(HWND window, const EditControl& control, LPARAM lParam) {
    const auto x = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
    return x - FormatRect(window, control.lineHeight).left;
}

void Click(HWND window, LPARAM lParam) {
    if (!IsWindowEnabled(window)) return;
    // Taking the focus runs TakeFocus and with it the parent's code, so the record is looked up
    // only afterwards.
    if (GetFocus() != window) SetFocus(window);
    EditControl* control = FindEdit(window);
    if (control == nullptr) return;
    Measured(window, *control);
    const EditOutcome outcome = ClickAt(control->edit, control->metrics, FormatX(window, *control, lParam), Shift());
    // Keeps the moves coming when the mouse leaves the control. WM_MOUSEMOVE ends the selection if
    // this window does not hold the capture.
    SetCapture(window);
    Apply(window, outcome);
}

// The size includes the closing zero: a size of 5 and the text "abcdef" copy "abcd" and return 4.
// A size of 0 must leave early, as size - 1 would wrap.
LRESULT CopyOut(const Edit& edit, WPARAM size, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || size == 0) return 0;
    const size_t count = std::min<size_t>(edit.text.size(), size - 1u);
    std::copy_n(edit.text.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

std::string_view TextOf(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Turns messages into calls of the state machine and hands each outcome to Apply. Messages that
// arrive before WM_NCCREATE has made the record, or after WM_NCDESTROY has erased it, go to
// DefWindowProc.
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto control = std::make_unique<EditControl>();
        const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
        control->edit.password = (style & ES_PASSWORD) != 0;
        // Must come before SetText below, so that even the initial text goes straight into the
        // secret buffer.
        if (control->edit.password) control->edit.text.MakeSecret();
        control->edit.autoScroll = (style & ES_AUTOHSCROLL) != 0;
        control->edit.readOnly = (style & ES_READONLY) != 0;
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // A name that is an integer resource is a number and not a pointer, so it must not be read
        // as a string.
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
            SetText(control->edit, create->lpszName);
        }
        Edits()[window] = std::move(control);
        return TRUE;  // the text is the control's own, not the window's
    }
    EditControl* control = FindEdit(window);
    if (control == nullptr) return DefWindowProc(window, message, wParam, lParam);
    Edit& edit = control->edit;
    switch (message) {
        // From the erase on, control and edit dangle; only the window handle is used after it.
        case WM_NCDESTROY: Edits().erase(window); return DefWindowProc(window, message, wParam, lParam);
        // Tells the dialog manager to leave characters and arrow keys to the control, and that it
        // understands EM_SETSEL.
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_PAINT: Paint(window); return 0;
        case WM_SIZE:
        case WM_ENABLE:
            // A new width can put the caret out of view, so the line is scrolled before it is
            // drawn.
            ScrollToCaret(edit, Measured(window, *control).metrics);
            Redraw(window);
            return 0;
        case WM_SETFONT:
            control->font = wParam;
            // Makes the Measured call below take the advances and line height anew in this font.
            control->measured = false;
            ScrollToCaret(edit, Measured(window, *control).metrics);
            // The caret's height is fixed when it is created, so a focused control needs a new one
            // for the new line height.
            if (GetFocus() == window) {
                CreateCaret(window, 0, 0, control->lineHeight);
                ShowCaret(window);
            }
            if (LOWORD(static_cast<uint32_t>(lParam)) != 0) Redraw(window);
            else PlaceCaret(window);
            return 0;
        case WM_GETFONT: return control->font;
        case WM_SETTEXT: Apply(window, SetText(edit, TextOf(lParam))); return TRUE;
        case WM_GETTEXT: return CopyOut(edit, wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(edit.text.size());
        case WM_SETFOCUS: TakeFocus(window); return 0;
        case WM_KILLFOCUS: LoseFocus(window); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: Click(window, lParam); return 0;
        case WM_MOUSEMOVE:
            if (edit.selecting && GetCapture() != window) edit.selecting = false;  // the capture was taken away
            if (edit.selecting)
                Apply(window, DragTo(edit, Measured(window, *control).metrics, FormatX(window, *control, lParam)));
            return 0;
        case WM_LBUTTONUP:
            // Only a drag begun by Click is ended here, and the capture is released only if this
            // window still holds it.
            if (edit.selecting) {
                edit.selecting = false;
                if (GetCapture() == window) ReleaseCapture();
            }
            return 0;
        case WM_KEYDOWN: {
            const EditMetrics& metrics = Measured(window, *control).metrics;
            switch (wParam) {
                case VK_LEFT: Apply(window, PressKey(edit, metrics, EditKey::Left, Shift())); break;
                case VK_RIGHT: Apply(window, PressKey(edit, metrics, EditKey::Right, Shift())); break;
                case VK_HOME: Apply(window, PressKey(edit, metrics, EditKey::Home, Shift())); break;
                case VK_END: Apply(window, PressKey(edit, metrics, EditKey::End, Shift())); break;
                // Shift is not passed on, since PressKey ignores extend for Delete.
                case VK_DELETE: Apply(window, PressKey(edit, metrics, EditKey::Delete, false)); break;
                default: break;
            }
            return 0;
        }
        case WM_CHAR: {
            const EditMetrics& metrics = Measured(window, *control).metrics;
            const char c = static_cast<char>(wParam & 0xFF);
            // Backspace comes as a character, unlike Delete, which comes as a key. Other control
            // characters such as Tab (0x09) and Enter (0x0D) are dropped without a beep; the
            // unsigned comparison lets 0x80 to 0xFF through.
            if (c == '\b') Apply(window, Backspace(edit, metrics));
            else if (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F)
                Apply(window, InsertText(edit, metrics, {&c, 1}, true));
            return 0;
        }
        // The start is in the low word and the end in the high one: a selection from 2 to 5 gives
        // 0x00050002.
        case EM_GETSEL: return MAKELONG(edit.SelectionStart(), edit.SelectionEnd());
        // Takes the same packing in lParam; a wParam of 0 asks for the caret to be scrolled into
        // view.
        case EM_SETSEL: {
            const auto packed = static_cast<uint32_t>(lParam);
            Apply(window,
                  SetSelection(edit, Measured(window, *control).metrics, LOWORD(packed), HIWORD(packed), wParam == 0));
            return 0;
        }
        case EM_LIMITTEXT: SetLimit(edit, wParam); return 0;
        case EM_GETMODIFY: return edit.modified ? TRUE : FALSE;
        case EM_SETMODIFY: edit.modified = wParam != 0; return 0;
        case EM_REPLACESEL:
            Apply(window, InsertText(edit, Measured(window, *control).metrics, TextOf(lParam), false));
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() {
    WNDCLASS wc{};
    // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK, which
    // EditProc treats as one more click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditProc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "EDIT";
    RegisterClass(&wc);
}

// Forgets every edit's record (a password edit's buffer is wiped as it goes): the layer-wide
// reset frees windows without messages.
void ResetEditControls() { Edits().clear(); }
// Ties the clearing to the User layer's reset. Windows freed there get no WM_NCDESTROY, so their
// records would otherwise stay in Edits().
const core::ResetStep kEditControlsStep(core::ResetLayer::User, ResetEditControls);

}  // namespace zarvo::user
