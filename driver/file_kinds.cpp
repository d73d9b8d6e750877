#include "driver/file_kinds.h"

#include "driver/file_chains.h"

namespace {

constexpr uint32_t kTableVersions = VersionBits(kGralm102a, kGralm14, kKestrune1);

// Older player files have no extension of their own, nor have Gralm 1.02a and Kestrune 1.xx
// race files.
constexpr FileKind kKinds[kFileTypeCount] = {
    {kAreaFiles,
     "Area Files",
     "area",
     {".are", ".are", ".are", ".are"},
     VersionBits(kGralm14),
     ConvertAreaFile,
     true,
     true,
     true},
    {kClassFiles,
     "Class Files",
     "class",
     {".class", ".class", ".class", ".class"},
     VersionBits(kGralm14),
     ConvertClassFile,
     true,
     true,
     false},
    {kPlayerFiles,
     "Player Files",
     "player",
     {"", "", ".dat", ".dat"},
     VersionBits(kGralm102a, kKestrune1),
     ConvertPlayerFile,
     true,
     true,
     false},
    {kRaceFiles,
     "Race Files",
     "race",
     {"", ".race", "", ".race"},
     VersionBits(kGralm14),
     ConvertRaceFile,
     true,
     true,
     false},
    {kSkillFiles,
     "Skill Files",
     "skill",
     {".dat", ".dat", ".dat", ".dat"},
     kTableVersions,
     ConvertSkillFile,
     false,
     false,
     false},
    {kHerbFiles,
     "Herb Files",
     "herb",
     {".dat", ".dat", ".dat", ".dat"},
     kTableVersions,
     ConvertSkillFile,
     false,
     false,
     false},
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

std::span<const FormatVersionName> FormatVersions() {
    return kVersions;
}

std::string GetExtension(int fileType, int version) {
    if (fileType < 0 || fileType >= kFileTypeCount || version < 0 || version >= kVersionCount)
        return "";
    return KindOf(fileType).extensions[static_cast<std::size_t>(version)];
}
