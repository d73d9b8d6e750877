#pragma once

#include <string>

#include "core/driver/conversion_settings.h"
#include "core/name_list.h"

class AreaReferenceIndex;
class CSkillSlotTable;

// What the run hands to every file: read-only for the chains.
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

// One file type's chain: load the file at path, convert the record, write the result into
// settings.outputDirectory. Raises CGralmException on a fault that gives up the file.
using FileChain = ChainOutcome (*)(const std::string& path, const RunContext& context);
