#pragma once

#include <optional>
#include <string>

#include "core/name_list.h"
#include "core/output_file.h"
#include "driver/conversion_settings.h"

class AreaReferenceIndex;
class CSkillSlotTable;

// What the run hands to every file: read-only for the chains, shared by every file of the run.
struct RunContext {
    const ConversionSettings& settings;
    const NameList& races;
    const NameList& classes;
    const CSkillSlotTable* skillTable;  // area runs only
    AreaReferenceIndex* areaIndex;      // area check runs only: every area read goes in
};

// How far one file got through its chain (load, convert, write).
enum class ChainOutcome {
    Skipped,     // a version the chain does not handle: nothing to route, not converted
    NotWritten,  // loaded or not, but no output file was written whole
    Written,     // the output file was written whole: the file counts as converted
};

struct ChainResult {
    ChainOutcome outcome = ChainOutcome::NotWritten;
    std::string outputPath;  // the file written (in a check: that would be), when Written
};

// What a writer's answer makes of the file: Written with its path, or NotWritten.
inline ChainResult WriterResult(const std::optional<std::string>& written) {
    if (!written) return {};
    return {ChainOutcome::Written, *written};
}

// One file type's chain: load the file at path, convert the record, write the result into the
// output folder. Raises CGralmException on a fault that gives up the file.
using FileChain = ChainResult (*)(const std::string& path, const OutputFolder& output,
                                  const RunContext& context);
