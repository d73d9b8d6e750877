// A run never replaces a file it reads, an output it wrote earlier, or the file its report goes
// to; a check of the same run reports the same refusals. A run that gathers nothing says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

class OwnFiles : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    }

    // The run, then the same run as a check: both must say and count the same.
    RunResult RunAndCheck(const std::vector<std::string>& arguments) {
        std::vector<std::string> check = arguments;
        check.insert(check.begin(), "--check");
        checked = Run(check);
        return Run(arguments);
    }

    RunResult checked;
};

struct Refusal {
    std::string name;
    std::string workingFolder;  // below the test's folder
    std::vector<std::string> arguments;
    std::string refused;    // the output refused, as the run names it
    std::string why;        // the line after "Cannot open ... for writing"
    std::string untouched;  // an input that must keep its bytes, below the working folder
    std::string converted;  // what the summary counts
};

TEST_F(OwnFiles, AnOutputNeverReplacesAnInputOrAnEarlierOutputOfTheRun) {
    // An area named after another input of a folder run, read after it.
    WriteFile(dir / "game/area/a.are", "#AREA harbor~\n#VERSION 1\n#$\n");
    // Two classes of one name in one folder run.
    fs::copy_file(dir / "game/classes/mage.class", dir / "game/classes/zmage.class");
    // A Kestrune 1.xx player file bears the name its output takes.
    fs::copy_file(dir / "game/player/i/Ilvara", dir / "game/player/Ilvara.dat");
    const std::vector<Refusal> cases = {
        {"a player file converted where it lies",
         "game/player",
         {"-t", "player", "-f", "k1", "Ilvara.dat"},
         "./Ilvara.dat",
         "./Ilvara.dat is an input file of this run and is not replaced.",
         "Ilvara.dat",
         "0"},
        {"an area named after a later input",
         ".",
         {"-t", "area", "-s", "dir", "-o", "game/area", "game/area"},
         "game/area/harbor.are",
         "game/area/harbor.are is an input file of this run and is not replaced.",
         "game/area/harbor.are",
         "2"},
        {"two classes of one name",
         ".",
         {"-t", "class", "-s", "dir", "-o", "out", "game/classes"},
         "out/Mage.class",
         "out/Mage.class was written from game/classes/mage.class earlier in this run and is "
         "not replaced.",
         "game/classes/zmage.class",
         "4"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        options.workingDirectory = dir / c.workingFolder;
        const std::string kept = ReadFile(dir / c.workingFolder + "/" + c.untouched);
        RunResult result = RunAndCheck(c.arguments);

        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(checked.status, 1);
        EXPECT_EQ(result.out.rfind("Done.  " + c.converted + " Files Converted.", 0), 0u)
            << result.out;
        const std::string refusal =
            "    Cannot open " + c.refused + " for writing\n    " + c.why + "\n";
        EXPECT_NE(checked.out.find(refusal), std::string::npos) << checked.out;
        EXPECT_NE(checked.out.find("Done.  " + c.converted + " Files Converted."),
                  std::string::npos)
            << checked.out;
        EXPECT_EQ(ReadFile(dir / c.workingFolder + "/" + c.untouched), kept);
        bool logged = false;
        for (const LogBlock& block : ReadLogBlocks(dir / c.workingFolder + "/Vantrel.log"))
            logged =
                logged || block == LogBlock{"Cannot open " + c.refused + " for writing", c.why};
        EXPECT_TRUE(logged);
    }
}

TEST_F(OwnFiles, AReportMayNotReplaceAnInputOrTheLogNorAnOutputTheReport) {
    WriteFile(dir / "Vantrel.log", "history\r\n");
    // Runs that would end before they gathered a file: a list naming none, an area without a
    // skill table, a broken skill table, a folder that is not there.
    WriteFile(dir / "game/classes/none.lst", "* nothing here\n");
    fs::create_directories(dir / "lone");
    fs::copy_file(dir / "game/area/harbor.are", dir / "lone/harbor.are");
    fs::create_directories(dir / "broken/area");
    fs::create_directories(dir / "broken/system");
    fs::copy_file(dir / "game/area/harbor.are", dir / "broken/area/harbor.are");
    WriteFile(dir / "broken/system/skills.dat", "#SKILL\nName junk~\nSlot x\n");
    // Places a report would take from something that is not a plain file of the user's.
    WriteFile(dir / "elsewhere.json", "kept\n");
    fs::create_symlink("elsewhere.json", dir / "link.json");
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;  // --report and its path come first
        std::string refusal;
    };
    const Case cases[] = {
        {{"--report", "game/classes/mage.class", "-t", "class", "-s", "dir", "game/classes"},
         "the report would replace game/classes/mage.class, an input file of this run"},
        {{"--report", "game/classes/class.lst", "-t", "class", "-s", "list",
          "game/classes/class.lst"},
         "the report would replace game/classes/class.lst, an input file of this run"},
        {{"--report", "game/races/race.lst", "-t", "race", "game/races/elf.race"},
         "the report would replace game/races/race.lst, an input file of this run"},
        {{"--report", "game/system/skills.dat", "-t", "area", "game/area/harbor.are"},
         "the report would replace game/system/skills.dat, an input file of this run"},
        {{"--report", "./Vantrel.log", "-t", "class", "game/classes/mage.class"},
         "the report would replace the log file Vantrel.log"},
        {{"--report", "game/classes/none.lst", "-t", "class", "-s", "list",
          "game/classes/none.lst"},
         "the report would replace game/classes/none.lst, an input file of this run"},
        {{"--report", "lone/harbor.are", "-t", "area", "lone/harbor.are"},
         "the report would replace lone/harbor.are, an input file of this run"},
        {{"--report", "broken/system/skills.dat", "-t", "area", "broken/area/harbor.are"},
         "the report would replace broken/system/skills.dat, an input file of this run"},
        {{"--report", "Vantrel.log", "-t", "class", "-s", "dir", "nowhere"},
         "the report would replace the log file Vantrel.log"},
        {{"--report", "link.json", "-t", "class", "game/classes/mage.class"},
         "the report would replace link.json, which is not a regular file"},
        {{"--report", "pipe.json", "-t", "class", "game/classes/mage.class"},
         "the report would replace pipe.json, which is not a regular file"},
    };
    for (const Case& c : cases) {
        for (bool check : {false, true}) {
            std::vector<std::string> arguments = c.arguments;
            if (check) arguments.insert(arguments.begin(), "--check");
            const std::string& report = c.arguments[1];
            // What is in the report's place keeps its bytes (a FIFO is not read: it has none).
            const bool plain = fs::is_regular_file(fs::symlink_status(dir / report));
            const std::string kept = plain ? ReadFile(dir / report) : "";
            RunResult result = Run(arguments);
            EXPECT_EQ(result.status, 2) << report;
            EXPECT_EQ(result.err, "vantrel: " + c.refusal + "\n") << report;
            EXPECT_EQ(result.out, "") << report;
            if (plain) {
                EXPECT_EQ(ReadFile(dir / report), kept) << report;
            }
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(ReadFile(dir / "elsewhere.json"), "kept\n");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.json"));
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
    EXPECT_EQ(ReadFile(dir / "Vantrel.log"), "history\r\n");

    // An output that would take the report's place is refused; the report is written there.
    RunResult result =
        Run({"--report", "out/Mage.class", "-t", "class", "-o", "out", "game/classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Log().back(),
              (LogBlock{"Cannot open out/Mage.class for writing",
                        "out/Mage.class is where the report of this run goes and is not "
                        "replaced."}));
    EXPECT_EQ(ReadFile(dir / "out/Mage.class").substr(0, 1), "{");
}

TEST_F(OwnFiles, ARunThatGathersNothingSaysWhy) {
    fs::create_directories(dir / "empty");
    WriteFile(dir / "comments.lst", "* nothing here\n$\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Case cases[] = {
        {{"-s", "list", "missing.lst"}, "cannot read the list file missing.lst"},
        {{"-s", "list", "comments.lst"}, "the list file comments.lst names no file to convert"},
        {{"-s", "dir", "empty"}, "the folder empty holds no .class file"},
        {{"-s", "dir", "missing"}, "there is no folder missing"},
        {{"-s", "dir", "-e", "", "empty"}, "the folder empty holds no file without an extension"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"-t", "class"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 1) << c.reason;
        EXPECT_EQ(result.err, "vantrel: " + c.reason + "\n");
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
