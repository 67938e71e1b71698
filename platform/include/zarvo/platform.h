// What the layer offers beyond the Windows 3.1 API: the program entry that every deliverable
// shares, its resources as C++ data, and the counts that leak tests read.
//
// A deliverable's main.cpp is one line:
//     int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kProgram); }
// RunProgram picks the host from the environment (ZARVO_HOST), takes the hosting options out of
// the arguments, joins the rest with single blanks into the command line, creates the instance
// with the program's resources, sets hPrevInstance from the per-user lock of the program and
// calls its WinMain. The program's own options (ProgramOptions) come out of the arguments first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "win/types.h"

namespace zarvo {

using WinMainProc = int16_t (*)(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int16_t cmdShow);

struct StringResource {
    UINT id;
    const char* text;
};

// An exported procedure, found by GetProcAddress(instance, name).
struct ExportedProc {
    const char* name;
    FARPROC proc;
};

// One control of a dialog template, in dialog units (a quarter of the font's average character
// width across, an eighth of its height down) from the dialog's client origin. Every control
// is made a visible child of the dialog (WS_CHILD | WS_VISIBLE join its style).
struct DialogItemTemplate {
    const char* className;  // "BUTTON", "EDIT", "STATIC", "SCROLLBAR", or a class of the program
    WORD id;                // 0xFFFF (-1) for a control that is never looked up
    DWORD style;
    int16_t x, y, cx, cy;
    const char* text;  // the window text; nullptr for none
};

// A dialog template: the dialog's style, its client area in dialog units (relative to the
// owner's client origin, or the screen's with DS_ABSALIGN), caption, font and controls in tab
// order. DialogBox finds it by number (id) or, when id is 0, by name.
struct DialogTemplate {
    UINT id = 0;
    const char* name = nullptr;
    DWORD style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    const char* caption = nullptr;
    const char* fontName = nullptr;  // with DS_SETFONT: the face, at pointSize points
    int16_t pointSize = 0;
    std::span<const DialogItemTemplate> items = {};
    const char* className = nullptr;  // nullptr: the dialog class
};

// Options of the program's own, each "-NAME VALUE" or "--NAME VALUE", which RunProgram takes out
// of the arguments before the command line is formed, in every mode. context is handed to each
// function as it stands.
struct ProgramOptions {
    const void* context;
    // True when name (as typed, without its dashes) is one of the options.
    bool (*known)(const void* context, const char* name);
    // Takes the option's value for this run; false, with a short reason in error, for a value it
    // does not accept.
    bool (*take)(const void* context, const char* name, const char* value, std::string& error);
    // Writes the options' part of the usage.
    void (*usage)(const void* context, std::FILE* out);
};

struct ProgramResources {
    const char* programName;                                        // "trails": names the per-user instance lock
    const char* moduleDescription;                                  // "SCRNSAVE : Zarvo Cyclics"
    std::span<const std::span<const StringResource>> stringTables;  // the shell's and the saver's
    std::span<const ExportedProc> exports;
    std::span<const DialogTemplate* const> dialogs;
    WinMainProc winMain;
    const ProgramOptions* options = nullptr;  // the program's own options, if any
};

// The whole life of a program: returns its exit code.
int RunProgram(int argc, char** argv, const ProgramResources& program);

// An instance of program's resources, for tests that call WinMain or the window procedures
// themselves. Instances live until ResetPlatform.
HINSTANCE CreateInstance(const ProgramResources& program);

// Returns the layer to the state of a fresh process: no windows, classes, timers, hooks, queued
// messages, GDI objects, memory blocks, instances or registered messages, and "zarvo" as the
// name that opens the program's messages. Tests call it between cases; the host stays installed.
void ResetPlatform();

// Live objects of each kind, for leak tests.
struct LiveObjects {
    uint32_t windows;
    uint32_t deviceContexts;  // taken with GetDC and not released
    uint32_t pens;
    uint32_t brushes;
    uint32_t palettes;
    uint32_t fonts;  // made with CreateFont or CreateFontIndirect and not deleted
    uint32_t globalBlocks;
    uint32_t localBlocks;
    uint32_t procInstances;
    uint32_t timers;
};
LiveObjects CountLiveObjects();

}  // namespace zarvo
