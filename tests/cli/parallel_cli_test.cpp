// A folder run on several threads says, logs, reports and writes exactly what it does on one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"

namespace {

namespace fs = std::filesystem;

struct Seen {
    int status;
    std::string out;
    std::vector<LogBlock> log;
    std::string report;
    std::map<std::string, std::string> outputs;
};

class ParallelRun : public CommandTest {
  protected:
    // The same folder of classes in a working folder of its own, converted with -j jobs.
    Seen RunWith(const std::string& jobs) {
        const std::string work = dir / ("j" + jobs);
        fs::create_directories(work + "/out");
        fs::copy(dir / "classes", work + "/classes", fs::copy_options::recursive);
        options.workingDirectory = work;
        RunResult result = Run({"-t", "class", "-s", "dir", "-o", "out", "-j", jobs, "--report",
                                "report.json", "classes"});
        Seen seen{result.status,
                  result.out,
                  ReadLogBlocks(work + "/Vantrel.log"),
                  ReadFile(work + "/report.json"),
                  {}};
        for (const std::string& name : ListDir(work + "/out"))
            seen.outputs[name] = ReadFile(work + "/out/" + name);
        return seen;
    }
};

TEST_F(ParallelRun, FourThreadsGiveWhatOneGivesWithFailuresAndACollision) {
    fs::create_directories(dir / "classes");
    const std::string mage = ReadFile(SourcePath("examples/classes/mage.class"));
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        std::string text;
        switch (i % 5) {
            case 0:  // a class of its own
                text = "Name Class" + n + "~\nMana " + n + "\nEnd\n";
                break;
            case 1:  // every one of these wants the name the first of them takes
                text = mage;
                break;
            case 2:  // a fault gives up the file
                text = "Name Broken" + n + "~\nThac0 junk\nEnd\n";
                break;
            case 3:  // warnings, then a good file
                text = "Name Warned" + n + "~\nColour red\nShade dark\nEnd\n";
                break;
            default:  // no name: no file can take it
                text = "Mana 3\nEnd\n";
                break;
        }
        WriteFile(dir / ("classes/c" + (i < 10 ? "0" + n : n) + ".class"), text);
    }
    fs::create_directories(dir / "classes/folder.class");

    const Seen one = RunWith("1");
    const Seen four = RunWith("4");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, one.status);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.log, one.log);
    EXPECT_EQ(four.report, one.report);
    EXPECT_EQ(four.outputs, one.outputs);
    EXPECT_EQ(one.outputs.size(), 17u);  // eight of their own, the first Mage, eight warned
    EXPECT_NE(one.out.find("Done.  17 Files Converted."), std::string::npos) << one.out;
}

}  // namespace
