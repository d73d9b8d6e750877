/*
 * Describes where an installation keeps each file type, as a constant table indexed by type.
 * Folder and list names shared with single runs come from ListFileNameOf, so a change there
 * reaches both.
 */
#include "driver/installation_layout.h"

#include "core/list_files.h"

namespace {

// The race and class lists and the skill table lie where a single run looks for them beside
// its input's folder.
constexpr ListFileName kClassList = ListFileNameOf(ListFileKind::ClassList);
constexpr ListFileName kRaceList = ListFileNameOf(ListFileKind::RaceList);
constexpr ListFileName kSkillTable = ListFileNameOf(ListFileKind::SkillTable);

// Skills and herbs share one folder and are told apart by fileName alone. Player files have
// neither a list nor a fixed name, so they can only be found by walking the folders.
constexpr InstallationPart kParts[kFileTypeCount] = {
    {kAreaFiles, "area", "area.lst", nullptr, false, true},
    {kClassFiles, kClassList.folderBeside, kClassList.fileName, nullptr, false, false},
    {kPlayerFiles, "player", nullptr, nullptr, true, false},
    {kRaceFiles, kRaceList.folderBeside, kRaceList.fileName, nullptr, false, false},
    {kSkillFiles, kSkillTable.folderBeside, nullptr, kSkillTable.fileName, false, false},
    {kHerbFiles, kSkillTable.folderBeside, nullptr, "herbs.dat", false, false},
};

constexpr bool InTypeOrder() {
    for (int i = 0; i < kFileTypeCount; ++i)
        if (kParts[i].type != i) return false;
    return true;
}
static_assert(InTypeOrder(), "one part per file type, in their order");

}  // namespace

std::span<const InstallationPart> InstallationParts() {
    return kParts;
}

// The index is not checked; fileType must lie in 0 .. kFileTypeCount-1.
const InstallationPart& InstallationPartOf(int fileType) {
    return kParts[fileType];
}
