// Update regions, erasing, and the painting calls: InvalidateRect, ValidateRect, GetUpdateRect,
// BeginPaint, EndPaint and UpdateWindow.
#include "user/paint/paint.h"

#include "gdi/gdi.h"
#include "user/window/frame.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

// A region of more boxes than this is replaced by its bounds: painting a little more is
// cheaper than keeping every sliver.
constexpr size_t kMostBoxes = 32;

// The client area moved to the origin: update and painting regions are kept in these coordinates,
// not in the screen's.
core::Box ClientBox(const Window& window) {
    const RECT client = ScreenClientRect(window);
    return {0, 0, client.right - client.left, client.bottom - client.top};
}

core::Box ToBox(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

RECT ToRect(const core::Box& box) {
    return {static_cast<int16_t>(box.left), static_cast<int16_t>(box.top), static_cast<int16_t>(box.right),
            static_cast<int16_t>(box.bottom)};
}

// What needs painting now: the update region and the region of the WM_PAINT being handled.
core::Region Pending(const Window& window) {
    // This works on a copy, so asking what is pending changes neither region.
    core::Region region = window.painting;
    for (const core::Box& box : window.update) core::Add(region, box);
    return region;
}

// Both regions and both erase flags go together; an erase request left behind would outlive the
// area it was made for.
void Validate(Window& window) {
    window.update.clear();
    window.painting.clear();
    window.erasePending = false;
    window.eraseUnanswered = false;
}

// Only the window's own state is tested. InvalidateTree covers hidden ancestors by not descending
// into them.
bool Visible(const Window& window) { return (window.style & WS_VISIBLE) != 0 && !window.destroying; }

// Invalidates what window and its visible descendants show of box, given in the coordinates of
// window's parent's client area.
void InvalidateTree(Window& window, const core::Box& box) {
    const core::Box inside = core::Intersection(box, ToBox(window.rect));
    if (inside.Empty()) return;
    const RECT client = ClientWithin(window, window.rect);
    // From the parent's client coordinates to the window's own. With the window at 20, 20 and its
    // client area at 21, 21, a box {20, 20, 50, 50} becomes {-1, -1, 29, 29}; Invalidate then cuts
    // off the part that lies in the frame.
    const core::Box local = core::Offset(inside, -client.left, -client.top);
    Invalidate(window, local, true);
    for (HWND handle : window.children) {
        if (Window* child = Find(handle, false); child != nullptr && Visible(*child)) InvalidateTree(*child, local);
    }
}

}  // namespace

void Invalidate(Window& window, const core::Box& box, bool erase) {
    const core::Box inside = core::Intersection(box, ClientBox(window));
    if (inside.Empty()) return;
    core::Add(window.update, inside);
    if (window.update.size() > kMostBoxes) window.update = {core::Bounds(window.update)};
    // The flag is only ever raised here: a later call without erase does not cancel an earlier
    // request, and the erase covers the whole pending region, not just this box.
    if (erase) window.erasePending = true;
}

void InvalidateClient(Window& window, bool erase) { Invalidate(window, ClientBox(window), erase); }

// Repaints what a child covered at oldRect, which is in the parent's client coordinates: the
// parent itself, then the siblings that follow the child in the parent's list. Siblings before it
// are left alone.
void InvalidateUncovered(const Window& child, const RECT& oldRect) {
    Window* parent = Find(child.parent, false);
    if (parent == nullptr) return;
    const core::Box box = core::Intersection(ToBox(oldRect), ClientBox(*parent));
    if (box.Empty()) return;
    Invalidate(*parent, box, true);
    bool below = false;
    for (HWND handle : parent->children) {
        if (handle == child.handle) {
            below = true;
            continue;
        }
        if (!below) continue;
        if (Window* sibling = Find(handle, false); sibling != nullptr && Visible(*sibling))
            InvalidateTree(*sibling, box);
    }
}

