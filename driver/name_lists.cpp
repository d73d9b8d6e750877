/*
 * Builds the numbered race and class names a run works with, from the installation's list files
 * or, failing those, from the built-in names. In an interactive run the list then goes to the user
 * as plain text through ListText and comes back through ParseListText, so those two must agree on
 * the format. A name's place in the list is its number, which is why the order is kept throughout.
 */
#include "driver/name_lists.h"

#include <iterator>
#include <optional>

#include "core/list_files.h"
#include "core/text_reader.h"

namespace {

// An empty name in the list would become an empty line here, and ParseListText would drop it and
// the names after it.
std::string ListText(const NameList& list) {
    std::string text;
    for (const std::string& name : list) text += name + "\r\n";
    return text;
}

bool LetUserEdit(ListKind kind, NameList& list, const std::string& source, UserInterface& ui) {
    std::optional<std::string> edited = ui.EditList(kind, source, ListText(list));
    if (!edited) {
        list.clear();
        return false;
    }
    ParseListText(list, *edited);
    return true;
}

}  // namespace

bool ReadsRaceList(int inputVersion) {
    return inputVersion == kGralm14 || inputVersion == kKestrune2;
}

std::vector<std::string> UnreadableListWarnings(const ConversionSettings& settings) {
    struct List {
        ListFileKind kind;
        const char* names;
    };
    std::vector<List> lists;
    if (ReadsRaceList(settings.inputVersion)) lists.push_back({ListFileKind::RaceList, "race"});
    lists.push_back({ListFileKind::ClassList, "class"});

    std::vector<std::string> warnings;
    for (const List& list : lists) {
        const std::string path = FindListFile(list.kind, settings.inputPath);
        TextReader reader;
        // Passes over a list that was not found and one that opens, which leaves the list that is
        // there but cannot be opened.
        if (path.empty() || reader.Open(path)) continue;
        warnings.push_back("Warning: " + path + " cannot be read; the built-in " + list.names +
                           " names are used instead.");
    }
    return warnings;
}

bool GetRaceList(NameList& list, const ConversionSettings& settings, UserInterface& ui) {
    list.clear();
    std::string source = kDefaultListSource;
    // The version is tested first, so a race list lying beside the files of an older game is not
    // even read.
    if (ReadsRaceList(settings.inputVersion) &&
        ReadListFile(ListFileKind::RaceList, list, settings.inputPath))
        source = FindListFile(ListFileKind::RaceList, settings.inputPath);
    else
        list.assign(std::begin(DefaultRaces), std::end(DefaultRaces));
    if (!settings.interactive) return true;
    return LetUserEdit(ListKind::Race, list, source, ui);
}

bool GetClassList(NameList& list, const ConversionSettings& settings, UserInterface& ui) {
    list.clear();
    std::string source = kDefaultListSource;
    if (ReadListFile(ListFileKind::ClassList, list, settings.inputPath))
        source = FindListFile(ListFileKind::ClassList, settings.inputPath);
    else
        list.assign(std::begin(DefaultClasses), std::end(DefaultClasses));
    if (!settings.interactive) return true;
    return LetUserEdit(ListKind::Class, list, source, ui);
}

void ParseListText(NameList& list, const std::string& text) {
    list.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end still counts: "Elf\r\nOrc" gives "Elf" (0 to 4, its CR
        // removed), then "Orc" (5 to 8), and start becomes 9, past the end.
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // An empty line ends the list: the names after it would take the wrong numbers.
        if (name.empty()) break;
        list.push_back(std::move(name));
        start = end + 1;
    }
}
