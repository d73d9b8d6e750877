// Signals and a closed standard output, sent to a running vantrel: a first signal stops the run
// between files and the program then ends by it, a second ends it at once, a signal ignored when
// it started stays ignored, and a reader that went away costs the account, never the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/cli/command_test.h"
#include "tests/cli/log_holder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kClasses = 100;

std::string ClassName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Class%03d", i);
    return name;
}

// A hundred classes of their own names in "classes/". The log is held by another process while
// the run starts: the run places its first output, then waits to log it, while its workers
// convert the files after it; a signal sent then finds every worker busy.
class SignalRun : public CommandTest {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "classes");
        const std::string mage = ReadFile(SourcePath("examples/classes/mage.class"));
        for (int i = 0; i < kClasses; ++i) {
            std::string text = mage;
            text.replace(text.find("Name        Mage~"), 17, "Name        " + ClassName(i) + "~");
            WriteFile(dir / ("classes/c" + std::to_string(i) + ".class"), text);
        }
        options.environment = {"VANTREL_LOG_WAIT=0.1,30"};
        options.secondsAllowed = 40;
    }

    RunResult RunClasses() {
        return Run({"-t", "class", "-s", "dir", "-o", "out", "-j", "4", "--report", "report.json",
                    "classes"});
    }

    // Waits until the run has placed its first output and stands waiting for the log.
    bool WaitForTheFirstOutput() const {
        for (int i = 0; i < 1000; ++i) {
            if (fs::exists(dir / "out/Class000.class")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// The run stops after the file in hand: the first file is logged and stays, no worker's output
// is placed, no temporary file is left, the account of the run is given (the report too), and
// the program ends by the signal.
TEST_F(SignalRun, AFirstSignalStopsTheRunBetweenFilesThenEndsItByTheSameSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::remove(dir / "Vantrel.log");
        fs::remove(dir / "report.json");
        LogHolder other(dir / "Vantrel.log");
        ASSERT_TRUE(other.Locked());
        bool sent = false;
        options.whileRunning = [&](pid_t child) {
            sent = WaitForTheFirstOutput() && ::kill(child, signal) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Release();
        };
        const RunResult result = RunClasses();
        ASSERT_TRUE(sent);
        EXPECT_EQ(result.signal, signal) << result.status << result.err;
        EXPECT_EQ(ListDir(dir / "out"), Lines{"Class000.class"});
        EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Class000.class"}}));
        const std::string stopped = std::string("The run was stopped by ") +
                                    (signal == SIGINT    ? "SIGINT"
                                     : signal == SIGTERM ? "SIGTERM"
                                                         : "SIGHUP") +
                                    " after 1 of its 100 files.\n";
        EXPECT_NE(result.out.find(stopped), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("Files that failed, and why:\n"), std::string::npos);
        const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
        EXPECT_EQ(report["end"], "stopped");
        EXPECT_EQ(report["files"].size(), 100u);
        EXPECT_EQ(report["totals"]["converted"], 1);
    }
}

// A second signal does not wait for the log: the program ends at once, by that signal, and
// leaves no temporary file of the files its workers had in hand.
TEST_F(SignalRun, ASecondSignalEndsTheRunAtOnce) {
    LogHolder other(dir / "Vantrel.log");
    ASSERT_TRUE(other.Locked());
    bool sent = false;
    options.whileRunning = [&](pid_t child) {
        sent = WaitForTheFirstOutput() && ::kill(child, SIGTERM) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sent = sent && ::kill(child, SIGINT) == 0;
    };
    const RunResult result = RunClasses();
    ASSERT_TRUE(sent);
    EXPECT_EQ(result.signal, SIGINT) << result.status << result.err;
    EXPECT_EQ(ListDir(dir / "out"), Lines{"Class000.class"});
    EXPECT_FALSE(Exists("report.json"));
    EXPECT_EQ(ReadFile(dir / "Vantrel.log"), "");
}

// Under nohup the hang-up is ignored, and a shell's & ignores SIGINT: the run goes on to its end.
TEST_F(SignalRun, ASignalIgnoredWhenTheProgramStartedStaysIgnored) {
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::remove(dir / "Vantrel.log");
        LogHolder other(dir / "Vantrel.log");
        ASSERT_TRUE(other.Locked());
        options.ignoredSignals = {signal};
        bool sent = false;
        options.whileRunning = [&](pid_t child) {
            sent = WaitForTheFirstOutput() && ::kill(child, signal) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Release();
        };
        const RunResult result = RunClasses();
        ASSERT_TRUE(sent);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ListDir(dir / "out").size(), static_cast<std::size_t>(kClasses));
        EXPECT_NE(result.out.find("Done.  100 Files Converted.\n"), std::string::npos);
    }
}

