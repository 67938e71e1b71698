// The basic types, handles and packing macros of the Windows 3.1 API as the programs use them.
//
// Widths follow Win16 where the programs' arithmetic depends on them: WORD, UINT, WPARAM and
// BOOL are 16-bit; LONG, DWORD and LRESULT 32-bit. LPARAM is wide enough for a pointer, so that
// lParam may carry a far pointer (a MSG* for hooks, a LPSTR for EM_* and WM_SETTEXT) while
// MAKELONG/LOWORD/HIWORD pack two 16-bit values into its low 32 bits exactly as Win16 does.
//
// Handles are 16-bit values handed out by the layer's typed handle tables: a handle of one kind
// passed where another kind is expected, or a handle whose object is gone, makes the call fail
// with 0; it never reaches freed memory.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using BOOL = int16_t;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = int32_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef NULL
#define NULL 0
#endif

// Every handle kind is the same 16-bit value type; the handle tables know each value's kind.
using HANDLE = uint16_t;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HPALETTE = HANDLE;
using HBITMAP = HANDLE;
using HFONT = HANDLE;
using HRGN = HANDLE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HMENU = HANDLE;
using HHOOK = HANDLE;

// Callback types. Procedures that the layer calls back are passed around as FARPROC, as in Win16,
// and cast back to their own type by whoever calls them.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int16_t code, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
using FARPROC = intptr_t (*)();

// Both go through void (*)(), the one function-pointer type that converts to any other without
// a warning.
template <typename Proc>
inline FARPROC ToFarProc(Proc proc) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(proc));
}
template <typename Proc>
inline Proc FromFarProc(FARPROC proc) {
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

constexpr WORD LOWORD(uint32_t l) { return static_cast<WORD>(l & 0xFFFF); }
constexpr WORD HIWORD(uint32_t l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uint16_t w) { return static_cast<BYTE>(w & 0xFF); }
constexpr BYTE HIBYTE(uint16_t w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<uint32_t>(MAKELONG(low, high)));
}
// Resource identifiers given as numbers travel in the pointer of a LPCSTR, as in Win16.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

struct POINT {
    int16_t x;
    int16_t y;
};

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPMSG = MSG*;
