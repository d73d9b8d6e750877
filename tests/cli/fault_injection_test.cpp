// Faults from outside the program: folders and files that cannot be written, a log held by
// another process, and hostile input files. Every case goes through the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "core/output_file.h"
#include "tests/cli/command_test.h"
#include "tests/cli/log_holder.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A working directory holding a copy of the sample game in "game/", its players also side by side
// in "game/players/" as a folder run takes them, and an empty "out/".
class FaultRun : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
        fs::create_directories(dir / "game/players");
        for (const char* player : {"i/Ilvara", "k/Korrin", "m/Mirela"})
            fs::copy_file(dir / (std::string("game/player/") + player),
                          dir / ("game/players/" + fs::path(player).filename().string()));
    }

    // The sample game's area folder holds a help file, a broken area and one that converts only
    // with --skip-unknown-sections beside the areas; some tests want only the areas that convert.
    void KeepOnlyTheAreasThatConvert() {
        fs::remove(dir / "game/area/help.are");
        fs::remove(dir / "game/area/ruins.are");
        fs::remove(dir / "game/area/watchtower.are");
    }

    RunResult ConvertClass(const std::string& input, const std::string& output = "out") {
        return Run({"-t", "class", "-o", output, input});
    }
};

// Started with standard output and error closed, the program writes what it would print there
// nowhere: never into the log, whose file would otherwise take the number of standard output.
TEST_F(FaultRun, ClosedStandardOutputLeavesTheLogToItsBlocks) {
    options.closedOutput = true;
    RunResult result = Run({"-t", "class", "-s", "dir", "-o", "out", "-j", "1", "game/classes"});
    EXPECT_EQ(result.status, 0);
    const std::string log = ReadFile(dir / "Vantrel.log");
    EXPECT_EQ(log.find("Done."), std::string::npos) << log;
    EXPECT_EQ(Log().size(), 4u);
}

// Texts that cannot be printed fail the run: the files converted, the account of them lost.
TEST_F(FaultRun, StandardOutputThatCannotBeWrittenFailsTheRun) {
    options.fullOutput = true;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-t", "class", "-o", "out", "game/classes/mage.class"},
          std::vector<std::string>{"migrate", "game", "new"}}) {
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 1) << arguments[0];
        EXPECT_EQ(result.err, "vantrel: cannot write to standard output\n") << arguments[0];
    }
    EXPECT_TRUE(Exists("out/Mage.class"));
}

TEST_F(FaultRun, OutputFolderThatCannotTakeTheFileIsReportedAndNothingIsWritten) {
    WriteFile(dir / "plain", "a plain file\n");
    // The log keeps the message as it is; the list of failed files says what is wrong there.
    const std::vector<std::pair<std::string, std::string>> outputs{
        {"nowhere", "nowhere: No such file or directory"},
        {"plain", "plain is not a folder"},
        {"plain/below", "plain/below: Not a directory"},
        {"nowhere/deeper", "nowhere/deeper: No such file or directory"},
    };
    for (const auto& [output, why] : outputs) {
        fs::remove(dir / "Vantrel.log");
        RunResult result = ConvertClass("game/classes/mage.class", output);
        EXPECT_EQ(result.status, 1) << output;
        EXPECT_EQ(result.out,
                  "Done.  0 Files Converted.\nFiles that failed, and why:\n"
                  "    game/classes/mage.class: Cannot open " +
                      output + "/Mage.class for writing: " + why + "\n")
            << output;
        EXPECT_EQ(Log(),
                  std::vector<LogBlock>{{"Cannot open " + output + "/Mage.class for writing"}})
            << output;
    }
    EXPECT_EQ(ReadFile(dir / "plain"), "a plain file\n");
    EXPECT_FALSE(Exists("nowhere"));
    EXPECT_EQ(ListDir(dir.Path()), (Lines{"Vantrel.log", "game", "out", "plain"}));
}

