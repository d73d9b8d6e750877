#include <memory>
#include <string>
#include <utility>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_references.h"
#include "area/area_writer.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_format.h"
#include "core/text_reader.h"
#include "driver/kind_stages.h"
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

// The area's index of what it defines and refers to, taken in as read, before the conversion
// moves its resets.
class ReferenceCheck : public CrossFileCheck {
  public:
    void Add(const std::string& path, const Record& loaded) override {
        m_index.Add(path, loaded.Get<CAreaDataV2>());
    }
    // The other check was made by the same row.
    void Merge(CrossFileCheck&& other) override {
        m_index.Merge(std::move(static_cast<ReferenceCheck&>(other).m_index));
    }
    std::vector<RunFinding> Findings() const override { return m_index.FindDangling(); }
    std::string SummaryOf(std::size_t findings) const override {
        if (findings == 1) return "1 reference names a vnum that no area of this run defines.";
        return FormatText("%d references name vnums that no area of this run defines.",
                          static_cast<int>(findings));
    }

  private:
    AreaReferenceIndex m_index;
};

}  // namespace

namespace area_stages {

Loaded Load(const FileWork& file, const KindRun& run) {
    const bool skip = run.rules.skipUnknownSections;
    std::unique_ptr<CAreaDataV2> loaded = LoadV14AreaFile(file.input, file.path, skip);
    if (loaded) return {Record(std::move(loaded)), {}};
    Loaded failed;
    failed.failed.reason = ForeignFormatOf(file);
    failed.failed.failedOnUnknownSections =
        failed.failed.reason.empty() && !skip && LoadsPassingOverSections(file);
    return failed;
}

Record Convert(Record loaded, const KindRun& run) {
    // An area run always has its table; an empty one names every spell slot "NONE".
    static const CSkillSlotTable noSkills;
    const CSkillSlotTable& skills = run.skillTable ? *run.skillTable : noSkills;
    return Record(ConvertArea(loaded.Take<CAreaDataV2>(), skills));
}

ChainResult Write(Record converted, const FileWork& file, const KindRun&) {
    std::string helpPath;
    ChainResult result =
        WriterResult(WriteV2AreaFile(file.output, converted.Take<CAreaDataV2>(), &helpPath));
    if (!helpPath.empty()) result.extraOutputs.push_back(std::move(helpPath));
    return result;
}

std::unique_ptr<CrossFileCheck> NewReferenceCheck() {
    return std::make_unique<ReferenceCheck>();
}

}  // namespace area_stages