// A migration stops between files too: it names every file it did not come to, says it was
// stopped in its summary and its report, throws away the tree it was building (NEW is as it was,
// and nothing is left beside it) and ends by the signal.
TEST_F(SignalRun, AMigrationStopsBetweenFilesAndGivesItsAccount) {
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    const std::string mage = ReadFile(SourcePath("examples/classes/mage.class"));
    std::string list = "mage.class\ncleric.class\nthief.class\nwarrior.class\n";
    constexpr int kMany = 3000;
    for (int i = 0; i < kMany; ++i) {
        std::string text = mage;
        text.replace(text.find("Name        Mage~"), 17, "Name        " + ClassName(i) + "~");
        WriteFile(dir / ("game/classes/c" + std::to_string(i) + ".class"), text);
        list += "c" + std::to_string(i) + ".class\n";
    }
    WriteFile(dir / "game/classes/class.lst", list + "$\n");
    options.environment.clear();
    bool sent = false;
    // The classes made so far in the tree being built beside NEW.
    const auto classesMade = [&] {
        std::size_t made = 0;
        std::error_code none;
        for (fs::directory_iterator top(dir.Path(), none), end; !none && top != end;
             top.increment(none)) {
            if (top->path().filename().string().rfind(".new.vantrel-", 0) != 0) continue;
            std::error_code gone;
            for (fs::directory_iterator it(top->path() / "classes", gone); !gone && it != end;
                 it.increment(gone))
                ++made;
        }
        return made;
    };
    options.whileRunning = [&](pid_t child) {
        for (int i = 0; i < 4000 && !sent; ++i) {
            if (classesMade() >= 20) sent = ::kill(child, SIGTERM) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    const RunResult result = Run({"migrate", "-j", "2", "--report", "report.json", "game", "new"});
    ASSERT_TRUE(sent);
    EXPECT_EQ(result.signal, SIGTERM) << result.status << result.err;
    EXPECT_NE(
        result.out.find("The migration was stopped by SIGTERM.\nMigration of game into new:\n"),
        std::string::npos)
        << result.out.substr(0, 2000);
    EXPECT_NE(result.out.find("The new installation was not put in place (the migration was "
                              "stopped by SIGTERM): new is as it was.\n"),
              std::string::npos);
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
    EXPECT_EQ(report["finished"], false);
    std::size_t notConverted = 0;
    std::size_t notDone = 0;
    for (const nlohmann::json& failed : report["failed"]) {
        notConverted += failed["reason"] == "not converted: the run was stopped by SIGTERM";
        notDone += failed["reason"] == "not done: the migration was stopped by SIGTERM";
    }
    EXPECT_GT(notConverted, 0u);
    EXPECT_GT(notDone, 0u);  // the players and the kinds after them
    EXPECT_FALSE(fs::exists(dir / "new"));
    // The fixture's own classes are there too.
    EXPECT_EQ(ListDir(dir.Path()),
              (std::vector<std::string>{"classes", "game", "out", "report.json"}));
}

// At a prompt nobody answers, a migration would never come to its next file: a signal there ends
// it at once.
TEST_F(SignalRun, ASignalAtAPromptOfAMigrationEndsItAtOnce) {
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    options.environment.clear();
    options.terminalInput = "";
    options.secondsAllowed = 20;
    bool sent = false;
    options.whileRunning = [&](pid_t child) {
        // The areas, which need no list, come first; the classes' run then asks for its lists.
        for (int i = 0; i < 2000 && !fs::exists(dir / "new/area/Millbrook.are"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sent = ::kill(child, SIGTERM) == 0;
    };
    const RunResult result = Run({"migrate", "-i", "game", "new"});
    ASSERT_TRUE(sent);
    EXPECT_EQ(result.signal, SIGTERM) << result.status;
    EXPECT_FALSE(fs::exists(dir / "new/classes/Mage.class"));
}

// A reader that went away (`| head -1`): the migration goes on to its end, says once that its
// account could not be printed, and fails.
TEST_F(SignalRun, AClosedPipeOnStandardOutputCostsTheAccountNotTheRun) {
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    options.environment.clear();
    const RunResult whole = Run({"migrate", "game", "whole"});
    ASSERT_EQ(whole.status, 1) << whole.out;  // the sample game holds a broken area
    options.closedPipeOutput = true;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"migrate", "game", "new"},
          std::vector<std::string>{"-t", "class", "-s", "dir", "-o", "out", "classes"}}) {
        SCOPED_TRACE(arguments[0]);
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "vantrel: cannot write to standard output\n");
    }
    // Everything was done all the same.
    std::vector<std::string> wholeTree;
    std::vector<std::string> newTree;
    for (const auto& item : fs::recursive_directory_iterator(dir / "whole"))
        if (item.path().filename() != "Vantrel.log")
            wholeTree.push_back(fs::relative(item.path(), dir / "whole").string());
    for (const auto& item : fs::recursive_directory_iterator(dir / "new"))
        if (item.path().filename() != "Vantrel.log")
            newTree.push_back(fs::relative(item.path(), dir / "new").string());
    std::sort(wholeTree.begin(), wholeTree.end());
    std::sort(newTree.begin(), newTree.end());
    EXPECT_EQ(newTree, wholeTree);
    EXPECT_EQ(ListDir(dir / "out").size(), static_cast<std::size_t>(kClasses));
}

}  // namespace