TEST_F(FaultRun, OutputFolderWithoutWritePermissionIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder whatever its permissions";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    RunResult result = ConvertClass("game/classes/mage.class", "locked");
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Done.  0 Files Converted.\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"Cannot open locked/Mage.class for writing"}});
    EXPECT_EQ(ListDir(dir / "locked"), Lines{});
}

TEST_F(FaultRun, WriteThatFailsHalfWayKeepsTheEarlierFileAndTheRunGoesOn) {
    // The mage's output is larger than the limit, the small class's is not.
    WriteFile(dir / "out/Mage.class", "the earlier mage\n");
    WriteFile(dir / "game/classes/small.class", "Name Small~\nEnd\n");
    WriteFile(dir / "game/classes/two.lst", "mage.class\nsmall.class\n$\n");
    options.fileSizeLimit = 1000;
    RunResult result = Run({"-t", "class", "-s", "list", "-o", "out", "game/classes/two.lst"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  1 Files Converted.\nFiles that failed, and why:\n"
              "    game/classes/mage.class: Cannot write out/Mage.class: File too large\n");
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Cannot write out/Mage.class"},
                                            {"Class File Created:", "out/Small.class"}}));
    EXPECT_EQ(ReadFile(dir / "out/Mage.class"), "the earlier mage\n");
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Mage.class", "Small.class"}));  // no temporary file
}

TEST_F(FaultRun, LogHeldByAnotherProcessIsWaitedForAndBothBlocksStayWhole) {
    LogHolder other(dir / "Vantrel.log");
    ASSERT_TRUE(other.Locked());
    // The other copy writes the first half of its block, the run starts, then the other copy
    // finishes its block and lets go. Had the run not waited, its block would split the other.
    ASSERT_TRUE(other.Write("\r\nOTHER:root  Vantrel 1.00 - 01/01/2026 00:00:00:\r\n"));
    std::thread finisher([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        other.Write("    first line of the other copy\r\n    second line of the other copy\r\n");
        other.Release();
    });
    RunResult result = ConvertClass("game/classes/mage.class");
    finisher.join();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\n");
    EXPECT_EQ(Log(), (std::vector<LogBlock>{
                         {"first line of the other copy", "second line of the other copy"},
                         {"Class File Created:", "out/Mage.class"}}));
}

// A log held by another process for longer than a run waits: the user is told once that the run
// waits, then it gives up as for a log that cannot be written; what was written stays.
TEST_F(FaultRun, LogHeldForTooLongIsWaitedForThenGivenUp) {
    LogHolder other(dir / "Vantrel.log");
    ASSERT_TRUE(other.Locked());
    options.environment = {"VANTREL_LOG_WAIT=0.2,1"};
    RunResult result = ConvertClass("game/classes/mage.class");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vantrel: Vantrel.log is locked by another process; waiting for it\n");
    EXPECT_EQ(
        result.out,
        "Class File Created:\nout/Mage.class\nERROR 11 Opening or Writing Log: Vantrel.log\n");
    EXPECT_TRUE(Exists("out/Mage.class"));
}

// The run that gives up on a held log names every gathered file it did not convert, with the
// log's state as the reason, in its list of failed files and in its report.
TEST_F(FaultRun, LogHeldForTooLongNamesEveryFileNotConverted) {
    LogHolder other(dir / "Vantrel.log");
    ASSERT_TRUE(other.Locked());
    options.environment = {"VANTREL_LOG_WAIT=0.1,0.5"};
    RunResult result = Run({"-t", "class", "-s", "dir", "-o", "out", "-j", "1", "--report",
                            "report.json", "game/classes"});
    EXPECT_EQ(result.status, 1);
    const std::string failure = "ERROR 11 Opening or Writing Log: Vantrel.log";
    EXPECT_EQ(result.out, "Class File Created:\nout/Cleric.class\n" + failure +
                              "\nFiles that failed, and why:\n"
                              "    game/classes/mage.class: " +
                              failure + "\n    game/classes/thief.class: " + failure +
                              "\n    game/classes/warrior.class: " + failure + "\n");
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
    ASSERT_EQ(report["files"].size(), 4u);
    EXPECT_EQ(report["files"][0]["converted"], true);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(report["files"][i]["converted"], false) << i;
        EXPECT_EQ(report["files"][i]["messages"], nlohmann::json::array({failure})) << i;
    }
    EXPECT_EQ(report["totals"]["gathered"], 4);
    EXPECT_EQ(report["totals"]["converted"], 1);
}

