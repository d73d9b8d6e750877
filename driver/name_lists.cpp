/*
 * Race and class names come from a list file found for the input path, or from the built-in tables
 * when that file gives none. GetRaceList and GetClassList fill a NameList this way and, in an
 * interactive run, pass it through LetUserEdit, which turns it into text and back with ListText
 * and ParseListText. NameListShelf calls the two through a function pointer and keeps each result
 * under a text key, so a later run with the same key gets the stored names. WarnOfUnreadableLists
 * looks the files up again by itself and changes no list.
 */
#include "driver/name_lists.h"

#include <iterator>
#include <optional>
#include <utility>

#include "core/list_files.h"
#include "core/text_reader.h"
#include "driver/file_kinds.h"
#include "driver/run_files.h"

namespace {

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
    // The range is tested first, so a negative or too large version gives false and never becomes
    // an index.
    return inputVersion >= 0 && inputVersion < kVersionCount &&
           FormatVersions()[static_cast<std::size_t>(inputVersion)].numbersRacesByList;
}

std::vector<std::string> UnreadableListWarnings(const ListPlace& place) {
    struct List {
        ListFileKind kind;
        const char* names;
    };
    std::vector<List> lists;
    if (ReadsRaceList(place.inputVersion)) lists.push_back({ListFileKind::RaceList, "race"});
    lists.push_back({ListFileKind::ClassList, "class"});

    std::vector<std::string> warnings;
    for (const List& list : lists) {
        const std::string path = FindListFile(list.kind, place.inputPath);
        TextReader reader;
        // No file at all is no reason to warn; the reader is opened only to see whether it can be.
        if (path.empty() || reader.Open(path)) continue;
        warnings.push_back("Warning: " + path + " cannot be read; the built-in " + list.names +
                           " names are used instead.");
    }
    return warnings;
}

bool GetRaceList(NameList& list, const ListPlace& place, UserInterface& ui) {
    list.clear();
    std::string source = kDefaultListSource;
    // The order matters: a version that reads no race list never touches the file, and assign
    // replaces whatever a failed read left in the list.
    if (ReadsRaceList(place.inputVersion) &&
        ReadListFile(ListFileKind::RaceList, list, place.inputPath))
        source = FindListFile(ListFileKind::RaceList, place.inputPath);
    else
        list.assign(std::begin(DefaultRaces), std::end(DefaultRaces));
    if (!place.interactive) return true;
    return LetUserEdit(ListKind::Race, list, source, ui);
}

bool GetClassList(NameList& list, const ListPlace& place, UserInterface& ui) {
    list.clear();
    std::string source = kDefaultListSource;
    if (ReadListFile(ListFileKind::ClassList, list, place.inputPath))
        source = FindListFile(ListFileKind::ClassList, place.inputPath);
    else
        list.assign(std::begin(DefaultClasses), std::end(DefaultClasses));
    if (!place.interactive) return true;
    return LetUserEdit(ListKind::Class, list, source, ui);
}

void WarnOfUnreadableLists(const ListPlace& place, bool checkOnly, CLogFile& log, UserInterface& ui,
                           uint32_t& warnings) {
    for (const std::string& warning : UnreadableListWarnings(place)) {
        ++warnings;
        if (checkOnly) {
            ui.ShowBox(warning);
        } else {
            MessageList block;
            block.Push(warning);
            log.Write(block);
        }
    }
}

namespace {

// The list file found for the place, the same file however it is spelled; "" for none.
std::string FoundList(ListFileKind kind, const ListPlace& place) {
    const std::string path = FindListFile(kind, place.inputPath);
    return path.empty() ? path : NormalisedPath(path);
}

}  // namespace

const NameList* NameListShelf::Races(const ListPlace& place, bool forPlayers, UserInterface& ui) {
    // A version that numbers its races by the built-in names reads no list.
    const bool readsList = ReadsRaceList(place.inputVersion);
    // A version without a list, not for players, gives "race\nbuilt-in\n\n", so such runs share
    // one list whatever their input path. The key leaves out place.interactive: the first call for
    // a key settles whether the user is asked.
    return Shelved(std::string("race\n") + (readsList ? "list\n" : "built-in\n") +
                       (forPlayers ? "players\n" : "\n") +
                       (readsList ? FoundList(ListFileKind::RaceList, place) : ""),
                   &GetRaceList, place, ui);
}

const NameList* NameListShelf::Classes(const ListPlace& place, UserInterface& ui) {
    return Shelved("class\n" + FoundList(ListFileKind::ClassList, place), &GetClassList, place, ui);
}

const NameList* NameListShelf::Shelved(std::string key, GetList get, const ListPlace& place,
                                       UserInterface& ui) {
    const auto found = m_lists.find(key);
    if (found != m_lists.end()) return &found->second;
    NameList list;
    // A cancelled list is not stored, so the next call with this key asks again.
    if (!get(list, place, ui)) return nullptr;
    // A std::map never moves its elements, so pointers handed out earlier stay valid while more
    // lists are added, as long as the shelf lives.
    return &m_lists.emplace(std::move(key), std::move(list)).first->second;
}

void ParseListText(NameList& list, const std::string& text) {
    list.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end still counts: in "Elf\r\nOrc" the second name runs from 5
        // to 8, and start becomes 9, which ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // An empty line ends the list: the names after it would take the wrong numbers.
        if (name.empty()) break;
        list.push_back(std::move(name));
        start = end + 1;
    }
}
