#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/run_finding.h"
#include "driver/conversion_settings.h"
#include "driver/file_kinds.h"
#include "driver/file_report.h"
#include "driver/user_interface.h"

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
// status and report, the dialog). A run that ended early leaves what was logged by then
// pending.
struct RunOutcome {
    RunEnd end = RunEnd::Failed;
    std::string refusal;  // why a refused run was refused
    std::size_t gathered = 0;
    std::size_t converted = 0;
    uint32_t warnings = 0;
    // Areas that failed only on sections that --skip-unknown-sections passes over.
    std::size_t failedOnUnknownSections = 0;
    std::vector<FileReport> files;  // every file handled, in the run's order
    // What the check across the files found, in check runs of a kind that has one (areas).
    std::vector<RunFinding> danglingReferences;
    // The log could not be written, which ended the run: what it said ("ERROR 11 Opening or
    // Writing Log: ..."). Every file not converted by then is in `files`, with that reason.
    std::string logFailure;
    // The gathered files the run never reached, in its order: it was stopped, or ended early.
    std::vector<std::string> notReached;

    bool Finished() const { return end == RunEnd::Finished; }
    bool Failed() const { return end == RunEnd::Failed; }
};

// "2 areas failed only on sections that --skip-unknown-sections passes over: ...", for a
// summary; empty for none.
std::string UnknownSectionsNote(std::size_t areas);

// Why a run of these settings may not write its report where they say: it would replace one
// of the run's own files (its list, its race and class lists, its skill table, the files given
// to it) or the log. Empty when it may, or when the run writes no report. A run asks this itself
// before it reads anything; a caller that starts several runs asks it of each before the first.
std::string ReportRefusalBeforeRun(const ConversionSettings& settings, const FileKind& kind);

// One press of Convert: builds the name lists, gathers the input files and converts each one
// through the chain of the settings' file type, talking to the user only through ui. A check
// run (settings.checkOnly) writes no output file and nothing to the log.
RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui);

// The same run with the given kind in place of the file type's own row (tests give a kind of
// their own).
RunOutcome OnConvert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui);