TEST_F(FaultRun, LogThatCannotBeOpenedEndsTheRunWithoutASummary) {
    // A directory (denied, as a folder that cannot be written is), and a link into a folder
    // that does not exist.
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[this] { fs::create_directories(dir / "Vantrel.log"); },
         "ERROR 5 Opening or Writing Log: Vantrel.log"},
        {[this] { fs::create_symlink("missing/Vantrel.log", dir / "Vantrel.log"); },
         "ERROR 2 Opening or Writing Log: Vantrel.log"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "Vantrel.log");
        c.make();
        RunResult result =
            Run({"-t", "class", "-o", "out", "--report", "report.json", "game/classes/mage.class"});
        EXPECT_EQ(result.status, 1) << c.message;
        // Said once, after what the file had to say, and no summary.
        EXPECT_EQ(result.out, "Class File Created:\nout/Mage.class\n" + c.message + "\n");
        // The report tells what happened: the file was converted, then the log ended the run.
        const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
        EXPECT_EQ(report["end"], "failed");
        EXPECT_EQ(report["totals"]["gathered"], 1);
        EXPECT_EQ(report["totals"]["converted"], 1);
        EXPECT_EQ(report["files"][0]["output"], "out/Mage.class");
        EXPECT_EQ(report["messages"].back(), c.message);
    }
}

// A log that is no regular file would lose every block (a device) or hang the run once no one
// reads it (a FIFO): it is refused as an invalid file before anything is written to it, and the
// run ends there as for any log that cannot be written.
TEST_F(FaultRun, LogThatIsNoRegularFileIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"fifo", [this] { ASSERT_EQ(::mkfifo((dir / "Vantrel.log").c_str(), 0666), 0); }},
        {"/dev/null", [this] { fs::create_symlink("/dev/null", dir / "Vantrel.log"); }},
        {"socket",
         [this] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = dir / "Vantrel.log";
             ASSERT_LT(path.size(), sizeof address.sun_path);
             std::copy(path.begin(), path.end(), address.sun_path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "Vantrel.log");
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        c.make();
        options.secondsAllowed = 20;
        RunResult result =
            Run({"-t", "class", "-s", "dir", "-o", "out", "-j", "1", "game/classes"});
        EXPECT_EQ(result.status, 1) << c.name;
        // The first file's block is refused: the run ends there, without a summary.
        EXPECT_EQ(result.out.find("Done."), std::string::npos) << c.name << ": " << result.out;
        EXPECT_NE(result.out.find("ERROR 6 Opening or Writing Log: Vantrel.log\n"),
                  std::string::npos)
            << c.name << ": " << result.out;
    }
    fs::remove_all(dir / "Vantrel.log");
}

TEST_F(FaultRun, LogWriteThatFailsHalfWayLeavesTheLogAsItWas) {
    // The log may grow by a few bytes only: the block is cut short by the file-size limit.
    std::string earlier = "\r\nHOST:root    Vantrel 1.00 - 01/01/2026 00:00:00:\r\n    old\r\n";
    earlier += std::string(400, '.') + "\r\n";
    WriteFile(dir / "Vantrel.log", earlier);
    options.fileSizeLimit = static_cast<long>(earlier.size()) + 20;
    RunResult result = ConvertClass("game/classes/thief.class");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("ERROR 13 Opening or Writing Log: Vantrel.log\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Done."), std::string::npos) << result.out;
    EXPECT_EQ(ReadFile(dir / "Vantrel.log"), earlier);
}

