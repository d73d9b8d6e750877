#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/run_finding.h"
#include "driver/file_report.h"

// How a run ended.
enum class RunEnd {
    Finished,         // every gathered file was handled and the summary shown
    Cancelled,        // the user cancelled a list
    NoSkillTable,     // an area run found no skill table, or an empty one
    NothingGathered,  // no input file: a list naming none, a missing or empty folder
    Refused,          // the report would replace an input of the run or the log
    Stopped,          // a signal or the user asked the run to stop: it took no further file
    Failed,           // an error outside the files (a list file that cannot be read, a log
                      // that cannot be written) ended it
};

// How a run ended and what it came to, for callers that report it (the command line's exit
// status and report, the dialog, a migration).
struct RunOutcome {
    RunEnd end = RunEnd::Failed;
    std::string refusal;  // why a refused run was refused
    std::size_t gathered = 0;
    std::size_t converted = 0;
    uint32_t warnings = 0;
    // Areas that failed only on sections that --skip-unknown-sections passes over.
    std::size_t failedOnUnknownSections = 0;
    std::vector<FileReport> files;               // every file handled, in the run's order
    std::vector<RunFinding> danglingReferences;  // area check runs only
    // The log could not be written, which ended the run: what it said ("ERROR 11 Opening or
    // Writing Log: ..."). Every file not converted by then is in `files`, with that reason.
    std::string logFailure;
    // The gathered files the run never reached, in its order: it was stopped, or ended early.
    std::vector<std::string> notReached;
    // The summary a run that went through closed with ("Done.  3 Files Converted.", ...), shown
    // after what its files left pending.
    std::vector<std::string> summary;
    // What the run still had to say when it ended, in order: the messages of a run that ended
    // early (why it ended among them), for its caller to show, its report to hold and a
    // migration to name as the reason of the files left.
    std::vector<std::string> pending;

    bool Finished() const { return end == RunEnd::Finished; }
    bool Failed() const { return end == RunEnd::Failed; }
};

// "2 areas failed only on sections that --skip-unknown-sections passes over: ...", for a
// summary; empty for none.
std::string UnknownSectionsNote(std::size_t areas);
