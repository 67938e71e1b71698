// WinHelp: opens the help viewer on a topic of a help file, or closes it.
//
// The file is read again at each request, so an edited file shows at once. A context number
// that the file has no topic for opens its first topic, as an index would.
#include <string>
#include <vector>

#include "user/help/help_file.h"
#include "user/help/viewer.h"
#include "win/kernel.h"

#ifndef ZARVO_DATA_DIR
#define ZARVO_DATA_DIR ""
#endif
#ifndef ZARVO_DATA_FROM_PROGRAM
#define ZARVO_DATA_FROM_PROGRAM ""
#endif

namespace zarvo::user::help {

namespace {

// Beside the program; in the data folder of the install the program is part of (bin/../share/
// zarvo, wherever the install was put); in the data folder the build was configured for.
std::vector<std::string> HelpFolders() {
    const std::string program = ProgramFolder();
    const std::string_view fromProgram = ZARVO_DATA_FROM_PROGRAM;
    std::vector<std::string> folders = {program};
    if (!program.empty() && !fromProgram.empty()) folders.push_back(program + "/" + std::string(fromProgram));
    folders.emplace_back(ZARVO_DATA_DIR);
    return folders;
}

// The help file of that name, parsed; nullopt when no candidate can be read or parsed. A file
// that exists but is malformed stops the search, with a line on the debugging output.
std::optional<HelpFile> LoadHelpFile(std::string_view name) {
    for (const std::string& path : HelpFileCandidates(name, HelpFolders())) {
        std::optional<std::string> text = ReadHelpText(path);
        if (!text) continue;
        ParseResult parsed = ParseHelpFile(*text);
        if (!parsed.file) {
            const std::string note = path + ": " + parsed.error + "\n";
            OutputDebugString(note.c_str());
        }
        return std::move(parsed.file);
    }
    return std::nullopt;
}

}  // namespace

}  // namespace zarvo::user::help

using namespace zarvo::user::help;

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
    if (command == HELP_QUIT) {
        CloseHelp();
        return TRUE;
    }
    if ((command != HELP_CONTEXT && command != HELP_INDEX) || helpFile == nullptr || IS_INTRESOURCE(helpFile))
        return FALSE;
    std::optional<HelpFile> file = LoadHelpFile(helpFile);
    if (!file) return FALSE;
    const HelpTopic* topic = command == HELP_CONTEXT ? FindTopic(*file, data) : nullptr;
    if (topic == nullptr) topic = &file->topics.front();
    return ShowHelpTopic(*topic, window) ? TRUE : FALSE;
}
