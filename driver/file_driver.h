#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "driver/file_chain.h"
#include "driver/file_kinds.h"

// What converting one file came to, before its messages are routed.
struct FileResult {
    std::string path;
    ChainResult chain;
    // The file's part of the check across the run's files, when the run checks.
    std::unique_ptr<CrossFileCheck> crossFileCheck;
    bool read = true;           // false: a version its chain does not read, passed over
    bool endedInError = false;  // a fault gave up the file
    // The file's size or times were not the same after it was read as before: it was read while
    // something wrote to it, and what was made of it is to be thrown away.
    bool changedWhileRead = false;
    FileMessages said;  // everything said about the file, and its warnings
    // What its outputs could not be given of its attributes ("owner 1001 not kept").
    std::vector<std::string> notKept;
};

// Converts one file through the chain of the run's kind. Everything the file has to say stays with
// it: while it is converted theMessages and g_nWarnings of this thread are its own. Talks to no
// user and writes nothing to the log, so that files may be converted side by side. When the run
// keeps its inputs' permission bits, the output gets those the input had when it was opened.
FileResult ConvertFile(const std::string& path, OutputFolder output, const KindRun& run);

// One file through the chain its kind's rows make for the run's versions: load (no record: the
// loader's answer); give up with Skipped when the kind does not write the run's output version;
// convert; write. The kind must read the run's input version.
ChainResult RunChain(const FileKind& kind, const FileWork& file, const KindRun& run);

// A file that never held still while it was read, however often it was read: it fails, with
// the message that says so, and nothing made of it counts.
FileResult NeverHeldStill(const std::string& path);
