#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How to start the built vantrel program.
struct RunOptions {
    std::string workingDirectory;
    // Given: standard input is a terminal that gets these keystrokes. Otherwise /dev/null.
    std::optional<std::string> terminalInput;
    // Standard error is a terminal; what the program writes there is caught all the same.
    bool terminalError = false;
    // Given: the largest file the program may write, in bytes.
    std::optional<long> fileSizeLimit;
    // Given: the most memory (address space) the program may take, in bytes.
    std::optional<long> memoryLimit;
    std::vector<std::string> environment;  // extra NAME=VALUE entries
    // The program starts with standard output and error closed.
    bool closedOutput = false;
    // Standard output is /dev/full: every write to it fails.
    bool fullOutput = false;
    // Given: the program runs as this user (and group of the same number), with no other groups.
    std::optional<unsigned> user;
    // Standard output is a pipe whose reader is gone: every write to it fails with EPIPE.
    bool closedPipeOutput = false;
    // Signals the program starts with ignored, as under nohup or a shell's &.
    std::vector<int> ignoredSignals;
    // Given: called with the program's process id once it is started, before it is waited for
    // (to signal it while it runs).
    std::function<void(pid_t)> whileRunning;
    // A program still running after this long is killed (it hangs): its status is then -1.
    int secondsAllowed = 60;
};

struct RunResult {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    int signal = 0;   // the signal that ended the program, when one did
    std::string out;
    std::string err;
};

RunResult RunVantrel(const std::vector<std::string>& arguments, const RunOptions& options);
