#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message_list.h"

// What one input file of a run came to, for whoever keeps an account of the run (the command
// line's check listing, its list of failed files and its report).
struct FileReport {
    std::string path;
    std::optional<std::string> outputPath;  // the file written (or, in a check, that would be)
    std::vector<std::string> extraOutputs;  // written with it, before it (an area's help file)
    bool converted = false;
    uint32_t warnings = 0;  // warnings counted while the file was at hand
    MessageList messages;   // everything said about the file, in order
    // Why the file was not converted: the message that tells; empty for a converted file.
    std::string failure;
    // What its output could not be given of its input's attributes ("owner 1001 not kept").
    std::vector<std::string> notKept;
    // None of the run's kind, as its first line shows (only where the run hands such files back).
    bool otherFile = false;
    // An area that failed only on sections that --skip-unknown-sections passes over.
    bool failedOnUnknownSections = false;
};

// A file that was not converted or not carried over, and the message that says why.
struct FailedFile {
    std::string path;
    std::string reason;
};
