// The text forms of the headless host's set-up: the input script and the failure list.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "host/headless/headless_impl.h"

namespace zarvo::host {

namespace {

// Splits on runs of whitespace. The views point into the caller's text, so they must not outlive
// it. No word is ever empty, which lets ParseScript read words[0][0] once it knows there is a
// word.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// A decimal or 0x-hexadecimal number, the whole word, within [minimum, maximum].
bool Number(std::string_view word, int64_t minimum, int64_t maximum, int64_t& value) {
    std::string text(word);
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (hex) digits = digits.substr(2);
    // strtoull would itself skip leading spaces and accept a sign, so the first character must
    // already be a digit; "--5" and "-+5" fail here. A hex letter in a decimal word passes this
    // test but leaves end short of the terminator below.
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0]))) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
    // The cap lies far below the int64_t limit, so neither the cast nor the negation below can
    // overflow.
    if (errno != 0 || *end != '\0' || parsed > 0x7FFFFFFFFFFFull) return false;
    value = negative ? -static_cast<int64_t>(parsed) : static_cast<int64_t>(parsed);
    return value >= minimum && value <= maximum;
}

// Takes a name or the number itself, so "right", "1" and "0x1" all give 1; button is left alone on
// failure.
bool Button(std::string_view word, uint8_t& button) {
    if (word == "left") button = 0;
    else if (word == "right") button = 1;
    else if (word == "middle") button = 2;
    else {
        int64_t value;
        if (!Number(word, 0, 2, value)) return false;
        button = static_cast<uint8_t>(value);
    }
    return true;
}

// "VK" or "VK:CH".
bool Key(std::string_view word, Event& event) {
    size_t colon = word.find(':');
    int64_t vk;
    // Without a colon, find gives npos and substr takes the whole word.
    if (!Number(word.substr(0, colon), 0, 255, vk)) return false;
    event.vk = static_cast<uint16_t>(vk);
    if (colon == std::string_view::npos) return true;
    std::string_view ch = word.substr(colon + 1);
    // A single character stands for itself, even a digit: "57:9" gives the character '9', while
    // "9:0x9" gives the character with code 9. Space and ';' split the text before it gets here,
    // so they need their codes, as in "32:32".
    if (ch.size() == 1) {
        event.ch = ch[0];
        return true;
    }
    int64_t code;
    // Code 0 is refused because ch 0 means that the key has no character; an empty text after the
    // colon fails here too.
    if (!Number(ch, 1, 255, code)) return false;
    event.ch = static_cast<char>(code);
    return true;
}

constexpr int64_t kCoordinate = 1 << 20;

bool ParsePoint(std::string_view x, std::string_view y, Event& event) {
    int64_t px, py;
    if (!Number(x, -kCoordinate, kCoordinate, px) || !Number(y, -kCoordinate, kCoordinate, py)) return false;
    event.x = static_cast<int32_t>(px);
    event.y = static_cast<int32_t>(py);
    return true;
}

