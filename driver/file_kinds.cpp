/*
 * Builds the constant table that tells the rest of the program how each kind of data file is
 * loaded, converted, written and found, and answers lookups on it. Each row ties a kind to its
 * stage functions through ReadBy and WriteBy, which place them by version number, so a version not
 * named keeps a null entry and counts as not read or not written. A second table names the format
 * versions. Both are indexed directly by enum value, so their order is checked while compiling.
 * The tables never change, so lookups share no mutable state and need no order of calls.
 */
#include "driver/file_kinds.h"

#include <string>

#include "classrace/class_chain.h"
#include "classrace/race_chain.h"
#include "core/list_files.h"
#include "driver/kind_stages.h"
#include "player/player_chain.h"

namespace {

// The race and class lists and the skill table lie where a single run looks for them beside
// its input's folder.
constexpr ListFileName kClassList = ListFileNameOf(ListFileKind::ClassList);
constexpr ListFileName kRaceList = ListFileNameOf(ListFileKind::RaceList);
// Gives the skill and herb rows their folder, but only the skill row takes its file name from
// here; the herb row spells out its own.
constexpr ListFileName kSkillTable = ListFileNameOf(ListFileKind::SkillTable);

// A Kestrune 2.xx table is already converted.
constexpr Readers kTableReaders =
    ReadBy({{kGralm102a, table_stages::LoadV1, table_stages::ConvertV1},
            {kGralm14, table_stages::LoadV14, table_stages::ConvertV14},
            {kKestrune1, table_stages::LoadV1, table_stages::ConvertV1}});
// With this single entry, a table read for another output version is still loaded, then skipped
// before conversion.
constexpr Writers kTableWriters = WriteBy({{kKestrune2, table_stages::Write}});

// Older player files have no extension of their own, nor have Gralm 1.02a and Kestrune 1.xx
// race files.
constexpr FileKind kKinds[kFileTypeCount] = {
    {.type = kAreaFiles,
     .name = "Area Files",
     .word = "area",
     .filterName = "Area files",
     .extensions = {".are", ".are", ".are", ".are"},
     .readers = ReadBy({{kGralm14, area_stages::Load, area_stages::Convert}}),
     .writers = WriteBy({{kKestrune2, area_stages::Write}}),
     .crossFileCheck = area_stages::NewReferenceCheck,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = true,
     .options = {.skipUnknownSections = true, .skillsPath = true},
     .folder = "area",
     .listFile = "area.lst",
     .fileName = nullptr,
     .descends = false,
     .listNamesHelpFiles = true},
    {.type = kClassFiles,
     .name = "Class Files",
     .word = "class",
     .filterName = "Class files",
     .extensions = {".class", ".class", ".class", ".class"},
     .readers = ReadBy({{kGralm14, LoadRecord<CClassDataV2, LoadV14ClassFile>,
                         ConvertWithClasses<CClassDataV2, ConvertClassData>}}),
     .writers = WriteBy({{kKestrune2, WriteRecord<CClassDataV2, WriteV2ClassFile>}}),
     .crossFileCheck = nullptr,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
     .options = {.skipUnknownSections = false, .skillsPath = false},
     .folder = kClassList.folderBeside,
     .listFile = kClassList.fileName,
     .fileName = nullptr,
     .descends = false,
     .listNamesHelpFiles = false},
    {.type = kPlayerFiles,
     .name = "Player Files",
     .word = "player",
     .filterName = "Player files",
     .extensions = {"", "", ".dat", ".dat"},
     .readers = ReadBy({{kGralm102a, player_stages::Load, player_stages::Convert},
                        {kKestrune1, player_stages::Load, player_stages::Convert}}),
     .writers = WriteBy({{kKestrune2, WriteRecord<CCharacterV2, WriteV2PlayerFile>}}),
     .crossFileCheck = nullptr,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
     .options = {.skipUnknownSections = false, .skillsPath = false},
     .folder = "player",
     .listFile = nullptr,
     .fileName = nullptr,
     .descends = true,
     .listNamesHelpFiles = false},
    {.type = kRaceFiles,
     .name = "Race Files",
     .word = "race",
     .filterName = "Race files",
     .extensions = {"", ".race", "", ".race"},
     .readers = ReadBy({{kGralm14, LoadRecord<CRaceData, LoadV14RaceFile>,
                         ConvertWithClasses<CRaceData, ConvertRaceData>}}),
     .writers = WriteBy({{kKestrune2, WriteRecord<CRaceData, WriteV2RaceFile>}}),
     .crossFileCheck = nullptr,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
     .options = {.skipUnknownSections = false, .skillsPath = false},
     .folder = kRaceList.folderBeside,
     .listFile = kRaceList.fileName,
     .fileName = nullptr,
     .descends = false,
     .listNamesHelpFiles = false},
    {.type = kSkillFiles,
     .name = "Skill Files",
     .word = "skill",
     .filterName = "Skill files",
     .extensions = {".dat", ".dat", ".dat", ".dat"},
     .readers = kTableReaders,
     .writers = kTableWriters,
     .crossFileCheck = nullptr,
     .logAfterGoodFile = false,
     .usesNameLists = false,
     .usesSkillTable = false,
     .options = {.skipUnknownSections = false, .skillsPath = false},
     .folder = kSkillTable.folderBeside,
     .listFile = nullptr,
     .fileName = kSkillTable.fileName,
     .descends = false,
     .listNamesHelpFiles = false},
    {.type = kHerbFiles,
     .name = "Herb Files",
     .word = "herb",
     .filterName = "Herb files",
     .extensions = {".dat", ".dat", ".dat", ".dat"},
     .readers = kTableReaders,
     .writers = kTableWriters,
     .crossFileCheck = nullptr,
     .logAfterGoodFile = false,
     .usesNameLists = false,
     .usesSkillTable = false,
     .options = {.skipUnknownSections = false, .skillsPath = false},
     .folder = kSkillTable.folderBeside,
     .listFile = nullptr,
     .fileName = "herbs.dat",
     .descends = false,
     .listNamesHelpFiles = false},
};

// The names here end up in the text NotWrittenReason builds, in this order.
constexpr FormatVersionName kVersions[kVersionCount] = {
    {kGralm102a, "Gralm 1.02a", "1.02a", false},
    {kGralm14, "Gralm 1.4", "1.4", true},
    {kKestrune1, "Kestrune 1.xx", "k1", false},
    {kKestrune2, "Kestrune 2.xx", "k2", true},
};

// KindOf indexes by type without searching, so a row out of place would silently hand one kind's
// loaders and writers to another.
constexpr bool InTypeOrder() {
    // A forgotten row is caught too: without the herb row the last element would be zero-filled,
    // and its type 0 would not match index 5.
    for (int i = 0; i < kFileTypeCount; ++i)
        if (kKinds[i].type != i) return false;
    for (int i = 0; i < kVersionCount; ++i)
        if (kVersions[i].version != i) return false;
    return true;
}
static_assert(InTypeOrder(), "one row per file type and version, in their order");

}  // namespace