TEST_F(FaultRun, InputsThatCannotBeReadAreLoggedAndTheOthersConverted) {
    // A listed file that is gone by the time it is loaded, and one that is a directory.
    fs::create_directories(dir / "game/classes/folder.class");
    WriteFile(dir / "game/classes/some.lst", "mage.class\ngone.class\nfolder.class\nthief.class\n");
    RunResult result = Run({"-t", "class", "-s", "list", "-o", "out", "game/classes/some.lst"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  2 Files Converted.\n"
              "Files that failed, and why:\n"
              "    game/classes/gone.class: No such file or directory\n"
              "    game/classes/folder.class: is a folder\n");
    EXPECT_EQ(Log(),
              (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"},
                                     {"LoadV14ClassFile: Can not open: game/classes/gone.class"},
                                     {"LoadV14ClassFile: Can not open: game/classes/folder.class"},
                                     {"Class File Created:", "out/Thief.class"}}));
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Mage.class", "Thief.class"}));
}

// Inputs that are no regular file (a FIFO nobody writes to, a device that never ends, a folder)
// fail to open like a missing file, at once, however they are selected.
TEST_F(FaultRun, InputsThatAreNoRegularFileFailToOpenWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "game/races/fifo.race").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "game/races/zero.race").c_str()), 0);
    fs::create_directories(dir / "game/races/folder.race");
    ASSERT_EQ(::mkfifo((dir / "game/races/fifo.lst").c_str(), 0600), 0);
    WriteFile(dir / "game/races/some.lst", "fifo.race\nzero.race\nfolder.race\nhuman.race\n");
    options.secondsAllowed = 20;
    auto cannotOpen = [](const std::string& loader, const std::string& path) {
        return LogBlock{loader + ": Can not open: " + path};
    };
    const LogBlock human = {"Race File Created:", "out/Human.race"};
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::vector<LogBlock> log;
    };
    const Case cases[] = {
        {{"-t", "race", "game/races/fifo.race"},
         1,
         {cannotOpen("LoadV14RaceFile", "game/races/fifo.race")}},
        {{"-t", "class", "/dev/zero"}, 1, {cannotOpen("LoadV14ClassFile", "/dev/zero")}},
        {{"-t", "player", "-f", "k1", "game/races/zero.race"},
         1,
         {cannotOpen("LoadV1pFile", "game/races/zero.race")}},
        {{"-t", "area", "game/races/fifo.race"},
         1,
         {cannotOpen("LoadV14AreaFile", "game/races/fifo.race")}},
        {{"-t", "race", "-s", "list", "game/races/some.lst"},
         1,
         {cannotOpen("LoadV14RaceFile", "game/races/fifo.race"),
          cannotOpen("LoadV14RaceFile", "game/races/zero.race"),
          cannotOpen("LoadV14RaceFile", "game/races/folder.race"), human}},
        {{"-t", "race", "-s", "list", "game/races/fifo.lst"}, 1, {}},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "Vantrel.log");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end() - 1, {"-o", "out"});
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, c.status) << arguments.back();
        EXPECT_EQ(Log(), c.log) << arguments.back();
    }

    fs::remove(dir / "Vantrel.log");
    RunResult folder = Run({"-t", "race", "-s", "dir", "-o", "out", "game/races"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out.rfind("Done.  4 Files Converted.\n", 0), 0u) << folder.out;
    const std::vector<LogBlock> log = Log();
    for (const std::string name : {"fifo.race", "folder.race", "zero.race"})
        EXPECT_NE(
            std::find(log.begin(), log.end(), cannotOpen("LoadV14RaceFile", "game/races/" + name)),
            log.end())
            << name;
}