// Appends to events only once the whole text has passed its checks. Each branch must set
// event.kind, which has no default; the other fields keep their zero defaults unless the branch
// fills them.
bool ParseEvent(std::string_view text, std::vector<ScriptedEvent>& events) {
    std::vector<std::string_view> w = Words(text);
    int64_t tick;
    if (w.size() < 2 || !Number(w[0], 0, 0xFFFFFFFFll, tick)) return false;
    auto at = static_cast<uint32_t>(tick);
    std::string_view kind = w[1];
    size_t n = w.size();
    Event event;
    if (kind == "key" || kind == "keyup") {
        if (n < 3 || n > 4 || (n == 4 && w[3] != "alt")) return false;
        event.kind = kind == "key" ? EventKind::KeyDown : EventKind::KeyUp;
        // A key release carries no character, so "keyup 65" is accepted and "keyup 65:a" is not.
        if (!Key(w[2], event) || (event.kind == EventKind::KeyUp && event.ch != 0)) return false;
        event.alt = n == 4;
    } else if (kind == "move") {
        event.kind = EventKind::MouseMove;
        if (n != 4 || !ParsePoint(w[2], w[3], event)) return false;
    } else if (kind == "click") {
        event.kind = EventKind::ButtonDown;
        if (n != 5 || !Button(w[2], event.button) || !ParsePoint(w[3], w[4], event)) return false;
        // One click makes two events at the same tick: "100 click left 10 20" pushes ButtonDown
        // here, and the shared push at the end adds ButtonUp with the same button and position.
        events.push_back({at, event});
        event.kind = EventKind::ButtonUp;
    } else if (kind == "wheel") {
        int64_t notches;
        if (n != 3 || !Number(w[2], -1000, 1000, notches)) return false;
        event.kind = EventKind::Wheel;
        event.y = static_cast<int32_t>(notches);
    } else if (kind == "focusgained" && n == 3) {
        int64_t window;
        // Starts at 1 because window 0 means that no window is named; the two-word form in the
        // next branch says that by leaving the default.
        if (!Number(w[2], 1, 0xFFFF, window)) return false;
        event.kind = EventKind::FocusGained;
        event.window = static_cast<uint16_t>(window);
    } else if (kind == "focuslost" || kind == "focusgained" || kind == "quit") {
        if (n != 2) return false;
        event.kind = kind == "focuslost"     ? EventKind::FocusLost
                     : kind == "focusgained" ? EventKind::FocusGained
                                             : EventKind::Quit;
    } else {
        return false;
    }
    events.push_back({at, event});
    return true;
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error) {
    // Collected apart from events, so a malformed item leaves the caller's list as it was.
    std::vector<ScriptedEvent> parsed;
    size_t start = 0;
    // The bound includes text.size(), where substr still gives an empty view, so empty text or a
    // trailing separator yields one blank item and then the loop ends.
    while (start <= text.size()) {
        size_t end = text.find_first_of(";\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        std::vector<std::string_view> words = Words(item);
        // A '#' item runs only to the next separator, and ';' is one: in "# note; 5 quit" the quit
        // event still counts.
        bool blank = words.empty() || words[0][0] == '#';
        if (!blank && !ParseEvent(item, parsed)) {
            error = "malformed script event \"" + std::string(item) + "\"";
            return false;
        }
        start = end + 1;
    }
    events.insert(events.end(), parsed.begin(), parsed.end());
    return true;
}

// Entries are appended as they are read, so after a false return failures may already hold those
// before the bad one. Blank entries between commas are skipped.
bool ParseFailures(std::string_view text, std::vector<std::pair<kernel::FaultPoint, uint32_t>>& failures,
                   std::string& error) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string_view> words = Words(text.substr(start, end - start));
        if (!words.empty()) {
            std::string_view item = words[0];
            size_t at = item.find('@');
            int64_t nth = 0;
            // The entry must be one word with a name before the '@'. "NAME@3" gives 3 and "NAME"
            // keeps 0; "NAME@0" is refused, so 0 can only mean that no count was given.
            if (words.size() != 1 || at == 0 ||
                (at != std::string_view::npos && !Number(item.substr(at + 1), 1, 0xFFFFFFFFll, nth))) {
                error = "malformed failure \"" + std::string(text.substr(start, end - start)) + "\"";
                return false;
            }
            const std::string_view name = item.substr(0, at);
            const std::optional<kernel::FaultPoint> point = kernel::FaultNamed(name);
            if (!point) {
                // Made by appending to a string of its own: GCC 12 at -O3 takes a literal added to
                // a string, or assigned over one, for an overlapping copy (-Wrestrict).
                std::string message(1, '"');
                message.append(name).append("\" is not a call that can be made to fail (");
                error = std::move(message.append(kernel::FaultNames()).append(")"));
                return false;
            }
            failures.emplace_back(*point, static_cast<uint32_t>(nth));
        }
        start = end + 1;
    }
    return true;
}

}  // namespace zarvo::host
