// The settings documents: one table row, one manual-page paragraph or one XScreenSaver control per
// stored key, in the order the saver reads them.
#include "settings_doc.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/setting_options.h"
#include "common/setup_dialog.h"

namespace {

// Turns a saver's settings table into documentation on standard output. PrintSettingsDocument
// checks the format argument, looks up the section name in the program's string tables, has
// DescribeSettings expand the table into a list, and gives that list to one of three printers.
// Each printer walks the list in order; the manual and XML printers pass text through Roff or Xml
// to escape it. Nothing is shared between the functions except through parameters, and no document
// text is written until the arguments and the program's names have been checked.
constexpr UINT kSectionString = 1007;
constexpr std::string_view kDescriptionPrefix = "SCRNSAVE : ";

// Returns the text of the first matching entry in table order. The pointer is not a copy: it still
// belongs to the program's resources. Null means that no table has the string, and the caller must
// test for that before printing.
const char* SectionName(const zarvo::ProgramResources& program) {
    for (const auto& table : program.stringTables) {
        for (const auto& entry : table) {
            if (entry.id == kSectionString) return entry.text;
        }
    }
    return nullptr;
}

std::string Label(const zarvo::ProgramResources& program) {
    // A missing description becomes an empty one, because a string_view must not be built from a
    // null pointer.
    std::string_view description = program.moduleDescription != nullptr ? program.moduleDescription : "";
    // "SCRNSAVE : Example" becomes "Example"; a description without the prefix is kept whole.
    if (description.starts_with(kDescriptionPrefix)) description.remove_prefix(kDescriptionPrefix.size());
    return std::string(description);
}

// What the setup dialog calls a setting, with what its label leaves unsaid.
std::string Meaning(const SettingDescription& setting) {
    // A label "Speed" with the note "in steps" gives "Speed (in steps)"; an empty note adds no
    // parentheses.
    return setting.note.empty() ? setting.label : setting.label + " (" + setting.note + ")";
}

void PrintMarkdown(const std::string& program, const std::string& label, const char* section,
                   const std::vector<SettingDescription>& settings) {
    std::printf("**`%s`** (%s), section `[%s]`:\n\n", program.c_str(), label.c_str(), section);
    std::printf(
        "| key | in the setup dialog | values | default |\n| --- | --- | "
        "--- | --- |\n");
    for (const SettingDescription& setting : settings) {
        std::printf("| `%s` | %s | %s | %u |\n", setting.key.c_str(), Meaning(setting).c_str(),
                    ValuesText(setting).c_str(), setting.defaultValue);
    }
}

// Roff text: a backslash is written as \e, a dash as \-, and a line never starts with a control
// character.
std::string Roff(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // Runs after the loop so that the backslash of \& is not itself escaped. The sequence prints
    // nothing but keeps a leading dot or quote from being read as a request: ".5-1" comes out as
    // "\&.5\-1".
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

void PrintManual(const char* section, const std::vector<SettingDescription>& settings) {
    std::printf(".SS The section [%s]\n", Roff(section).c_str());
    for (const SettingDescription& setting : settings) {
        std::string values = ValuesText(setting);
        // ValuesText gives the stored values; the manual adds the names here, and XmlControl
        // passes names rather than numbers for the same option.
        if (setting.kind == SettingKind::Effect) values += ", or the effect's name";
        // .BR alternates bold and roman arguments, so the key and the option are bold while the
        // comma and the value name are in the roman turns, the latter switched to italics by \fI.
        // The quotes keep the spaces inside one argument. The meaning starts the next output line,
        // where Roff's guard against control characters matters.
        std::printf(".TP\n.BR %s \", \" \\-\\-%s \" \\fI%s\\fR\"\n%s: %s; default %u.\n", Roff(setting.key).c_str(),
                    Roff(setting.option).c_str(), Roff(ValueName(setting)).c_str(), Roff(Meaning(setting)).c_str(),
                    Roff(values).c_str(), setting.defaultValue);
    }
}

// XML attribute and element text.
std::string Xml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        // Double quotes are escaped too, so the result fits both element text and attributes,
        // provided that the attributes are written in double quotes. Each input character is
        // looked at once, so the ampersand of an added entity is not escaped again.
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// One control of XScreenSaver's settings window for setting; the password option has none (a saver
// in a runner's window asks no password). XScreenSaver leaves out the argument of a control at its
// default, so such a setting comes from control.ini.
std::string XmlControl(const SettingDescription& setting) {
    const std::string option = "--" + setting.option;
    switch (setting.kind) {
        case SettingKind::Slider:
            // XScreenSaver puts the slider's value in place of the % in arg. The string later
            // reaches printf as an argument, not as the format, so the % needs no doubling.
            return "      <number id=\"" + setting.option + "\" type=\"slider\" arg=\"" + option +
                   " %\"\n              _label=\"" + Xml(setting.label) + "\" _low-label=\"" +
                   std::to_string(setting.minimum) + "\" _high-label=\"" + std::to_string(setting.maximum) +
                   "\"\n              low=\"" + std::to_string(setting.minimum) + "\" high=\"" +
                   std::to_string(setting.maximum) + "\" default=\"" + std::to_string(setting.defaultValue) + "\"/>\n";
        case SettingKind::Effect: {
            std::string select = "      <select id=\"" + setting.option + "\">\n";
            for (size_t i = 0; i < std::size(setup_dialog::kEffectNames); ++i) {
                std::string name = setup_dialog::kEffectNames[i];
                std::string id;
                // Lowers ASCII capitals only, whatever the locale: 'C' is 2 past 'A' and becomes
                // 'c'.
                for (char c : name) id += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                select += "        <option id=\"" + id + "\" _label=\"" + Xml(name) + "\"";
                // The default entry gets no argument. The loop index is compared with the stored
                // number, so the order of kEffectNames must match the numbering of the setting.
                if (i != setting.defaultValue) select += " arg-set=\"" + option + " " + id + "\"";
                select += "/>\n";
            }
            return select + "      </select>\n";
        }
        case SettingKind::CheckBox:
            if (setting.key == "PWProtected") return {};
            // Only the state that differs from the default carries an argument: a box that is on
            // by default sends 0 when cleared, one that is off by default sends 1 when ticked.
            return "      <boolean id=\"" + setting.option + "\" _label=\"" + Xml(setting.label) + "\" " +
                   (setting.defaultValue != 0 ? "arg-unset=\"" + option + " 0\"" : "arg-set=\"" + option + " 1\"") +
                   "/>\n";
    }
    return {};
}

void PrintXml(const std::string& installed, const std::string& label, const char* section, const char* summary,
              const std::vector<SettingDescription>& settings) {
    // Sliders fill the left column and all other controls the right one, each in table order.
    std::string sliders, choices;
    for (const SettingDescription& setting : settings) {
        (setting.kind == SettingKind::Slider ? sliders : choices) += XmlControl(setting);
    }
    // Added after the loop, so it comes last in the right column; it has no entry in the settings
    // list.
    choices +=
        "      <boolean id=\"showfps\" _label=\"Show frame rate\" "
        "arg-set=\"--fps\"/>\n";
    // The arguments must follow the order of the eight %s below. The sliders and choices are
    // finished markup whose labels are already escaped, so they go in without Xml, which would
    // turn their tags into text.
    std::printf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Written from the saver's settings table by the build's "
        "target xml-descriptions. -->\n"
        "\n"
        "<screensaver name=\"%s\" _label=\"%s\">\n"
        "\n"
        "  <command arg=\"--root\"/>\n"
        "\n"
        "  <hgroup>\n"
        "    <vgroup>\n"
        "%s"
        "    </vgroup>\n"
        "    <vgroup>\n"
        "%s"
        "    </vgroup>\n"
        "  </hgroup>\n"
        "\n"
        "  <xscreensaver-updater />\n"
        "\n"
        "  <_description>\n"
        "Photosensitivity warning: the colours change quickly over the "
        "whole screen. %s\n"
        "\n"
        "All colours come from one animated palette, so they flow "
        "without the picture being redrawn.\n"
        "\n"
        "Settings made here are this hack's own and are kept in "
        "~/.xscreensaver. A setting left at its "
        "default here comes from the section \"%s\" of control.ini (in "
        "~/.config/zarvo), which holds the "
        "saver's defaults: its own setup dialog \"%s /c\" writes them, "
        "and the manual page %s(6) lists them.\n"
        "  </_description>\n"
        "</screensaver>\n",
        Xml(installed).c_str(), Xml(label).c_str(), sliders.c_str(), choices.c_str(), Xml(summary).c_str(),
        Xml(section).c_str(), Xml(installed).c_str(), Xml(installed).c_str());
}

}  // namespace

