/*
 * Takes one area file from its reader through conversion to the writer, handing the record on by
 * move and stopping at the first step that yields none.
 */
#include <memory>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_references.h"
#include "area/area_writer.h"
#include "driver/file_chains.h"
#include "skill/skill_slot_table.h"

ChainResult ConvertAreaFile(const FileWork& file, const RunContext& context) {
    std::unique_ptr<CAreaDataV2> loaded = LoadV14AreaFile(file.input, file.path);
    if (!loaded) return {};
    // Has to come before the record is moved into ConvertArea; a file skipped or failed after this
    // point still adds its definitions and references to the index.
    if (file.areaReferences) file.areaReferences->Add(file.path, *loaded);
    if (context.settings.outputVersion != kKestrune2) return SkippedResult();
    // An area run always has its table; an empty one names every spell slot "NONE".
    static const CSkillSlotTable noSkills;
    const CSkillSlotTable& skills = context.skillTable ? *context.skillTable : noSkills;
    std::unique_ptr<CAreaDataV2> converted = ConvertArea(
        std::move(loaded), context.settings.inputVersion, context.settings.interactive, skills);
    if (!converted) return {};
    return WriterResult(WriteV2AreaFile(file.output, std::move(converted)));
}
