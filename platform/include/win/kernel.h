// KERNEL: time, private-profile files, global and local memory, procedure instances, strings,
// string resources, debugging output and the C run-time's random generator.
//
// Everything here behaves as the Windows 3.1 documentation describes it; where this layer
// decides a detail (where "control.ini" lives, how a write is made safe), the comment says so.
#pragma once

#include <cstdlib>

#include "win/types.h"

// --- Time -------------------------------------------------------------------------------------

// Milliseconds as an unsigned 32-bit count, from the host's clock (the virtual clock on the
// headless host).
DWORD GetTickCount();

// --- Private-profile files --------------------------------------------------------------------
// A file name without a directory lives in the private-profile directory: $ZARVO_WINDIR, else
// $XDG_CONFIG_HOME/zarvo, else ~/.config/zarvo. Section and key names compare without regard to
// case; the first of duplicate sections or keys counts. A write replaces the file atomically,
// keeps every other line of it, holds an advisory lock around the read-modify-write and creates
// a new file with mode 0600.

// The leading decimal digits of the value, as an unsigned 16-bit number; a value that starts
// with no digit reads 0; a missing file, section or key gives the default.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR fileName);
// Copies the value (surrounding quotes stripped) or the default into buffer, truncated to
// size - 1 characters and terminated; returns the number of characters copied. A null key
// lists the section's key names, a null section the file's section names (each name
// terminated, the list ended by a second zero).
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int16_t size,
                                LPCSTR fileName);
// Sets key to value (a null key removes the section, a null value removes the key). Returns
// FALSE, leaving the file as it was, when the file cannot be read and written, and for text
// that would break the file's lines: a line end anywhere, '=' in a key, ']' in a section name.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// --- Global and local memory ------------------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // NULL on success, the handle itself on failure
DWORD GlobalSize(HGLOBAL block);
DWORD GlobalCompact(DWORD minFree);  // the largest free block that could be had

// A local block's memory is reached with LocalLock; LMEM_FIXED blocks with LocalLock too.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);  // NULL on success, the handle itself on failure

// --- Modules and procedure instances ----------------------------------------------------------

// A procedure instance is what the layer calls back; NULL when it cannot be made. Here the
// instance is the procedure's own address, so calling it calls the procedure; the layer counts
// the instances made of each procedure until they are freed (ProcOfInstance finds live ones).
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC procInstance);
// Looks an exported procedure up by name. Module 0 (no module) and unknown names give NULL.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// --- Strings ----------------------------------------------------------------------------------

// Copies string resource id of instance into buffer (at most size - 1 characters, terminated);
// returns the number of characters copied, 0 when there is no such string.
int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t size);
int16_t lstrlen(LPCSTR text);
// Compares without regard to case, in the Windows ANSI character set: <0, 0 or >0.
int16_t lstrcmpi(LPCSTR a, LPCSTR b);
int16_t lstrcmp(LPCSTR a, LPCSTR b);
LPSTR lstrcpy(LPSTR to, LPCSTR from);
// Upper-cases text in place by the Windows ANSI code page and returns it.
LPSTR AnsiUpper(LPSTR text);
// Formats into buffer (at most 1024 bytes, as the platform); understands %u %d %s %lu %ld %x
// %lx %c and %%, with flags, width and precision. Returns the number of characters written.
// The short forms (%d %u %x %c) take a 16-bit value promoted to int; the long forms take a
// LONG or DWORD, 32 bits wide here, so both are read as int-sized arguments.
int16_t wsprintf(LPSTR buffer, LPCSTR format, ...);

// Writes text to standard error; never fails, also when standard error is closed.
void OutputDebugString(LPCSTR text);

// --- C run-time -------------------------------------------------------------------------------
// rand() and srand() are the C library's names; the layer defines them (platform/kernel/crt.cpp)
// as the platform run-time's generator, never the host C library's: state = state * 214013 +
// 2531011, result (state >> 16) & 0x7FFF; srand sets the 32-bit state to its argument.
// From seed 1 the first five results are 41, 18467, 6334, 26500, 19169.