int PrintSettingsDocument(int argc, char** argv, const SaverSettingsTable& table,
                          const zarvo::ProgramResources& program, const char* summary) {
    // A missing or surplus argument leaves the format empty, so it fails the next test and takes
    // the same usage path as an unknown word.
    const std::string format = argc == 2 ? argv[1] : "";
    if (format != "markdown" && format != "man" && format != "xml") {
        // argc may be 0, in which case argv[0] is null and the fixed name is used instead.
        std::fprintf(stderr, "usage: %s markdown|man|xml\n", argc > 0 ? argv[0] : "zarvo-settings-doc");
        return 2;
    }
    const char* section = SectionName(program);
    // Both pointers are tested before use, since the name is joined to a std::string and the
    // section is printed. argv[0] needs no fallback here, as a valid format implies that argc is
    // 2.
    if (section == nullptr || program.programName == nullptr) {
        std::fprintf(stderr, "%s: the program has no name or no section (string %u)\n", argv[0], kSectionString);
        return 1;
    }
    // A programName of "trails" gives "zarvo-trails".
    const std::string installed = std::string("zarvo-") + program.programName;
    const std::vector<SettingDescription> settings = DescribeSettings(table);
    if (format == "markdown") {
        PrintMarkdown(installed, Label(program), section, settings);
    } else if (format == "man") {
        // The manual text is only the body of a section, so it takes neither the installed name
        // nor the label.
        PrintManual(section, settings);
    } else {
        PrintXml(installed, Label(program), section, summary, settings);
    }
    return 0;
}
