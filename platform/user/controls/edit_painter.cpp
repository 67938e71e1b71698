// The classic look of a single-line edit: the client area in the parent's brush, the line from
// its first shown character in the DC's text colour (grey text when disabled), cut off at the
// formatting rectangle, and the selection in white on the highlight colour while the control has
// the focus. A read-only edit looks like any other; a WS_BORDER frame is the window's own.
#include <string>

#include "user/controls/edit.h"
#include "win/gdi.h"

namespace zarvo::user {

void PaintEdit(HDC dc, const Edit& edit, const EditLook& look) {
    FillRect(dc, &look.client, look.background);
    if (edit.first >= edit.text.size()) return;

    std::string shown(edit.text.size() - edit.first, '*');
    if (!edit.password) shown.assign(edit.text, edit.first);
    if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);

    // The line in up to three runs: before the selection, the selection, after it.
    const size_t selStart = edit.SelectionStart() > edit.first ? edit.SelectionStart() - edit.first : 0;
    const size_t selEnd = edit.SelectionEnd() > edit.first ? edit.SelectionEnd() - edit.first : 0;
    const bool highlight = look.focused && look.enabled && selEnd > selStart;
    auto run = [&](size_t from, size_t to, bool selected) {
        if (to <= from) return;
        const auto x = static_cast<int16_t>(look.format.left +
                                            LOWORD(GetTextExtent(dc, shown.data(), static_cast<int16_t>(from))));
        if (selected) {
            const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF back = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetBkMode(dc, OPAQUE);
            ExtTextOut(dc, x, look.format.top, ETO_CLIPPED, &look.format, shown.data() + from,
                       static_cast<UINT>(to - from), nullptr);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, text);
            SetBkColor(dc, back);
            return;
        }
        ExtTextOut(dc, x, look.format.top, ETO_CLIPPED, &look.format, shown.data() + from, static_cast<UINT>(to - from),
                   nullptr);
    };
    if (!highlight) {
        run(0, shown.size(), false);
        return;
    }
    run(0, selStart, false);
    run(selStart, selEnd, true);
    run(selEnd, shown.size(), false);
}

}  // namespace zarvo::user
