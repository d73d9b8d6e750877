// Runs a command a number of times and prints the best wall-clock time, the best processor
// time (user plus system, of the command and all its children) and the largest peak resident
// memory of any run, on one line: "wall_s cpu_s peak_kB". On a shared machine the best of
// several runs is the figure least disturbed by other work.
//   vantrel_bench_time [--empty DIR] [--remove DIR] [--any-status] RUNS COMMAND [ARGUMENTS...]
// With --empty, everything in DIR is removed before each run, outside the timing, so that every
// run writes new files as the first one does: replacing a large file costs the file system the
// release of the old one's pages (and on ext4 an early write-back of the new one), which would
// otherwise be timed in every run but the first. --remove removes DIR itself, for a command
// that makes its output folder.
// The command's standard output goes to /dev/null. A command that fails ends the runs with exit
// status 1, unless --any-status is given (a run that is measured for its memory, whatever the
// converter thinks of its input).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Removes what DIR holds (and DIR itself when `itself`), and lets the file system settle before
// the next run.
bool Empty(const char* dir, bool itself) {
    std::error_code error;
    if (itself) {
        std::filesystem::remove_all(dir, error);
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            std::filesystem::remove_all(entry.path(), error);
            if (error) break;
        }
    }
    if (error) {
        std::fprintf(stderr, "vantrel_bench_time: cannot empty %s: %s\n", dir,
                     error.message().c_str());
        return false;
    }
    ::sync();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* emptied = nullptr;
    const char* removed = nullptr;
    bool anyStatus = false;
    while (argc > 1 && std::string_view(argv[1]).starts_with("--")) {
        const std::string_view option = argv[1];
        if (option == "--any-status") {
            anyStatus = true;
            argc -= 1;
            argv += 1;
        } else if ((option == "--empty" || option == "--remove") && argc > 2) {
            (option == "--empty" ? emptied : removed) = argv[2];
            argc -= 2;
            argv += 2;
        } else {
            argc = 0;  // not an option of ours
            break;
        }
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: vantrel_bench_time [--empty DIR] [--remove DIR] [--any-status] RUNS "
                     "COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    double bestWall = 0, bestCpu = 0;
    long peakKb = 0;
    for (int run = 0; run < runs; ++run) {
        if (emptied && !Empty(emptied, false)) return 1;
        if (removed && !Empty(removed, true)) return 1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            // What the command prints is not measured and would mix with the result line.
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDOUT_FILENO);
            ::execvp(argv[2], argv + 2);
            std::perror(argv[2]);
            std::_Exit(127);
        }
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) != child) {
            std::perror("wait4");
            return 1;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // 127: the command could not be started, whatever the statuses taken.
        const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) == 127 ||
                            (WEXITSTATUS(status) != 0 && !anyStatus);
        if (failed) {
            std::fprintf(stderr, "vantrel_bench_time: %s failed (status %d)\n", argv[2], status);
            return 1;
        }
        // wait4 gives the child's own times plus those of the children it waited for.
        const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        if (run == 0 || wall < bestWall) bestWall = wall;
        if (run == 0 || cpu < bestCpu) bestCpu = cpu;
        if (usage.ru_maxrss > peakKb) peakKb = usage.ru_maxrss;
    }
    std::printf("%.4f %.4f %ld\n", bestWall, bestCpu, peakKb);
    return 0;
}
