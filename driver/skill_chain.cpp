#include "driver/file_chains.h"
#include "driver/file_kinds.h"
#include "skill/skill_convert.h"
#include "skill/skill_reader.h"
#include "skill/skill_writer.h"

namespace {

// The old table is read whole and converted into a new list; both lists are emptied however
// the file ends, an error included.
template <typename OldList>
ChainResult ConvertTable(const FileWork& file, const KindRun& run,
                         bool (*load)(TextReader&, const std::string&, OldList&)) {
    OldList loaded;
    CSkillV14List converted;
    if (!load(file.input, file.path, loaded)) return {};
    if (!file.converts) return SkippedResult();
    ConvertSkillList(loaded, converted);
    // Skill and herb files are read alike; the file type only names the output file.
    return WriterResult(WriteSkillFile(run.kind->type, file.output, converted));
}

}  // namespace

ChainResult ConvertV1SkillFile(const FileWork& file, const KindRun& run) {
    return ConvertTable<CSkillV1List>(file, run, &LoadV1SkillList);
}

ChainResult ConvertV14SkillFile(const FileWork& file, const KindRun& run) {
    return ConvertTable<CSkillV14List>(file, run, &LoadV14SkillList);
}
