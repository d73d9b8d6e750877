/*
 * Starts the program once in a forked child and returns how it ended and what it wrote. The parent
 * opens terminals and the pipe before the fork, so that the child inherits them; the child sets up
 * its descriptors, limits, signals and user, then execs. The parent types the keystrokes, polls
 * until the child is reaped, and then collects the output. Exit statuses 120 to 123 come from a
 * failed step in the child's set-up.
 */
#include "tests/cli/run_vantrel.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/test_files.h"

namespace {

// The other side can be opened by its ptsname only after grantpt and unlockpt. The caller owns the
// descriptor and closes it.
int OpenTerminal() {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    return master;
}

// Reads what is waiting on a terminal's master side, without waiting for more.
void Drain(int master, std::string* into) {
    // -1 stands for "no terminal", so the polling loop can call this for both without asking.
    if (master < 0) return;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[256];
    ssize_t n;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0)
        if (into) into->append(buffer, static_cast<std::size_t>(n));
}

// Child side: never returns.
[[noreturn]] void StartChild(const std::vector<std::string>& arguments, const RunOptions& options,
                             const std::string& outPath, const std::string& errPath, int terminal,
                             int errorTerminal, const int* closedPipe) {
    if (::chdir(options.workingDirectory.c_str()) != 0) ::_exit(120);
    int in = -1;
    // The new session has no controlling terminal, so the terminal opened next can become it. The
    // one for standard error is opened with O_NOCTTY and doesn't take that place.
    if (terminal >= 0) {
        ::setsid();
        in = ::open(::ptsname(terminal), O_RDWR);
    } else {
        in = ::open("/dev/null", O_RDONLY);
    }
    int out = options.fullOutput ? ::open("/dev/full", O_WRONLY)
              : closedPipe       ? closedPipe[1]
                                 : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child's copy of the reading end must go too: while it is open the pipe has a reader, and
    // writes would not fail with EPIPE.
    if (closedPipe) ::close(closedPipe[0]);
    int err = errorTerminal >= 0 ? ::open(::ptsname(errorTerminal), O_RDWR | O_NOCTTY)
                                 : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(121);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The descriptors behind the copies are closed as well; 0 stays open, so files the program
    // opens may be given the numbers 1 and 2.
    if (options.closedOutput) {
        for (const int fd : {in, out, err, 1, 2}) ::close(fd);
    }
    if (options.fileSizeLimit) {
        rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                     static_cast<rlim_t>(*options.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.memoryLimit) {
        rlimit limit{static_cast<rlim_t>(*options.memoryLimit),
                     static_cast<rlim_t>(*options.memoryLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // An ignored signal stays ignored across execv, whereas a handler would be reset to the
    // default.
    for (const int signal : options.ignoredSignals) ::signal(signal, SIG_IGN);
    for (const std::string& entry : options.environment) ::putenv(const_cast<char*>(entry.c_str()));
    // The user changes last, since after setuid the process may no longer change its groups. The
    // capture files are already open, so the new user needs no right to open them.
    if (options.user && (::setgroups(0, nullptr) != 0 || ::setgid(*options.user) != 0 ||
                         ::setuid(*options.user) != 0))
        ::_exit(123);

    std::vector<char*> argv;
    std::string program = VANTREL_BINARY;
    argv.push_back(program.data());
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(122);
}

}  // namespace

RunResult RunVantrel(const std::vector<std::string>& arguments, const RunOptions& options) {
    TempDir capture;
    std::string outPath = capture / "stdout";
    std::string errPath = capture / "stderr";

    int terminal = options.terminalInput ? OpenTerminal() : -1;
    int errorTerminal = options.terminalError ? OpenTerminal() : -1;

    int pipeEnds[2] = {-1, -1};
    if (options.closedPipeOutput && ::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    const int* closedPipe = options.closedPipeOutput ? pipeEnds : nullptr;

    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0)
        StartChild(arguments, options, outPath, errPath, terminal, errorTerminal, closedPipe);
    // No one reads the pipe: the program is the only one that holds it, by its writing end.
    if (closedPipe) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    // Runs before the keystrokes are typed and before the deadline is set, so its own time doesn't
    // count against secondsAllowed.
    if (options.whileRunning) options.whileRunning(child);

    if (terminal >= 0) {
        // The keystrokes wait in the terminal's input queue until the program reads them.
        const std::string& keys = *options.terminalInput;
        // Must come before the first Drain, which makes the master side non-blocking.
        if (::write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("cannot type into the terminal");
    }
    // Drain the terminals so that the program never waits on a full queue.
    std::string errorText;
    int status = 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.secondsAllowed);
    // Pauses in microseconds: 100, 200, 400 and so on to 6400, then 10000 each time, so short runs
    // are noticed quickly.
    for (int pause = 100;; pause = std::min(pause * 2, 10000)) {
        // Asked before draining: once the child is reported done, the drains that follow still
        // pick up its last output.
        pid_t done = ::waitpid(child, &status, WNOHANG);
        Drain(terminal, nullptr);
        Drain(errorTerminal, &errorText);
        if (done == child) break;
        if (done < 0) throw std::runtime_error("waitpid failed");
        // The loop goes on after the kill, so that a later waitpid reaps the child.
        if (std::chrono::steady_clock::now() > deadline) ::kill(child, SIGKILL);
        ::usleep(static_cast<useconds_t>(pause));
    }
    if (terminal >= 0) ::close(terminal);
    if (errorTerminal >= 0) ::close(errorTerminal);

    RunResult result;
    // An exit with 1 gives status 1 and signal 0; a kill at the deadline gives status -1 and
    // signal SIGKILL.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // In these two cases no file was made at outPath, so out stays empty.
    if (!options.fullOutput && !options.closedPipeOutput) result.out = ReadFile(outPath);
    result.err = errorTerminal >= 0 ? errorText : ReadFile(errPath);
    return result;
}
