#include <memory>

#include "driver/file_kinds.h"
#include "driver/kind_stages.h"
#include "skill/skill_convert.h"
#include "skill/skill_reader.h"
#include "skill/skill_writer.h"

namespace {

// The old table is read whole; what was read by a fault goes with the record.
template <typename OldList>
Loaded LoadTable(const FileWork& file, bool (*load)(TextReader&, const std::string&, OldList&)) {
    auto loaded = std::make_unique<OldList>();
    if (!load(file.input, file.path, *loaded)) return {};
    return {Record(std::move(loaded)), {}};
}

// Converted into a new list, the old one released with its record.
template <typename OldList>
Record ConvertTable(Record loaded) {
    auto converted = std::make_unique<CSkillV14List>();
    ConvertSkillList(loaded.Get<OldList>(), *converted);
    return Record(std::move(converted));
}

}  // namespace

namespace table_stages {

Loaded LoadV1(const FileWork& file, const KindRun&) {
    return LoadTable<CSkillV1List>(file, &LoadV1SkillList);
}

Loaded LoadV14(const FileWork& file, const KindRun&) {
    return LoadTable<CSkillV14List>(file, &LoadV14SkillList);
}

Record ConvertV1(Record loaded, const KindRun&) {
    return ConvertTable<CSkillV1List>(std::move(loaded));
}

Record ConvertV14(Record loaded, const KindRun&) {
    return ConvertTable<CSkillV14List>(std::move(loaded));
}

ChainResult Write(Record converted, const FileWork& file, const KindRun& run) {
    // Skill and herb files are read alike; the file type only names the output file.
    return WriterResult(
        WriteSkillFile(run.kind->type, file.output, converted.Get<CSkillV14List>()));
}

}  // namespace table_stages
