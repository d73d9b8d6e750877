#include "area/area_reader.h"

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/key_table.h"
#include "core/messages.h"
#include "core/text_reader.h"

// The cursor is the caller's own and moves past the flags, so the next field of the same line can
// be read straight after.
CBitVector ReadFlags(const char*& cursor) {
    CBitVector flags;
    flags.Read(cursor);
    return flags;
}

namespace {

using SectionLine = KeyLine<CAreaDataV2>;

std::pmr::memory_resource* ArenaOf(const SectionLine& line) {
    return line.record.get_allocator().resource();
}

void ReadFlagsSection(SectionLine& line) {
    int32_t numbers[2];
    ScanNumbers(line.file.ReadLine(line.lineCount, true), numbers, 2);
    line.record.Flags = numbers[0];
    line.record.ResetFrequency = static_cast<int16_t>(numbers[1]);
}

void ReadRanges(SectionLine& line) {
    CAreaDataV2& area = line.record;
    for (;;) {
        const char* range = line.file.ReadLine(line.lineCount, true);
        if (*range == '$') break;
        int32_t numbers[4];
        ScanNumbers(range, numbers, 4);
        area.Range1Low = numbers[0];
        area.Range1High = numbers[1];
        area.Range2Low = numbers[2];
        area.Range2High = numbers[3];
    }
}

// A section reader that fills the area's lists up to its section's closing line.
template <void (*Reader)(CAreaDataV2&, TextReader&, uint32_t&)>
void ListSection(SectionLine& line) {
    Reader(line.record, line.file, line.lineCount);
}

// The section words, each in the one letter case the format gives it. The weather lines
// ("CLIMATE" and its "NEIGHBOR" lines) are kept as the raw rest of the line, with the blank
// that ended the word, and never written.
constexpr KeyRow<SectionLine> kSectionRows[] = {
    {"AUTHOR",
     [](SectionLine& line) {
         line.record.Author = line.file.ParseString(line.cursor, line.lineCount, ArenaOf(line));
     }},
    {"FLAGS", ReadFlagsSection},
    {"RANGES", ReadRanges},
    {"ECONOMY",
     [](SectionLine& line) {
         line.record.Economy1 = ParseNumber(line.cursor);
         line.record.Economy2 = ParseNumber(line.cursor);
     }},
    {"RESETMSG",
     [](SectionLine& line) {
         line.record.ResetMessage =
             line.file.ParseString(line.cursor, line.lineCount, ArenaOf(line));
     }},
    {"MOBILES", ListSection<LoadMobiles>},
    {"OBJECTS", ListSection<LoadObjects>},
    {"RESETS", ListSection<LoadResets>},
    {"ROOMS", [](SectionLine& line) { line.record.LoadRooms(line.file, line.lineCount); }},
    {"SHOPS", ListSection<LoadShops>},
    {"REPAIRS", ListSection<LoadRepairs>},
    {"SPECIALS", ListSection<LoadSpecials>},
    {"CLIMATE", [](SectionLine& line) { line.record.Climate = line.cursor; }},
    {"NEIGHBOR", [](SectionLine& line) { line.record.Neighbors.emplace_back(line.cursor); }},
};
constexpr KeyTable kSections(KeyCase::Exact, kSectionRows);
// The same words in any letter case: a known word spelled otherwise is a bad name, never a
// section to pass over.
constexpr KeyTable kSectionsInAnyCase(KeyCase::Any, kSectionRows);

// The section that holds an area's own help entries, which only a help file takes.
constexpr std::string_view kHelpsSection = "HELPS";

// True when the next line that is not blank begins a section ("#" and a letter, or "#$"); the
// file is left where it was.
bool SectionLineFollows(TextReader& file, uint32_t lineCount) {
    const uint64_t here = file.Tell();
    const char* next = file.ReadLineOrEnd(lineCount, true);
    const bool section = next && next[0] == '#' &&
                         (next[1] == '$' || (next[1] >= 'A' && next[1] <= 'Z') ||
                          (next[1] >= 'a' && next[1] <= 'z'));
    file.Seek(here);
    return section;
}

// Passes over a "~" text that begins at the cursor and may go on over the next lines; the
// answer is what follows the "~" on its line. The text's length does not matter: it is only
// passed over.
const char* PastTilde(TextReader& file, const char* cursor, uint32_t& lineCount) {
    for (;;) {
        if (const char* tilde = std::strchr(cursor, '~')) return tilde + 1;
        cursor = file.ReadLine(lineCount, false);
    }
}

// Reads a help section in the stock help format, from its "HELPS" line (which began at
// `sectionStart`) up to the entry whose keywords begin with "$". A section with entries is kept
// in the area, byte for byte, with a "#$" line after it that ends the help file.
void ReadHelps(CAreaDataV2& area, TextReader& file, uint32_t& lineCount, uint64_t sectionStart) {
    bool anyEntry = false;
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        ParseNumber(cursor);  // the entry's level
        cursor = SkipBlanks(cursor);
        const bool closing = *cursor == '$';
        cursor = PastTilde(file, cursor, lineCount);  // the keywords
        if (closing) break;
        PastTilde(file, cursor, lineCount);  // the text
        anyEntry = true;
    }
    if (!anyEntry) return;
    const uint64_t sectionEnd = file.Tell();
    std::string text = file.Bytes(sectionStart, sectionEnd);
    // From the "#" on: the blank lines and blanks before it are the area's, not the help's.
    text.erase(0, text.find('#'));
    if (!text.empty() && text.back() != '\n') text += '\n';
    area.Helps += text;
    area.Helps += "#$\n";
}

}  // namespace