// A race or class list that is there but cannot be read leaves the built-in names in its place,
// which may give a player another class: a counted warning of its own says so, first. A list
// that names nothing falls back without a word, as before.
TEST_F(FaultRun, ListsThatCannotBeReadAreAWarningOfTheirOwn) {
    const std::string classList = "game/player/../classes/class.lst";
    const std::string raceList = "game/races/race.lst";
    auto warning = [](const std::string& path, const std::string& names) {
        return "Warning: " + path + " cannot be read; the built-in " + names +
               " names are used instead.";
    };
    struct Case {
        std::function<void()> spoil;
        std::vector<std::string> arguments;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {[this] { fs::create_directory(dir / "game/classes/class.lst"); },
         {"-t", "player", "-f", "k1", "game/player/Ilvara.dat"},
         {warning(classList, "class")}},
        {[this, raceList] {
             fs::create_directory(dir / "game/classes/class.lst");
             ASSERT_EQ(::mkfifo((dir / raceList).c_str(), 0600), 0);
         },
         {"-t", "race", "game/races/elf.race"},
         {warning(raceList, "race"), warning("game/races/../classes/class.lst", "class")}},
        {[this] { WriteFile(dir / "game/classes/class.lst", "* no class here\n$\n"); },
         {"-t", "player", "-f", "k1", "game/player/Ilvara.dat"},
         {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "game");
        fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
        // A player file in the player folder itself finds the lists beside that folder.
        fs::copy_file(dir / "game/player/i/Ilvara", dir / "game/player/Ilvara.dat");
        fs::remove_all(dir / "game/classes/class.lst");
        fs::remove_all(dir / raceList);
        c.spoil();
        for (bool check : {false, true}) {
            fs::remove(dir / "Vantrel.log");
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end() - 1, {"-o", "out"});
            if (check) arguments.insert(arguments.begin(), "--check");
            RunResult result = Run(arguments);
            const std::string shown = arguments.back() + (check ? " checked" : "");
            EXPECT_EQ(result.status, 0) << shown;
            std::string warnings;
            for (const std::string& text : c.warnings) warnings += text + "\n";
            const std::string count =
                "There were " + std::to_string(c.warnings.size()) + " warnings.";
            if (c.warnings.empty()) {
                EXPECT_EQ(result.out.find("There were"), std::string::npos) << shown;
            } else {
                EXPECT_NE(result.out.find(count), std::string::npos) << shown << result.out;
            }
            if (check) {
                EXPECT_EQ(result.out.substr(0, warnings.size()), warnings) << shown;
                continue;
            }
            const std::vector<LogBlock> log = Log();
            ASSERT_GE(log.size(), c.warnings.size()) << shown;
            for (std::size_t i = 0; i < c.warnings.size(); ++i)
                EXPECT_EQ(log[i], LogBlock{c.warnings[i]}) << shown;
        }
    }
}

// A file that says millions of things (each junk line is an unknown key) ends in its messages
// and the summary under a memory limit, never in an abort.
TEST_F(FaultRun, MillionsOfMessagesFitInModestMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
    std::string junk;
    for (int i = 0; i < 8000000; ++i) junk += "x\n";
    WriteFile(dir / "game/races/junk.race", junk);
    options.memoryLimit = 1500000L * 1024;
    RunResult result = Run({"-t", "race", "-o", "out", "game/races/junk.race"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string summary =
        "ReadLine (8000000): EOF encountered on read.\nDone.  0 Files Converted.\n"
        "There were 8000000 warnings. See Log file for details.\n"
        "Files that failed, and why:\n"
        "    game/races/junk.race: ReadLine (8000000): EOF encountered on read.\n";
    ASSERT_GE(result.out.size(), summary.size());
    EXPECT_EQ(result.out.substr(result.out.size() - summary.size()), summary);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 8000005);
}

TEST_F(FaultRun, HostileBytesEndInAMessageNeverInACrash) {
    std::mt19937 random(20261215);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string hugeLine(10 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"random bytes", noise},
        {"a 10 MB line", hugeLine},
        {"a 10 MB name", "Name " + hugeLine + "~\nEnd\n"},
        {"a 10 MB skill line", "Name Big~\nSkill " + hugeLine + " 1 90\nEnd\n"},
        {"NUL bytes in a name", std::string("Name Ma\0ge~\nEnd\n", 16)},
        {"NUL bytes alone", std::string(4096, '\0')},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        WriteFile(dir / "game/classes/hostile.class", c.bytes);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        RunResult result = ConvertClass("game/classes/hostile.class");
        EXPECT_TRUE(result.status == 0 || result.status == 1) << c.name << ": " << result.status;
        EXPECT_NE(result.out.find("Files Converted."), std::string::npos) << c.name;
        for (const std::string& name : ListDir(dir / "out"))
            EXPECT_NE(name.rfind(kTemporaryPrefix, 0), 0u)
                << c.name << ": a temporary file is left: " << name;
    }
}

