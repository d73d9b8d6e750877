#pragma once

#include <optional>
#include <string>
#include <vector>

#include "area/area_references.h"
#include "core/output_file.h"
#include "driver/kind_run.h"

class TextReader;

// What belongs to one file of the run: its path, the reader opened on it (or that failed to
// open it), where its output goes, and the index its area's definitions and references go into
// (only when the run collects them). The run adds the files' indexes up in its order, a file
// that failed after it was read included.
struct FileWork {
    const std::string& path;
    TextReader& input;
    const OutputFolder& output;
    AreaReferenceIndex* areaReferences;
    // Whether the record loaded goes on to be converted and written: the kind writes the run's
    // output version. Otherwise the chain gives up with Skipped once the file is loaded.
    bool converts;
};

// How far one file got through its chain (load, convert, write).
enum class ChainOutcome {
    // An input version the kind does not read (not opened: nothing to route), or an output
    // version it does not write (loaded, not converted).
    Skipped,
    NotWritten,  // loaded or not, but no output file was written whole
    Written,     // the output file was written whole: the file counts as converted
    OtherFile,   // none of the chain's kind, as its first line shows: handed back unread
};

struct ChainResult {
    ChainOutcome outcome = ChainOutcome::NotWritten;
    std::string outputPath;  // the file written (in a check: that would be), when Written
    // Files written beside it, before it (an area's help file): named before it in a list.
    std::vector<std::string> extraOutputs;
    // Why the file failed, in words the user can act on, where the file shows it (a format not
    // read, a file that does not open); empty: its messages say.
    std::string reason;
    // An area that failed only on sections that passing over unknown sections would pass over.
    bool failedOnUnknownSections = false;
};

// An output version the kind does not write, once the file is loaded.
inline ChainResult SkippedResult() {
    ChainResult result;
    result.outcome = ChainOutcome::Skipped;
    return result;
}

// A file that is none of the chain's kind.
inline ChainResult OtherFileResult() {
    ChainResult result;
    result.outcome = ChainOutcome::OtherFile;
    return result;
}

// What a writer's answer makes of the file: Written with its path, or NotWritten.
inline ChainResult WriterResult(const std::optional<std::string>& written) {
    ChainResult result;
    if (written) {
        result.outcome = ChainOutcome::Written;
        result.outputPath = *written;
    }
    return result;
}

// One file type's chain: load the file, convert the record, write the result into the file's
// output folder. Raises CGralmException on a fault that gives up the file.
using FileChain = ChainResult (*)(const FileWork& file, const KindRun& run);
