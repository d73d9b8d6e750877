#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Every entry under a folder with the bytes of the files, to tell whether a run touched it.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    // A map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // returned the entries in.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // Folders get a fixed mark instead of being skipped, so that a new empty folder also makes
        // two snapshots differ.
        entries[name] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<dir>";
    }
    return entries;
}

// Json::parse throws on malformed text, so a report cut short fails the test here rather than in a
// later comparison.
Json ReadJson(const std::string& path) {
    return Json::parse(ReadFile(path));
}

// The messages of every file of a report that said anything, one list per file.
std::vector<LogBlock> MessageBlocks(const Json& report) {
    // The report is const, and operator[] on a const Json must not be given a missing key:
    // "files", and "messages" in each file, have to be present even when they are empty.
    std::vector<LogBlock> blocks;
    for (const Json& file : report["files"])
        if (!file["messages"].empty()) blocks.push_back(file["messages"].get<LogBlock>());
    return blocks;
}

// The sample game, whose area folder holds a help file, a broken area and one with sections of
// a later server beside the others, and an earlier converted area in the output folder.
class SampleGameCheck : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir.Path(), fs::copy_options::recursive);
        // This is the very name the harbor area converts to. A check that wrote its output would
        // replace the text "earlier", and the snapshots would then differ even though the list of
        // names stayed the same.
        WriteFile(dir / "out/Saltmarsh Harbor.are", "earlier");
    }
};

TEST_F(SampleGameCheck, ChangesNothingOnDiskAndListsEachFileWithItsMessages) {
    const auto before = Snapshot(dir.Path());
    RunResult result = Run({"--check", "-s", "dir", "-o", "out", "area"});
    EXPECT_EQ(result.status, 1);  // the broken area is not converted, as in a normal run
    EXPECT_EQ(result.out,
              "area/harbor.are\n"
              "    Area File Created:\n"
              "    out/Saltmarsh Harbor.are\n"
              "area/help.are\n"
              "    area/help.are: No Area name Found.\n"
              "area/millbrook.are\n"
              "    area/millbrook.are: No Version Found, Assuming Ver 0.\n"
              "    Warning: Invalid Mob race (95) for #3003. Set to HUMAN.\n"
              "    ResetError: No Mob for reset 'E' 1 3011 0 1.\n"
              "    Area File Created:\n"
              "    out/Millbrook.are\n"
              "area/ruins.are\n"
              "    Resets: Old Ruins (1) bad command 'X'.\n"
              "    Unable to load Area file Old Ruins\n"
              "    Error at line #12\n"
              "area/watchtower.are\n"
              "    Bad section name: DERIVATIVES.\n"
              "    Unable to load Area file The Watchtower\n"
              "    Error at line #4\n"
              "Done.  2 Files Converted.\n"
              "There were 1 warnings. See Log file for details.\n"
              "1 area failed only on sections that --skip-unknown-sections passes over: with it, "
              "it converts.\n"
              "Files that failed, and why:\n"
              "    area/help.are: No Area name Found.\n"
              "    area/ruins.are: Resets: Old Ruins (1) bad command 'X'.\n"
              "    area/watchtower.are: Bad section name: DERIVATIVES.\n");
    EXPECT_EQ(result.err, "");

    // Every other file type and selection mode, interactive or not: the same.
    const std::vector<std::vector<std::string>> others = {
        {"-t", "class", "-s", "list", "classes/class.lst"},
        {"-t", "race", "-s", "list", "-i", "races/race.lst"},
        {"-t", "player", "-f", "1.02a", "-s", "dir", "player/k"},
        {"-t", "skill", "system/skills.dat"},
        {"-t", "herb", "-i", "system/herbs.dat"},
        {"-t", "class", "--to", "k1", "classes/mage.class"},
    };
    TempDir reports;  // outside the game, so that only the game is compared
    for (std::vector<std::string> arguments : others) {
        arguments.insert(arguments.end(), {"--check", "--report", reports / "r.json", "-o", "out"});
        result = Run(arguments);
        EXPECT_EQ(result.status, arguments[2] == "--to" ? 1 : 0) << arguments[1] << result.out;
        EXPECT_NE(result.out.find("Done.  "), std::string::npos) << result.out;
        const Json report = ReadJson(reports / "r.json");
        EXPECT_EQ(report["check"], true);
        EXPECT_EQ(report["files"].size(), report["totals"]["gathered"]) << arguments[1];
        EXPECT_GT(report["files"].size(), 0u) << arguments[1];
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// The same check with a report: the report is the only file that appears, and it holds what
// the listing showed.
TEST_F(SampleGameCheck, CombinesWithAReport) {
    const auto before = Snapshot(dir.Path());
    RunResult result = Run({"--check", "--report", "check.json", "-s", "dir", "-o", "out", "area"});
    EXPECT_EQ(result.status, 1);
    auto after = Snapshot(dir.Path());
    ASSERT_EQ(after.count("check.json"), 1u);
    after.erase("check.json");
    EXPECT_EQ(after, before);

    const Json report = ReadJson(dir / "check.json");
    EXPECT_EQ(report["check"], true);
    EXPECT_EQ(report["finished"], true);
    ASSERT_EQ(report["files"].size(), 5u);
    const Json& ruins = report["files"][3];
    EXPECT_EQ(ruins["path"], "area/ruins.are");
    EXPECT_TRUE(ruins["output"].is_null());
    EXPECT_EQ(ruins["converted"], false);
    EXPECT_EQ(ruins["messages"],
              Json::array({"Resets: Old Ruins (1) bad command 'X'.",
                           "Unable to load Area file Old Ruins", "Error at line #12"}));
    EXPECT_EQ(report["files"][0]["output"], "out/Saltmarsh Harbor.are");  // would be replaced
    EXPECT_EQ(report["files"][2]["warnings"], 1);
    EXPECT_EQ(report["files"][4]["failedOnUnknownSections"], true);
    EXPECT_EQ(report["totals"], Json::parse(R"({"gathered": 5, "converted": 2, "warnings": 1,
                                                "danglingReferences": 0,
                                                "failedOnUnknownSections": 1})"));
}

// Areas that refer to one another: "world/" holds north.are and south.are, which reset, guard
// and lead into each other, and east.are, which also names things nobody defines.
class WorldCheck : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("tests/fixtures/area/world"), dir / "world");
        AddSkillTable();
        // Names in a list are taken relative to the list's own folder, so "north.are" is reported
        // as "world/north.are". The "$" line adds no file. The list lies among the areas, yet a
        // directory run over "world" still gathers just the three areas.
        WriteFile(dir / "world/two.lst", "north.are\nsouth.are\n$\n");
    }
};