TEST_F(FaultRun, HostileBytesInEveryFileTypeEndTheFileNotTheProgram) {
    std::mt19937 random(1215);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::vector<std::string> contents = {noise, std::string(10 * 1024 * 1024, '#'),
                                               std::string(4096, '\0')};
    // The input lies where the run finds its lists and its skill table.
    const std::vector<std::vector<std::string>> runs = {
        {"-t", "race", "game/races/hostile.race"},
        {"-t", "area", "game/area/hostile.are"},
        {"-t", "player", "-f", "k1", "game/player/hostile.dat"},
        {"-t", "player", "-f", "1.02a", "game/player/hostile.dat"},
        {"-t", "skill", "-f", "1.4", "game/system/hostile.dat"},
        {"-t", "herb", "-f", "1.02a", "game/system/hostile.dat"},
    };
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t i = 0; i < contents.size(); ++i) {
            WriteFile(dir / run.back(), contents[i]);
            fs::remove_all(dir / "out");
            fs::create_directories(dir / "out");
            std::vector<std::string> arguments = run;
            arguments.insert(arguments.end() - 1, {"-o", "out"});
            RunResult result = Run(arguments);
            EXPECT_TRUE(result.status == 0 || result.status == 1)
                << run.back() << " #" << i << ": " << result.status << result.err;
            for (const std::string& name : ListDir(dir / "out"))
                EXPECT_NE(name.rfind(kTemporaryPrefix, 0), 0u)
                    << run.back() << " #" << i << ": a temporary file is left: " << name;
        }
    }
}

TEST_F(FaultRun, NamesThatWouldLeaveTheOutputFolderOrHideAFileAreRefused) {
    // An empty name would give the hidden ".class" that the next nameless class replaces.
    for (const std::string name : {"../escape", "a/b", "/abs", "",
                                   "del\x7f"
                                   "ete"}) {
        fs::remove(dir / "Vantrel.log");
        WriteFile(dir / "game/classes/odd.class", "Name " + name + "~\nEnd\n");
        RunResult result = ConvertClass("game/classes/odd.class");
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.out,
                  "Done.  0 Files Converted.\nFiles that failed, and why:\n"
                  "    game/classes/odd.class: Cannot open out/" +
                      name + ".class for writing\n")
            << name;
        ASSERT_FALSE(Log().empty()) << name;
        EXPECT_EQ(Log().back().back(), "Cannot open out/" + name + ".class for writing") << name;
    }
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
    EXPECT_EQ(ListDir(dir.Path()), (Lines{"Vantrel.log", "game", "out"}));

    // ".." alone is an ordinary file name once the extension follows it.
    WriteFile(dir / "game/classes/odd.class", "Name ..~\nEnd\n");
    RunResult result = ConvertClass("game/classes/odd.class");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ListDir(dir / "out"), Lines{"...class"});
}

// Each sample folder of a file type, with the options of a directory run. A class or race file
// that ends early is read as if it ended in "End" (a player file as if in "#End"), so a
// corrupt one of those also has a number that is none on its second line.
struct SampleFolder {
    std::string folder;
    std::vector<std::string> options;
    std::string badSecondLine;
};