bool CAreaDataV2::Load(TextReader& file, uint32_t& lineCount, bool skipUnknownSections) {
    try {
        for (;;) {
            const uint64_t lineStart = file.Tell();
            const char* line = file.ReadLine(lineCount, true);
            if (*line != '#') {
                theMessages.Push("CAreaDataV2::Load: # character not found.");
                ThrowGralmException(100);
            }
            const char* cursor = line + 1;
            const char* word = file.ParseWord(cursor);
            if (*word == '$') return true;

            if (const KeyRow<SectionLine>* row = kSections.Find(word)) {
                SectionLine section{file, cursor, lineCount, *this};
                row->action(section);
                continue;
            }
            if (skipUnknownSections && !kSectionsInAnyCase.Find(word)) {
                if (word == kHelpsSection) {
                    ReadHelps(*this, file, lineCount, lineStart);
                    continue;
                }
                // Looking ahead reads over the line and the word.
                const std::string text = line;
                const std::string name = word;
                if (!SameKey(KeyCase::Any, name, kHelpsSection) &&
                    SectionLineFollows(file, lineCount)) {
                    theMessages.PushFormat("Unknown section %s passed over at line %d: %s",
                                           name.c_str(), static_cast<int>(lineCount), text.c_str());
                    ++g_nWarnings;
                    continue;
                }
                theMessages.PushFormat("Bad section name: %s.", name.c_str());
                ThrowGralmException(100);
            }
            theMessages.PushFormat("Bad section name: %s.", word);
            ThrowGralmException(100);
        }
    } catch (const std::exception&) {
        // Whatever gave up the file (a fault of ours or running out of memory) ends it here.
        theMessages.PushFormat("Unable to load Area file %s", Name.c_str());
        theMessages.PushFormat("Error at line #%d", static_cast<int>(lineCount));
        return false;
    }
}

// A failed open is not tested here: the overload below asks IsOpen and logs the path.
std::unique_ptr<CAreaDataV2> LoadV14AreaFile(const std::string& path) {
    TextReader file;  // closed on every way out, a raised fault included
    file.Open(path);
    return LoadV14AreaFile(file, path);
}

std::unique_ptr<CAreaDataV2> LoadV14AreaFile(TextReader& file, const std::string& path,
                                             bool skipUnknownSections) {
    if (!file.IsOpen()) {
        theMessages.PushFormat("LoadV14AreaFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    uint32_t lineCount = 0;

    const char* cursor = file.ReadLine(lineCount, true);
    if (std::strcmp(file.ParseWord(cursor), "#AREA") != 0) {
        theMessages.PushFormat("%s: No Area name Found.", path.c_str());
        return nullptr;
    }
    std::string name = file.ParseString(cursor, lineCount);

    // Without a "#VERSION" line the line read here is the first section's: read it again.
    const uint64_t sectionStart = file.Tell();
    const uint32_t sectionLineCount = lineCount;
    int32_t version = 0;
    cursor = file.ReadLine(lineCount, true);
    if (std::strcmp(file.ParseWord(cursor), "#VERSION") == 0) {
        version = ParseNumber(cursor);
    } else {
        theMessages.PushFormat("%s: No Version Found, Assuming Ver 0.", path.c_str());
        file.Seek(sectionStart);
        lineCount = sectionLineCount;
    }
    if (version >= 2) {
        theMessages.PushFormat("%s: Not A Gralm V1.4 Area.", path.c_str());
        return nullptr;
    }

    auto area = std::make_unique<CAreaDataV2>(name, version);
    if (!area->Load(file, lineCount, skipUnknownSections)) return nullptr;
    return area;
}

namespace {

std::string VersionReason(int32_t version) {
    if (version == 1000) return "already a Kestrune 2.xx area (#VERSION 1000)";
    if (version >= 2)
        return "#VERSION " + std::to_string(version) +
               ": only versions 0 and 1 of the Gralm 1.4 format are read";
    return "";
}

}  // namespace

std::string ForeignAreaHeader(TextReader& file) {
    if (!file.IsOpen()) return "";
    file.Seek(0);
    uint32_t lineCount = 0;
    const char* first = file.ReadLineOrEnd(lineCount, true);
    if (!first) return "";
    const std::string firstWord = file.ParseWord(first);
    // A Kestrune 2.xx area begins with its version.
    if (firstWord == "#VERSION") return VersionReason(ParseNumber(first));
    const char* second = file.ReadLineOrEnd(lineCount, true);
    if (!second) return "";
    const std::string secondWord = file.ParseWord(second);
    if (firstWord != "#AREA") {
        if (firstWord.starts_with('#') && secondWord == "#AREADATA")
            return "a keyed area file (#AREADATA) of a later server line, which is not read";
        return "";
    }
    if (secondWord != "#VERSION") return "";
    return VersionReason(ParseNumber(second));
}

std::string ForeignAreaFailure(const MessageList& said) {
    // A room part beginning with "R" is a reset kept in its room, as later formats keep them.
    constexpr std::string_view kRoom = "Error: Room ";
    constexpr std::string_view kResetFlag = " has flag 'R' not 'DES'.";
    for (std::size_t i = 0; i < said.Size(); ++i) {
        const std::string_view text = said[i];
        if (text.starts_with(kRoom) && text.ends_with(kResetFlag))
            return "resets inside its rooms (" + std::string(text) + "): not the Gralm 1.4 format";
    }
    return "";
}