// The list leaves out east.are, so the run holds just the two areas that complete each other.
// References are judged against all the areas of a run, not one file at a time.
TEST_F(WorldCheck, AreasThatDefineWhatTheOtherNamesReportNothing) {
    RunResult result =
        Run({"--check", "--report", "r.json", "-s", "list", "-o", "out", "world/two.lst"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "world/north.are\n    Area File Created:\n    out/North Road.are\n"
              "world/south.are\n    Area File Created:\n    out/South Gate.are\n"
              "Done.  2 Files Converted.\n");
    const Json report = ReadJson(dir / "r.json");
    // The key appears twice in a report: at the top level it is the list of findings, under
    // "totals" it is their number.
    EXPECT_EQ(report["danglingReferences"], Json::array());
    EXPECT_EQ(report["totals"]["danglingReferences"], 0);
    // A check prints "Area File Created:" with the name the file would have, so only the empty
    // folder proves that nothing was written.
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
}

TEST_F(WorldCheck, DanglingReferencesAreListedWithFileAndLine) {
    RunResult result = Run({"--check", "--report", "r.json", "-s", "dir", "-o", "out", "world"});
    EXPECT_EQ(result.status, 0);  // findings do not change the exit status
    // The findings are in line order and are printed after the last file's messages, before the
    // summary. They have a closing line of their own and are not counted as warnings, so no "There
    // were" line is expected.
    const std::string findings =
        "world/east.are:10: exit 1 of room 710 leads to room 799, which no area of this run "
        "defines\n"
        "world/east.are:25: reset 'O' names object 730, which no area of this run defines\n"
        "world/east.are:26: reset 'M' names mobile 740, which no area of this run defines\n"
        "world/east.are:29: repair shop names keeper mobile 741, which no area of this run "
        "defines\n"
        "world/east.are:32: special spec_cast_mage names mobile 742, which no area of this run "
        "defines\n";
    EXPECT_EQ(result.out,
              "world/east.are\n    Area File Created:\n    out/East Mill.are\n"
              "world/north.are\n    Area File Created:\n    out/North Road.are\n"
              "world/south.are\n    Area File Created:\n    out/South Gate.are\n" +
                  findings +
                  "Done.  3 Files Converted.\n"
                  "5 references name vnums that no area of this run defines.\n");

    const Json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["totals"]["danglingReferences"], 5);
    ASSERT_EQ(report["danglingReferences"].size(), 5u);
    EXPECT_EQ(report["danglingReferences"][1],
              Json::parse(R"({"file": "world/east.are", "line": 25, "text": "world/east.are:25: )"
                          R"(reset 'O' names object 730, which no area of this run defines"})"));

    // The findings belong to a check alone: a normal run neither prints nor logs them.
    result = Run({"-s", "dir", "-o", "out", "world"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  3 Files Converted.\n");
    for (const LogBlock& block : Log())
        for (const std::string& line : block)
            EXPECT_EQ(line.find("no area of this run"), std::string::npos) << line;
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"East Mill.are", "North Road.are", "South Gate.are"}));
}

