// Window classes: registered per instance, names compared without regard to case.
#include <cstring>
#include <strings.h>

#include "user/window/window.h"
#include "win/user.h"

namespace zarvo::user {

namespace {

// Keeps the window classes in the list of the window state and finds them by name and instance.
// RegisterClass appends to it, UnregisterClass removes from it, and FindClass searches it after
// letting the installed callback add the layer's own classes once. That callback must therefore be
// set before the first FindClass.
void (*systemClassRegistration)() = nullptr;

// Integer resources are turned away first, as strcasecmp would read them as addresses.
WindowClass* FindExact(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    for (auto& cls : Windows().classes) {
        if (cls->instance == instance && strcasecmp(cls->name.c_str(), name) == 0) return cls.get();
    }
    return nullptr;
}

// The layer's own classes, registered at the first look-up of a fresh process.
void RegisterSystemClasses() {
    WindowState& ws = Windows();
    if (ws.systemClassesRegistered) return;
    // Set before the call, so a FindClass made from inside the callback does not start it again.
    ws.systemClassesRegistered = true;
    if (systemClassRegistration != nullptr) systemClassRegistration();
}

}  // namespace

void SetSystemClassRegistration(void (*registerClasses)()) { systemClassRegistration = registerClasses; }

// An instance's own class hides a layer class (instance 0) of the same name.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
    RegisterSystemClasses();
    WindowClass* cls = FindExact(name, instance);
    return cls != nullptr ? cls : FindExact(name, 0);
}

}  // namespace zarvo::user

using namespace zarvo::user;

ATOM RegisterClass(const WNDCLASS* wndClass) {
    WindowState& ws = Windows();
    if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr) return 0;
    LPCSTR name = wndClass->lpszClassName;
    if (name == nullptr || IS_INTRESOURCE(name) || name[0] == '\0') return 0;
    if (wndClass->cbClsExtra < 0 || wndClass->cbWndExtra < 0) return 0;
    if (FindExact(name, wndClass->hInstance) != nullptr) return 0;
    // The counter has wrapped to 0, which is also the failure result; unregistering gives no atom
    // back.
    if (ws.nextAtom == 0) return 0;  // every atom of the range is taken
    auto cls = std::make_unique<WindowClass>();
    cls->name = name;
    cls->instance = wndClass->hInstance;
    cls->atom = ws.nextAtom++;
    cls->wc = *wndClass;
    // The caller's strings may not outlive the call; the name lives on in cls->name.
    cls->wc.lpszClassName = nullptr;
    cls->wc.lpszMenuName = nullptr;
    ATOM atom = cls->atom;
    ws.classes.push_back(std::move(cls));
    return atom;
}

// Looks under the given instance only, without FindClass's fallback to instance 0.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    WindowState& ws = Windows();
    WindowClass* cls = FindExact(className, instance);
    if (cls == nullptr) return FALSE;
    for (auto& window : ws.windows) {
        if (window->cls == cls) return FALSE;  // a class stays while it has windows
    }
    std::erase_if(ws.classes, [cls](const auto& c) { return c.get() == cls; });
    return TRUE;
}
