#include "core/run_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "core/output_file.h"
#include "core/temporary_files.h"
#include "tests/support/test_files.h"

namespace {

// Waits, in the child, for the waiting thread to have taken the first signal.
bool StopArrives() {
    for (int i = 0; i < 2000 && !run_signals::StopRequested(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return run_signals::StopRequested();
}

// In a child that writes an output and holds a hidden folder: a first signal during a loop only
// asks for a stop; the program then ends by it once the loop gave up (or at once on a second
// signal), and the temporary file, named or not, and the hidden folder are gone either way.
TEST(RunSignals, AStopRemovesWhatTheRunLeavesAndEndsByTheSignal) {
    struct Case {
        bool named;
        bool secondSignal;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.named) + std::to_string(c.secondSignal));
        TempDir dir;
        WriteFile(dir / "Big.are", "earlier");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            run_signals::Start();
            UnplacedFile::UseNamedTemporaries(c.named);
            std::filesystem::create_directories(dir / ".new.vantrel-hidden/area");
            WriteFile(dir / ".new.vantrel-hidden/area/limbo.are", "#AREA\n");
            temporary_files::RememberFolder(dir / ".new.vantrel-hidden");
            const run_signals::StopPoint loop;
            OutputFile out;
            if (!out.Open(dir.Path(), "Big", ".are")) ::_exit(2);
            out.Printf("%s\n", std::string(100, 'x').c_str());
            ::kill(::getpid(), SIGTERM);
            // The first signal asked for a stop and ended nothing.
            if (!StopArrives()) ::_exit(3);
            if (run_signals::StopSignal() != SIGTERM) ::_exit(4);
            if (c.secondSignal) {
                ::kill(::getpid(), SIGHUP);
                ::sleep(10);
                ::_exit(5);
            }
            run_signals::EndByStopSignal();
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.secondSignal ? SIGHUP : SIGTERM);
        EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Big.are"});
        EXPECT_EQ(ReadFile(dir / "Big.are"), "earlier");
    }
}

// Outside a loop (a list being edited) a first signal ends the program at once; a signal the
// program started with ignored never reaches it.
TEST(RunSignals, OutsideALoopASignalEndsAtOnceAndAnIgnoredOneStaysIgnored) {
    TempDir dir;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);
        run_signals::Start();
        WriteFile(dir / "list", "Wizard\n");
        temporary_files::Remember(dir / "list");
        ::kill(::getpid(), SIGHUP);
        ::usleep(200000);
        if (run_signals::StopRequested()) ::_exit(3);
        ::kill(::getpid(), SIGINT);
        ::sleep(10);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{});
}

// A child the program starts (an editor) gets the signals as the program got them: unblocked,
// and SIGPIPE not ignored unless it was ignored for the program too.
TEST(RunSignals, AChildStartsWithTheSignalsTheProgramStartedWith) {
    for (const bool pipeIgnored : {false, true}) {
        SCOPED_TRACE(pipeIgnored);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (pipeIgnored) ::signal(SIGPIPE, SIG_IGN);
            run_signals::Start();
            run_signals::RestoreInChild();
            sigset_t blocked;
            ::sigprocmask(SIG_SETMASK, nullptr, &blocked);
            for (int signal : {SIGINT, SIGTERM, SIGHUP})
                if (::sigismember(&blocked, signal)) ::_exit(3);
            struct sigaction pipe {};
            ::sigaction(SIGPIPE, nullptr, &pipe);
            ::_exit((pipe.sa_handler == SIG_IGN) == pipeIgnored ? 0 : 4);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
