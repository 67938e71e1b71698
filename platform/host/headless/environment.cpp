// The headless host set up from the ZARVO_* variables.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/headless_impl.h"
#include "zarvo/messages.h"

namespace zarvo::host {

namespace {

// An empty variable counts as unset, so callers can test the pointer alone.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

void Warn(const char* name, const char* value) { zarvo::Note("ignoring %s=%s", name, value); }

// The first character must be a digit because strtoull itself would skip blanks and accept a sign,
// turning "-1" into a huge number. A number too long for it comes back as the largest unsigned
// long long, which is above the maximums used here and so is refused as well. value is written
// only on success.
bool WholeNumber(const char* text, uint64_t maximum, uint64_t& value) {
    if (text == nullptr || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(text, &end, 10);
    if (*end != '\0' || parsed > maximum) return false;
    value = parsed;
    return true;
}

// "AxB" or "A,B" into two numbers.
bool Pair(const char* text, char separator, uint64_t maximum, uint64_t& a, uint64_t& b) {
    std::string value(text);
    size_t split = value.find(separator);
    if (split == std::string::npos) return false;
    // The split is at the first separator: "640x480" gives 640 and 480, while "1x2x3" fails
    // because "2x3" is not a whole number. a may already be written when b fails, so the results
    // count only when this returns true.
    return WholeNumber(value.substr(0, split).c_str(), maximum, a) &&
           WholeNumber(value.c_str() + split + 1, maximum, b);
}

}  // namespace

HeadlessConfig HeadlessHost::ConfigFromEnvironment() {
    HeadlessConfig config;
    if (const char* size = Variable("ZARVO_SIZE")) {
        uint64_t w, h;
        // Pair lets 0 through, so an empty screen is refused here; the maximum of 32767 keeps both
        // casts in range.
        if (Pair(size, 'x', 32767, w, h) && w > 0 && h > 0) {
            config.width = static_cast<int32_t>(w);
            config.height = static_cast<int32_t>(h);
        } else {
            Warn("ZARVO_SIZE", size);
        }
    }
    if (const char* depth = Variable("ZARVO_DEPTH")) {
        std::string d(depth);
        if (d == "8") config.device = DeviceKind::Palette8;
        else if (d == "24") config.device = DeviceKind::TrueColour24;
        else if (d == "4") config.device = DeviceKind::Vga4;
        else Warn("ZARVO_DEPTH", depth);
    }
    if (const char* start = Variable("ZARVO_START_TICK")) {
        uint64_t tick;
        if (WholeNumber(start, 0xFFFFFFFFu, tick)) config.startTick = static_cast<uint32_t>(tick);
        else Warn("ZARVO_START_TICK", start);
    }
    if (const char* cursor = Variable("ZARVO_CURSOR")) {
        uint64_t x, y;
        // Only the form is checked here. A position off the screen is pulled onto it by the
        // HeadlessHost constructor, which knows the final size.
        if (Pair(cursor, ',', 32767, x, y)) config.cursor = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
        else Warn("ZARVO_CURSOR", cursor);
    }
    return config;
}

// The host is made first because its constructor resets the fault plan; failures set before that
// would be lost. ZARVO_SCRIPT and ZARVO_SCRIPT_FILE may both be given, and their events then join
// in one script.
std::unique_ptr<HeadlessHost> HeadlessHost::FromEnvironment(std::string* error) {
    auto fail = [error](std::string message) -> std::unique_ptr<HeadlessHost> {
        if (error != nullptr) *error = std::move(message);
        return nullptr;
    };
    auto host = std::make_unique<HeadlessHost>(ConfigFromEnvironment());
    std::string message;
    if (const char* script = Variable("ZARVO_SCRIPT")) {
        if (!host->ScriptText(script, &message)) return fail("ZARVO_SCRIPT: " + message);
    }
    if (const char* path = Variable("ZARVO_SCRIPT_FILE")) {
        std::ifstream file(path, std::ios::binary);
        if (!file) return fail(std::string("ZARVO_SCRIPT_FILE: cannot read ") + path);
        // Far beyond any script; an endless file (/dev/zero) is refused rather than read whole.
        constexpr std::streamsize kMaxScriptSize = 16 << 20;
        // One byte more than the limit is asked for, to tell a file of exactly 16 MiB from a
        // larger one: a count of 16777216 passes, 16777217 is refused. A shorter file ends the
        // read early, and the text is then cut to the count.
        std::string text(static_cast<size_t>(kMaxScriptSize) + 1, '\0');
        file.read(text.data(), kMaxScriptSize + 1);
        if (file.gcount() > kMaxScriptSize) return fail(std::string("ZARVO_SCRIPT_FILE: larger than 16 MiB: ") + path);
        text.resize(static_cast<size_t>(file.gcount()));
        if (!host->ScriptText(text, &message)) return fail("ZARVO_SCRIPT_FILE: " + message);
    }
    if (const char* failures = Variable("ZARVO_FAIL")) {
        std::vector<std::pair<kernel::FaultPoint, uint32_t>> parsed;
        if (!ParseFailures(failures, parsed, message)) return fail("ZARVO_FAIL: " + message);
        // The failures reach the plan only after the whole list has parsed; an nth of 0 makes
        // every call of that point fail.
        for (auto [point, nth] : parsed) host->FailCall(point, nth);
    }
    if (const char* end = Variable("ZARVO_END_TICK")) {
        uint64_t tick;
        if (!WholeNumber(end, 0xFFFFFFFFu, tick)) return fail(std::string("ZARVO_END_TICK: not a tick count: ") + end);
        host->QuitAt(static_cast<uint32_t>(tick));
    }
    if (const char* frames = Variable("ZARVO_FRAMES")) {
        host->WriteFrames(frames);
        // Unlike a bad script, a frame stream that cannot be opened does not stop the run:
        // WriteFrames has dropped the writer, and the host goes on without it.
        if (!host->impl_->writer) zarvo::Note("cannot write frames to %s", frames);
    }
    return host;
}

}  // namespace zarvo::host
