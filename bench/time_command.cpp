// Runs a command a number of times and prints the best wall-clock time, the best processor
// time (user plus system, of the command and all its children) and the largest peak resident
// memory of any run, on one line: "wall_s cpu_s peak_kB". On a shared machine the best of
// several runs is the figure least disturbed by other work.
//   vantrel_bench_time RUNS COMMAND [ARGUMENTS...]
// The command's standard output goes to /dev/null. A command that fails ends the runs with exit
// status 1.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vantrel_bench_time RUNS COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    double bestWall = 0, bestCpu = 0;
    long peakKb = 0;
    for (int run = 0; run < runs; ++run) {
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
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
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