// The three areas of "zones/", the second of which fails in conversion.
class ZonesReport : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("tests/fixtures/area/zones"), dir / "zones");
        AddSkillTable();
    }
};

TEST_F(ZonesReport, ReportOfANormalRunMatchesTheLog) {
    RunResult result = Run({"--report", "run.json", "-s", "dir", "-o", "out", "zones"});
    EXPECT_EQ(result.status, 1);
    const Json report = ReadJson(dir / "run.json");
    EXPECT_EQ(report["check"], false);
    // The log has one block per file that said something, in the order of the files, and the
    // broken area's messages share one block. The equality also needs the run itself to have said
    // nothing, which the last check of this test confirms.
    EXPECT_EQ(MessageBlocks(report), Log());

    ASSERT_EQ(report["files"].size(), 3u);
    const char* const paths[] = {"zones/1-coast.are", "zones/2-broken.are", "zones/3-moor.are"};
    // A null stands for an area that fails. It gives the expected "output" and also the expected
    // "converted", so for index 1 the loop wants null and false and looks for no file.
    const Json outputs[] = {"out/Coast.are", nullptr, "out/Moor.are"};
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& file = report["files"][i];
        EXPECT_EQ(file["path"], paths[i]);
        EXPECT_EQ(file["output"], outputs[i]);
        EXPECT_EQ(file["converted"], !outputs[i].is_null());
        EXPECT_EQ(file["warnings"], 0);
        if (!outputs[i].is_null()) {
            EXPECT_TRUE(fs::exists(dir / outputs[i].get<std::string>())) << outputs[i];
        }
    }
    EXPECT_EQ(report["totals"], Json::parse(R"({"gathered": 3, "converted": 2, "warnings": 0,
                                                "danglingReferences": 0})"));
    // The top-level "messages" are those that belong to the run and not to a file, such as a log
    // that cannot be written.
    EXPECT_EQ(report["messages"], Json::array());
}

// A report that could not be written is refused before the run, which then writes nothing.
TEST_F(ZonesReport, AReportThatCannotBeWrittenFailsTheRunAndLeavesNothing) {
    RunResult result = Run({"--report", "nowhere/run.json", "-o", "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "vantrel: the report nowhere/run.json would go into nowhere, which is not a folder\n");
    EXPECT_EQ(ListDir(dir / "out"), Lines{});

    // A directory in the report's place: nothing of the report is left behind.
    fs::create_directories(dir / "taken.json");
    result = Run({"--report", "taken.json", "-o", "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "vantrel: the report taken.json is a folder\n");
    EXPECT_EQ(ListDir(dir.Path()), (Lines{"out", "system", "taken.json", "zones"}));
}

// A run that ends before any file, and names that are not UTF-8: the report is still whole.
TEST_F(ZonesReport, ReportOfARunThatEndedEarlyAndOfOddNames) {
    // Without the skill table an area run stops before it gathers a file, hence "finished" false,
    // an empty list and a total of 0, yet a complete report.
    fs::remove(dir / "system/skills.dat");
    RunResult result = Run({"--report", "r.json", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 1);
    Json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["finished"], false);
    EXPECT_EQ(report["files"], Json::array());
    EXPECT_EQ(report["totals"]["gathered"], 0);

    // copy_file refuses to overwrite by default; it works here because the table was removed
    // above. The second run needs it to get as far as the file.
    fs::copy_file(SourcePath("examples/system/skills.dat"), dir / "system/skills.dat");
    // The byte 0xff never occurs in UTF-8. Only the file name is odd: the content is the ordinary
    // moor area, which converts.
    fs::copy_file(dir / "zones/3-moor.are", dir / "zones/moor\xff.are");
    result = Run({"--report", "r.json", "-o", "out", "zones/moor\xff.are"});
    EXPECT_EQ(result.status, 0);
    report = ReadJson(dir / "r.json");
    // These three bytes are U+FFFD, the replacement character, in UTF-8. The one bad byte of the
    // name becomes this character, which keeps the report valid JSON.
    EXPECT_EQ(report["files"][0]["path"], "zones/moor\xef\xbf\xbd.are");
    EXPECT_EQ(report["files"][0]["converted"], true);
}

}  // namespace
