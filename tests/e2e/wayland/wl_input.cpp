// Input on a Wayland compositor whose seat has no devices (sway's headless backend), as a user
// would give it: a virtual keyboard with the standard "us" keymap, and a virtual pointer. Both
// join the seat when the helper starts and stay while it runs, so that every program started
// afterwards has a keyboard and a pointer from its start (a client that gets its keyboard only
// as a key goes down never sees the press). It reads commands, one a line, on standard input:
//
//   key NAME...              presses and releases each key (XKB names: Return, Escape, a)
//   move DX DY               moves the pointer by DX, DY
//   click X Y WIDTH HEIGHT   moves the pointer to X, Y of a WIDTH x HEIGHT layout, clicks there
//
// and answers each, once the compositor has taken it, with "ok" (or "error: why") on standard
// output; "ready" first, when both devices are in the seat.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    uint32_t capabilities = 0;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

const wl_seat_listener kSeatListener = {
    .capabilities = [](void* data, wl_seat*,
                       uint32_t capabilities) { static_cast<Globals*>(data)->capabilities = capabilities; },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
            auto* globals = static_cast<Globals*>(data);
            if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
                globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
                wl_seat_add_listener(globals->seat, &kSeatListener, globals);
            } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
                globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
                    wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
            } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
                globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
                    wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
            }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

uint32_t Milliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "zarvo_e2e_wl_input: %s\n", why.c_str());
    return 1;
}

// Waits, at most two seconds, until the seat has the capability: a virtual device joins the
// seat a moment after it is made.
bool WaitForCapability(wl_display* display, const Globals& globals, uint32_t capability) {
    for (int i = 0; i < 200 && (globals.capabilities & capability) == 0; ++i) {
        if (wl_display_roundtrip(display) < 0) return false;
        if ((globals.capabilities & capability) == 0) usleep(10000);
    }
    return (globals.capabilities & capability) != 0;
}

// The keycode (evdev, as the protocol has it) whose first level gives the key symbol.
struct KeyLookup {
    xkb_keysym_t sym;
    xkb_keycode_t found = 0;
};

struct Devices {
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
};

std::string MakeDevices(wl_display* display, Globals& globals, Devices& devices) {
    if (globals.keyboards == nullptr) return "the compositor has no virtual keyboards";
    if (globals.pointers == nullptr) return "the compositor has no virtual pointers";
    devices.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names rules = {.rules = nullptr, .model = "pc105", .layout = "us", .variant = nullptr, .options = nullptr};
    if (devices.context != nullptr)
        devices.keymap = xkb_keymap_new_from_names(devices.context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (devices.keymap == nullptr) return "cannot compile the \"us\" keymap";
    char* text = xkb_keymap_get_as_string(devices.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (!written) return "cannot hand over the keymap";
    devices.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    zwp_virtual_keyboard_v1_keymap(devices.keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    close(fd);
    devices.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    if (!WaitForCapability(display, globals, WL_SEAT_CAPABILITY_KEYBOARD)) return "the seat never had a keyboard";
    if (!WaitForCapability(display, globals, WL_SEAT_CAPABILITY_POINTER)) return "the seat never had a pointer";
    return {};
}

std::string Key(wl_display* display, const Devices& devices, const std::string& name) {
    KeyLookup lookup = {xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS)};
    if (lookup.sym == XKB_KEY_NoSymbol) return "no key named " + name;
    xkb_keymap_key_for_each(
        devices.keymap,
        [](xkb_keymap* map, xkb_keycode_t code, void* data) {
            auto* wanted = static_cast<KeyLookup*>(data);
            const xkb_keysym_t* syms = nullptr;
            if (wanted->found == 0 && xkb_keymap_key_get_syms_by_level(map, code, 0, 0, &syms) > 0 &&
                syms[0] == wanted->sym) {
                wanted->found = code;
            }
        },
        &lookup);
    if (lookup.found == 0) return "the \"us\" keymap has no key " + name;
    // The protocol counts keys as the kernel does, eight below XKB's keycodes.
    zwp_virtual_keyboard_v1_key(devices.keyboard, Milliseconds(), lookup.found - 8, WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_display_roundtrip(display);
    zwp_virtual_keyboard_v1_key(devices.keyboard, Milliseconds(), lookup.found - 8, WL_KEYBOARD_KEY_STATE_RELEASED);
    return {};
}

std::string Click(wl_display* display, const Devices& devices, const uint32_t* at) {
    zwlr_virtual_pointer_v1_motion_absolute(devices.pointer, Milliseconds(), at[0], at[1], at[2], at[3]);
    zwlr_virtual_pointer_v1_frame(devices.pointer);
    wl_display_roundtrip(display);
    for (uint32_t state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
        zwlr_virtual_pointer_v1_button(devices.pointer, Milliseconds(), BTN_LEFT, state);
        zwlr_virtual_pointer_v1_frame(devices.pointer);
        wl_display_roundtrip(display);
    }
    return {};
}

// One command line; empty when it was carried out.
std::string Command(wl_display* display, const Devices& devices, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "key") {
        std::string name;
        bool any = false;
        while (words >> name) {
            any = true;
            if (std::string error = Key(display, devices, name); !error.empty()) return error;
        }
        if (!any) return "key needs the names of keys";
    } else if (command == "move") {
        int32_t dx = 0;
        int32_t dy = 0;
        if (!(words >> dx >> dy)) return "move needs DX DY";
        zwlr_virtual_pointer_v1_motion(devices.pointer, Milliseconds(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
        zwlr_virtual_pointer_v1_frame(devices.pointer);
    } else if (command == "click") {
        uint32_t at[4] = {};
        if (!(words >> at[0] >> at[1] >> at[2] >> at[3])) return "click needs X Y WIDTH HEIGHT";
        if (std::string error = Click(display, devices, at); !error.empty()) return error;
    } else {
        return "unknown command: " + line;
    }
    return wl_display_roundtrip(display) < 0 ? "the compositor closed the connection" : "";
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return Fail("cannot connect to the compositor");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0 || globals.seat == nullptr) {
        return Fail("the compositor has no seat");
    }
    Devices devices;
    if (std::string error = MakeDevices(display, globals, devices); !error.empty()) return Fail(error);
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        const std::string error = Command(display, devices, line);
        std::printf("%s\n", error.empty() ? "ok" : ("error: " + error).c_str());
        std::fflush(stdout);
    }
    return 0;
}
