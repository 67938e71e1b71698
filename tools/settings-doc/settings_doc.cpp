// The settings documents: one table row or one manual-page paragraph per stored key, in the
// order the saver reads them.
#include "settings_doc.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr UINT kSectionString = 1007;
constexpr std::string_view kDescriptionPrefix = "SCRNSAVE : ";

// What a key means to the user: the setup dialog's name for it and the values it takes.
struct KeyDocument {
    std::string key;
    std::string meaning;
    std::string values;
    UINT defaultValue;
};

// The keys every saver stores beside its five rows, as the setup dialog shows them.
struct CommonKey {
    const char* key;
    const char* meaning;
    const char* values;
};

constexpr CommonKey kCommonKeys[] = {
    {"Effect", "Effects (the colour effect)", "0 Bugify, 1 Striped, 2 Smooth, 3 Course, 4 Random"},
    {"Shifted", "Shifted", "0 or 1"},
    {"PWProtected", "Password Protected (the password is asked before the saver stops)", "0 or 1"},
};

const char* SectionName(const zarvo::ProgramResources& program) {
    for (const auto& table : program.stringTables) {
        for (const auto& entry : table) {
            if (entry.id == kSectionString) return entry.text;
        }
    }
    return nullptr;
}

std::string Label(const zarvo::ProgramResources& program) {
    std::string_view description = program.moduleDescription != nullptr ? program.moduleDescription : "";
    if (description.starts_with(kDescriptionPrefix)) description.remove_prefix(kDescriptionPrefix.size());
    return std::string(description);
}

// Describes key, or returns false when it is neither one of the table's rows nor a common key.
bool Describe(const SaverSettingsTable& table, const StoredKey& stored, KeyDocument& document) {
    document = {stored.key, {}, {}, stored.defaultValue};
    for (const SliderRow& row : table.rows) {
        if (row.key != nullptr && std::strcmp(row.key, stored.key) == 0) {
            document.meaning = row.label;
            document.values = std::to_string(row.minimum) + " to " + std::to_string(row.maximum);
            return true;
        }
    }
    for (const CommonKey& common : kCommonKeys) {
        if (std::strcmp(common.key, stored.key) == 0) {
            document.meaning = common.meaning;
            document.values = common.values;
            return true;
        }
    }
    return false;
}

void PrintMarkdown(const std::string& program, const std::string& label, const char* section,
                   const std::string& body) {
    std::printf("**`%s`** (%s), section `[%s]`:\n\n", program.c_str(), label.c_str(), section);
    std::printf("| key | in the setup dialog | values | default |\n| --- | --- | --- | --- |\n%s",
                body.c_str());
}

// Roff text: a backslash is written as \e, and a line never starts with a control character.
std::string Roff(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else {
            escaped += c;
        }
    }
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

}  // namespace

int PrintSettingsDocument(int argc, char** argv, const SaverSettingsTable& table,
                          const zarvo::ProgramResources& program) {
    const std::string format = argc == 2 ? argv[1] : "";
    if (format != "markdown" && format != "man") {
        std::fprintf(stderr, "usage: %s markdown|man\n", argc > 0 ? argv[0] : "zarvo-settings-doc");
        return 2;
    }
    const char* section = SectionName(program);
    if (section == nullptr || program.programName == nullptr) {
        std::fprintf(stderr, "%s: the program has no name or no section (string %u)\n", argv[0],
                     kSectionString);
        return 1;
    }
    const std::string installed = std::string("zarvo-") + program.programName;

    std::string body;
    for (const StoredKey& stored : table.loadOrder) {
        KeyDocument document;
        if (!Describe(table, stored, document)) {
            std::fprintf(stderr, "%s: no description for the key \"%s\"\n", argv[0], stored.key);
            return 1;
        }
        const std::string defaultText = std::to_string(document.defaultValue);
        if (format == "markdown") {
            body += "| `" + document.key + "` | " + document.meaning + " | " + document.values + " | " +
                    defaultText + " |\n";
        } else {
            body += ".TP\n.B " + Roff(document.key) + "\n" + Roff(document.meaning) + ": " +
                    Roff(document.values) + "; default " + defaultText + ".\n";
        }
    }
    if (format == "markdown") {
        PrintMarkdown(installed, Label(program), section, body);
    } else {
        std::printf(".SS The section [%s]\n%s", Roff(section).c_str(), body.c_str());
    }
    return 0;
}