const std::vector<SampleFolder>& SampleFolders() {
    static const std::vector<SampleFolder> folders = {
        {"game/classes", {"-t", "class"}, "Thac0 junk\n"},
        {"game/races", {"-t", "race"}, "Hit junk\n"},
        {"game/area", {"-t", "area"}, ""},
        {"game/players", {"-t", "player", "-f", "1.02a"}, "Level junk\n"},
    };
    return folders;
}

TEST_F(FaultRun, CarriageReturnLineFeedFilesConvertAsLineFeedFiles) {
    KeepOnlyTheAreasThatConvert();
    for (const SampleFolder& sample : SampleFolders()) {
        fs::copy(dir / sample.folder, dir / (sample.folder + "-crlf"), fs::copy_options::recursive);
        for (const std::string& name : ListDir(dir / (sample.folder + "-crlf"))) {
            std::string path = dir / (sample.folder + "-crlf/" + name);
            std::string crlf;
            for (char c : ReadFile(path))
                crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            WriteFile(path, crlf);
        }
        fs::create_directories(dir / "lf");
        fs::create_directories(dir / "crlf");
        std::vector<std::string> arguments = sample.options;
        arguments.insert(arguments.end(), {"-s", "dir", "-o", "lf", sample.folder});
        RunResult lf = Run(arguments);
        arguments.back() = sample.folder + "-crlf";
        arguments[arguments.size() - 2] = "crlf";
        RunResult crlf = Run(arguments);
        EXPECT_EQ(lf.status, 0) << sample.folder << lf.out;
        EXPECT_EQ(crlf.out, lf.out) << sample.folder;
        ASSERT_EQ(ListDir(dir / "crlf"), ListDir(dir / "lf")) << sample.folder;
        for (const std::string& name : ListDir(dir / "lf"))
            EXPECT_EQ(ReadFile(dir / ("crlf/" + name)), ReadFile(dir / ("lf/" + name)))
                << sample.folder << "/" << name;
        fs::remove_all(dir / "lf");
        fs::remove_all(dir / "crlf");
    }
}

TEST_F(FaultRun, OneCorruptFileInTheSampleGameLosesNoOtherFile) {
    KeepOnlyTheAreasThatConvert();
    for (const SampleFolder& sample : SampleFolders()) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::remove(dir / "Vantrel.log");
        std::vector<std::string> arguments = sample.options;
        arguments.insert(arguments.end(), {"-s", "dir", "-o", "out", sample.folder});
        RunResult whole = Run(arguments);
        ASSERT_EQ(whole.status, 0) << sample.folder << whole.out;
        Lines expected = ListDir(dir / "out");
        ASSERT_GE(expected.size(), 2u) << sample.folder;

        // The first half of the second file (in name order), ending in stray bytes, lies
        // between the first and the second: "cleric.class", "clericz.class", "mage.class"...
        std::vector<std::string> inputs;
        for (const std::string& name : ListDir(dir / sample.folder))
            if (name.find(".lst") == std::string::npos) inputs.push_back(name);
        std::string second = ReadFile(dir / (sample.folder + "/" + inputs.at(1)));
        std::string corrupt = second.substr(0, second.size() / 2) + std::string("\0\x01\xff", 3);
        corrupt.insert(corrupt.find('\n') + 1, sample.badSecondLine);
        std::string corruptName = inputs.at(0);
        std::size_t dot = corruptName.rfind('.');
        corruptName.insert(dot == std::string::npos ? corruptName.size() : dot, "z");
        WriteFile(dir / (sample.folder + "/" + corruptName), corrupt);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        RunResult withCorrupt = Run(arguments);
        EXPECT_EQ(withCorrupt.status, 1) << sample.folder << withCorrupt.out;
        EXPECT_NE(
            withCorrupt.out.find("Done.  " + std::to_string(expected.size()) + " Files Converted."),
            std::string::npos)
            << sample.folder << withCorrupt.out;
        EXPECT_EQ(ListDir(dir / "out"), expected) << sample.folder;
        fs::remove(dir / (sample.folder + "/" + corruptName));
    }
}

}  // namespace
