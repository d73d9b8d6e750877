#include "driver/file_kinds.h"

#include "core/list_files.h"
#include "driver/file_chains.h"

namespace {

// The race and class lists and the skill table lie where a single run looks for them beside
// its input's folder.
constexpr ListFileName kClassList = ListFileNameOf(ListFileKind::ClassList);
constexpr ListFileName kRaceList = ListFileNameOf(ListFileKind::RaceList);
constexpr ListFileName kSkillTable = ListFileNameOf(ListFileKind::SkillTable);

// Every kind is written as Kestrune 2.xx only.
constexpr uint32_t kWritten = VersionBits(kKestrune2);

// A Kestrune 2.xx table is already converted.
constexpr VersionChains kTableChains = ReadBy({{kGralm102a, ConvertV1SkillFile},
                                               {kGralm14, ConvertV14SkillFile},
                                               {kKestrune1, ConvertV1SkillFile}});

// Older player files have no extension of their own, nor have Gralm 1.02a and Kestrune 1.xx
// race files.
constexpr FileKind kKinds[kFileTypeCount] = {
    {.type = kAreaFiles,
     .name = "Area Files",
     .word = "area",
     .filterName = "Area files",
     .extensions = {".are", ".are", ".are", ".are"},
     .chains = ReadBy({{kGralm14, ConvertAreaFile}}),
     .versionsWritten = kWritten,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = true,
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
     .chains = ReadBy({{kGralm14, ConvertClassFile}}),
     .versionsWritten = kWritten,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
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
     .chains = ReadBy({{kGralm102a, ConvertPlayerFile}, {kKestrune1, ConvertPlayerFile}}),
     .versionsWritten = kWritten,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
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
     .chains = ReadBy({{kGralm14, ConvertRaceFile}}),
     .versionsWritten = kWritten,
     .logAfterGoodFile = true,
     .usesNameLists = true,
     .usesSkillTable = false,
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
     .chains = kTableChains,
     .versionsWritten = kWritten,
     .logAfterGoodFile = false,
     .usesNameLists = false,
     .usesSkillTable = false,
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
     .chains = kTableChains,
     .versionsWritten = kWritten,
     .logAfterGoodFile = false,
     .usesNameLists = false,
     .usesSkillTable = false,
     .folder = kSkillTable.folderBeside,
     .listFile = nullptr,
     .fileName = "herbs.dat",
     .descends = false,
     .listNamesHelpFiles = false},
};

constexpr FormatVersionName kVersions[kVersionCount] = {
    {kGralm102a, "Gralm 1.02a", "1.02a"},
    {kGralm14, "Gralm 1.4", "1.4"},
    {kKestrune1, "Kestrune 1.xx", "k1"},
    {kKestrune2, "Kestrune 2.xx", "k2"},
};

constexpr bool InTypeOrder() {
    for (int i = 0; i < kFileTypeCount; ++i)
        if (kKinds[i].type != i) return false;
    for (int i = 0; i < kVersionCount; ++i)
        if (kVersions[i].version != i) return false;
    return true;
}
static_assert(InTypeOrder(), "one row per file type and version, in their order");

}  // namespace

std::span<const FileKind> FileKinds() {
    return kKinds;
}

const FileKind& KindOf(int fileType) {
    return kKinds[fileType];
}

bool SomeKindReads(int version) {
    for (const FileKind& kind : kKinds)
        if (kind.Reads(version)) return true;
    return false;
}

std::span<const FormatVersionName> FormatVersions() {
    return kVersions;
}

std::string GetExtension(int fileType, int version) {
    if (fileType < 0 || fileType >= kFileTypeCount || version < 0 || version >= kVersionCount)
        return "";
    return KindOf(fileType).extensions[static_cast<std::size_t>(version)];
}
