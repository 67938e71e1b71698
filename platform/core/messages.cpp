// The program's name and the lines on standard error that open with it.
#include "zarvo/messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace zarvo {

namespace {

std::string& Name() {
    static std::string name = "zarvo";
    return name;
}

}  // namespace

void SetProgramName(const char* argv0) {
    if (argv0 == nullptr) return;
    std::string path = argv0;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!name.empty()) Name() = name;
}

const char* ProgramName() { return Name().c_str(); }

void Note(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string line = Name() + ": ";
    if (length > 0) {
        const size_t start = line.size();
        line.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data() + start, static_cast<size_t>(length) + 1, format, again);
        line.pop_back();
    }
    va_end(again);
    line += '\n';
    // One write, so that lines of programs that share the stream do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace zarvo
