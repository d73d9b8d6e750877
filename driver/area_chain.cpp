#include <memory>
#include <string>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_references.h"
#include "area/area_writer.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "driver/file_chains.h"
#include "skill/skill_slot_table.h"

namespace {

// Whether an area that failed would load were unknown one-line sections passed over and its help
// entries read: it is read again, and what that says is not the file's.
bool LoadsPassingOverSections(const FileWork& file) {
    if (!file.input.IsOpen()) return false;
    const FileMessageScope scratch;
    file.input.Seek(0);
    try {
        return LoadV14AreaFile(file.input, file.path, true) != nullptr;
    } catch (const CGralmException&) {
        return false;
    }
}

// Why an area that did not load is of a format that is not read; empty when it does not show it.
std::string ForeignFormatOf(const FileWork& file) {
    std::string reason = ForeignAreaFailure(theMessages.Said());
    if (!reason.empty()) return reason;
    const FileMessageScope scratch;
    try {
        return ForeignAreaHeader(file.input);
    } catch (const CGralmException&) {
        return "";
    }
}

}  // namespace

ChainResult ConvertAreaFile(const FileWork& file, const KindRun& run) {
    const bool skip = run.rules.skipUnknownSections;
    std::unique_ptr<CAreaDataV2> loaded = LoadV14AreaFile(file.input, file.path, skip);
    if (!loaded) {
        ChainResult failed;
        failed.reason = ForeignFormatOf(file);
        failed.failedOnUnknownSections =
            failed.reason.empty() && !skip && LoadsPassingOverSections(file);
        return failed;
    }
    if (file.areaReferences) file.areaReferences->Add(file.path, *loaded);
    if (!file.converts) return SkippedResult();
    // An area run always has its table; an empty one names every spell slot "NONE".
    static const CSkillSlotTable noSkills;
    const CSkillSlotTable& skills = run.skillTable ? *run.skillTable : noSkills;
    std::unique_ptr<CAreaDataV2> converted = ConvertArea(std::move(loaded), skills);
    if (!converted) return {};
    std::string helpPath;
    ChainResult result =
        WriterResult(WriteV2AreaFile(file.output, std::move(converted), &helpPath));
    if (!helpPath.empty()) result.extraOutputs.push_back(std::move(helpPath));
    return result;
}