void ErasePending(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || !window->erasePending) return;
    // Cleared before the message goes out, so a handler that gets here again does not erase twice,
    // and a new erase request made by the handler is kept.
    window->erasePending = false;
    HDC dc = GetDC(handle);
    if (dc == 0) return;
    // Clipping to the pending region keeps the erase from wiping pixels that are still valid.
    gdi::SetPaintClip(dc, Pending(*window));
    const LRESULT erased = SendMessage(handle, WM_ERASEBKGND, dc, 0);
    ReleaseDC(handle, dc);
    // The handler may have destroyed the window, so it is looked up again. A result of 0 means
    // nobody erased, which BeginPaint reports as fErase.
    if (Window* w = Find(handle, false)) w->eraseUnanswered = erased == 0;
}

bool TakeUpdate(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr) return false;
    // From here on, new invalidations gather in update while the area being painted stays in
    // painting; Pending joins the two.
    window->painting = std::move(window->update);
    window->update.clear();
    return true;
}

// Unlike ErasePending, this neither clips to the update region nor touches the erase flags.
void SendEraseBackground(HWND handle) {
    HDC dc = GetDC(handle);
    SendMessage(handle, WM_ERASEBKGND, dc, 0);
    if (dc != 0) ReleaseDC(handle, dc);
}

}  // namespace zarvo::user

using namespace zarvo::user;

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    if (rect == nullptr) {
        InvalidateClient(*window, erase != FALSE);
    } else {
        Invalidate(*window, ToBox(*rect), erase != FALSE);
    }
}

void ValidateRect(HWND handle, const RECT* rect) {
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    if (rect != nullptr) {
        // Both regions must lose the rectangle, or Pending would still report it from the other
        // one.
        zarvo::core::Subtract(window->update, ToBox(*rect));
        zarvo::core::Subtract(window->painting, ToBox(*rect));
    }
    // Once nothing is left to paint, the erase flags are dropped too; a partial validation keeps
    // them.
    if (rect == nullptr || (window->update.empty() && window->painting.empty())) Validate(*window);
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
    // Erasing sends a message that can destroy the window, so the lookup comes after it. A window
    // that is gone gives an empty rectangle and FALSE.
    if (erase) ErasePending(handle);
    Window* window = Find(handle, false);
    const zarvo::core::Box bounds = window != nullptr ? zarvo::core::Bounds(Pending(*window)) : zarvo::core::Box{};
    if (rect != nullptr) *rect = bounds.Empty() ? RECT{} : ToRect(bounds);
    return bounds.Empty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    if (paint == nullptr) return 0;
    *paint = {};
    ErasePending(handle);
    Window* window = Find(handle, false);
    if (window == nullptr) return 0;
    // A child's frame lies in its parent's pixels, which the parent's painting covers: it is
    // drawn again with each paint of the child.
    if (window->parent != 0 && HasFrame(*window)) {
        SendMessage(handle, WM_NCPAINT, 1, 0);
        window = Find(handle, false);
        if (window == nullptr) return 0;
    }
    HDC dc = GetDC(handle);
    if (dc == 0) return 0;
    // The caret is an inversion of what lies under it: it comes off while the window paints.
    HideCaret(handle);
    // Read only after the erase and frame messages, so that areas their handlers invalidated are
    // painted in this pass as well.
    const zarvo::core::Region region = Pending(*window);
    zarvo::gdi::SetPaintClip(dc, region);
    paint->hdc = dc;
    // This must be read before Validate below, which resets the flag.
    paint->fErase = window->eraseUnanswered ? TRUE : FALSE;
    const zarvo::core::Box bounds = zarvo::core::Bounds(region);
    if (!bounds.Empty()) paint->rcPaint = ToRect(bounds);
    // Validating at the start rather than in EndPaint means that whatever is invalidated during
    // painting stays pending for another WM_PAINT.
    Validate(*window);
    return dc;
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    // A zero hdc means that BeginPaint failed before it hid the caret, so showing it here would
    // upset the balance of the two calls.
    if (paint == nullptr || paint->hdc == 0) return;
    ReleaseDC(handle, paint->hdc);
    ShowCaret(handle);
}

void UpdateWindow(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || window->update.empty() || !IsWindowVisible(handle)) return;
    // Erasing now clears the request, so the BeginPaint that follows does not erase again unless a
    // new one has come in. The region itself stays in update until then.
    ErasePending(handle);
    if (Find(handle, false) == nullptr) return;
    SendMessage(handle, WM_PAINT, 0, 0);
}