// The span views a static table, so it and references to its rows stay valid for the whole run.
std::span<const FileKind> FileKinds() {
    return kKinds;
}

// The index is used as given, so the caller must have a valid type; GetExtension tests the range
// before it calls this.
const FileKind& KindOf(int fileType) {
    return kKinds[fileType];
}

// A version out of range gives false, as Reads checks the bounds. Kestrune 2.xx gives false as
// well, since no row has a loader for it, while Kestrune 1.xx is found at the player row.
bool SomeKindReads(int version) {
    for (const FileKind& kind : kKinds)
        if (kind.Reads(version)) return true;
    return false;
}

std::string NotWrittenReason(const FileKind& kind) {
    std::string versions;
    for (const FormatVersionName& version : kVersions) {
        if (!kind.Writes(version.version)) continue;
        // The separator goes in before each name but the first, so two written versions would read
        // "Gralm 1.4, Kestrune 2.xx" with no comma left over.
        if (!versions.empty()) versions += ", ";
        versions += version.name;
    }
    return "Only " + versions + " files are written";
}

std::span<const FormatVersionName> FormatVersions() {
    return kVersions;
}

std::string GetExtension(int fileType, int version) {
    // Both numbers are tested before either is used as an index; a negative version would
    // otherwise turn into a huge one in the cast below.
    if (fileType < 0 || fileType >= kFileTypeCount || version < 0 || version >= kVersionCount)
        return "";
    // An empty answer can also come from a valid pair: race files give ".race" for Gralm 1.4 but
    // "" for Gralm 1.02a. Rows must use "" rather than nullptr for no extension, because a
    // std::string is built from the entry.
    return KindOf(fileType).extensions[static_cast<std::size_t>(version)];
}
