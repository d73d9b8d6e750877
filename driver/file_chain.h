#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "core/run_finding.h"
#include "driver/kind_run.h"
#include "driver/record.h"

class TextReader;

// A check across the files of a run (the references no area of the run defines). Each file is
// added to a check of its own, files being converted at once; the run adds those up in its
// order, a file that failed after it was loaded included.
class CrossFileCheck {
  public:
    virtual ~CrossFileCheck() = default;
    // Takes in the record loaded from the file at path, before it is converted.
    virtual void Add(const std::string& path, const Record& loaded) = 0;
    // Takes in everything another check of the same kind holds, after what this one holds.
    virtual void Merge(CrossFileCheck&& other) = 0;
    // What the files taken in come to, in their order.
    virtual std::vector<RunFinding> Findings() const = 0;
    // The line the run's summary gives that many findings (at least one).
    virtual std::string SummaryOf(std::size_t findings) const = 0;
};

// What belongs to one file of the run: its path, the reader opened on it (or that failed to
// open it), where its output goes, and the check it is added to (only when the run checks).
struct FileWork {
    const std::string& path;
    TextReader& input;
    const OutputFolder& output;
    CrossFileCheck* crossFileCheck;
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

// What a loader read: the record, or none and how far the file got (NotWritten unless the
// loader says otherwise) and why.
struct Loaded {
    Record record;
    ChainResult failed;
};

// The stages a kind's rows name. Each raises CGralmException on a fault that gives up the file.
// Reads the file into a record of the kind.
using Loader = Loaded (*)(const FileWork& file, const KindRun& run);
// Turns a loaded record into the record the kind's writers take; none when it makes none.
using Converter = Record (*)(Record loaded, const KindRun& run);
// Writes the converted record into the file's output folder.
using Writer = ChainResult (*)(Record converted, const FileWork& file, const KindRun& run);
// Makes an empty check across files for a run, or for one file of it.
using CrossFileCheckMaker = std::unique_ptr<CrossFileCheck> (*)();
