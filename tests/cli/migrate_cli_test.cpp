// vantrel migrate: a whole installation moved in one command, compared with a tree written by
// hand, with the single-kind runs of the same files, and with the old tree as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// What a file or folder of a tree is: its kind, permission bits, modification time and bytes
// (a link's target), to tell whether anything changed.
struct Entry {
    char kind;  // 'd' folder, 'f' file, 'l' symbolic link, '?' anything else
    unsigned mode;
    long long modified;  // nanoseconds
    std::string bytes;

    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> Snapshot(const std::string& root) {
    std::map<std::string, Entry> entries;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        ::lstat(item.path().c_str(), &info);
        Entry entry{'?', info.st_mode & 07777U,
                    info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, ""};
        if (S_ISDIR(info.st_mode)) entry.kind = 'd';
        if (S_ISREG(info.st_mode)) {
            entry.kind = 'f';
            entry.bytes = ReadFile(item.path().string());
        }
        if (S_ISLNK(info.st_mode)) {
            entry.kind = 'l';
            entry.bytes = fs::read_symlink(item.path()).string();
        }
        entries[fs::relative(item.path(), root).string()] = entry;
    }
    return entries;
}

// The paths of a tree, folders with a "/" at their end.
Lines TreeOf(const std::string& root) {
    Lines paths;
    for (const auto& [path, entry] : Snapshot(root))
        paths.push_back(path + (entry.kind == 'd' ? "/" : ""));
    return paths;
}

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777U;
}

Json ReadJson(const std::string& path) {
    return Json::parse(ReadFile(path));
}

// A working directory holding a copy of the sample installation in "old/".
class Migration : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        // The permission bits of a few files are their own, to be seen again in the new tree.
        for (const auto& entry : fs::recursive_directory_iterator(dir / "old"))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        for (const auto& [file, mode] : kModes) ::chmod((dir / ("old/" + file)).c_str(), mode);
        // An old modification time, to be kept by the file carried over.
        const timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
        ::utimensat(AT_FDCWD, (dir / "old/gods/Thalric").c_str(), times, 0);
    }

    const std::map<std::string, unsigned> kModes = {
        {"classes/thief.class", 0640},
        {"player/k/Korrin", 0600},
        {"gods/Thalric", 0750},
        {"area/help.are", 0604},
        {"area/area.lst", 0664},
        {"races/race.lst", 0444},
        // Bits the usual umask takes from a new file.
        {"races/elf.race", 0666},
    };
};

// The sample's stdout: the box texts of each kind's run, then the summary.
const char* const kSampleOut =
    "Area Files of old/area:\n"
    "Done.  2 Files Converted.\n"
    "There were 1 warnings. See Log file for details.\n"
    "Class Files of old/classes:\n"
    "Done.  4 Files Converted.\n"
    "Player Files of old/player:\n"
    "Done.  3 Files Converted.\n"
    "Race Files of old/races:\n"
    "Done.  4 Files Converted.\n"
    "There were 1 warnings. See Log file for details.\n"
    "Skill Files of old/system:\n"
    "Skill File Created:\n"
    "new/system/skills.dat\n"
    "Done.  1 Files Converted.\n"
    "Herb Files of old/system:\n"
    "Herb File Created:\n"
    "new/system/herbs.dat\n"
    "Done.  1 Files Converted.\n";

const char* const kSampleSummary =
    "    Area Files:   5 found, 2 converted, 1 carried over, 2 failed\n"
    "    Class Files:  4 found, 4 converted, 0 carried over, 0 failed\n"
    "    Player Files: 3 found, 3 converted, 0 carried over, 0 failed\n"
    "    Race Files:   4 found, 4 converted, 0 carried over, 0 failed\n"
    "    Skill Files:  1 found, 1 converted, 0 carried over, 0 failed\n"
    "    Herb Files:   1 found, 1 converted, 0 carried over, 0 failed\n"
    "    Other Files:  2 found, 2 carried over, 0 failed\n"
    "Files that failed, and why:\n"
    "    old/area/ruins.are: Resets: Old Ruins (1) bad command 'X'.\n"
    "    old/area/watchtower.are: Bad section name: DERIVATIVES.\n"
    "1 area failed only on sections that --skip-unknown-sections passes over: with it, it "
    "converts.\n"
    "Left out of new/area/area.lst:\n"
    "    ruins.are\n"
    "    watchtower.are\n";

// The new tree of the sample installation, written by hand: what each file holds and the
// permission bits it has.
struct Expected {
    std::string path;    // in the new tree
    std::string source;  // "golden:" a file under tests/golden, "old:" the same bytes as that old
                         // file, "text:" these bytes, "single-run": checked against single runs
    unsigned mode;
};

const std::vector<Expected>& ExpectedTree() {
    static const std::vector<Expected> tree = {
        {"area/Millbrook.are", "golden:area/Millbrook.are", 0644},
        {"area/Saltmarsh Harbor.are", "golden:area/Saltmarsh Harbor.are", 0644},
        {"area/area.lst", "text:help.are\nMillbrook.are\nSaltmarsh Harbor.are\n$\n", 0664},
        {"area/help.are", "old:area/help.are", 0604},
        {"classes/Cleric.class", "golden:migrate/Cleric.class", 0644},
        {"classes/Mage.class", "golden:migrate/Mage.class", 0644},
        {"classes/Thief.class", "golden:migrate/Thief.class", 0640},
        {"classes/Warrior.class", "golden:migrate/Warrior.class", 0644},
        {"classes/class.lst",
         "text:* Classes of the Vantrel sample game, in class number order.\nMage.class\n"
         "Cleric.class\nThief.class\nWarrior.class\n$\n",
         0644},
        {"gods/Thalric", "old:gods/Thalric", 0750},
        {"player/i/Ilvara.dat", "single-run", 0644},
        {"player/k/Korrin.dat", "single-run", 0600},
        {"player/m/Mirela.dat", "single-run", 0644},
        {"races/Dwarf.race", "golden:migrate/Dwarf.race", 0644},
        {"races/Elf.race", "golden:migrate/Elf.race", 0666},
        {"races/Human.race", "golden:migrate/Human.race", 0644},
        {"races/Lizardman.race", "golden:migrate/Lizardman.race", 0644},
        {"races/race.lst",
         "text:* Races of the Vantrel sample game, in race number order.\nHuman.race\nElf.race\n"
         "Dwarf.race\nLizardman.race\n$\n",
         0444},
        {"system/herbs.dat", "golden:skill/herbs.dat", 0644},
        {"system/skills.dat", "single-run", 0644},
        {"system/sysdata.dat", "old:system/sysdata.dat", 0644},
    };
    return tree;
}

TEST_F(Migration, MovesTheSampleInstallationIntoTheTreeWrittenByHand) {
    const auto before = Snapshot(dir / "old");
    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1);  // the broken area fails
    EXPECT_EQ(result.out,
              std::string(kSampleOut) + "Migration of old into new:\n" + kSampleSummary);
    EXPECT_EQ(result.err, "");

    Lines paths = {"Vantrel.log", "area/",     "classes/",  "gods/",  "player/",
                   "player/i/",   "player/k/", "player/m/", "races/", "system/"};
    for (const Expected& file : ExpectedTree()) paths.push_back(file.path);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(TreeOf(dir / "new"), paths);
    for (const Expected& file : ExpectedTree()) {
        SCOPED_TRACE(file.path);
        const std::string written = ReadFile(dir / ("new/" + file.path));
        const std::string& source = file.source;
        if (source.rfind("golden:", 0) == 0) {
            EXPECT_TRUE(written == ReadFile(SourcePath("tests/golden/" + source.substr(7))));
        } else if (source.rfind("old:", 0) == 0) {
            EXPECT_TRUE(written == ReadFile(dir / ("old/" + source.substr(4))));
        } else if (source.rfind("text:", 0) == 0) {
            EXPECT_EQ(written, source.substr(5));
        }
        EXPECT_EQ(ModeOf(dir / ("new/" + file.path)), file.mode);
    }
    // Files carried over keep their modification times.
    const auto after = Snapshot(dir / "new");
    for (const char* carried : {"gods/Thalric", "area/help.are", "system/sysdata.dat"})
        EXPECT_EQ(after.at(carried).modified, before.at(carried).modified) << carried;
    EXPECT_EQ(after.at("gods/Thalric").modified, 1000000000LL * 1000000000LL + 5);

    // The log is the new tree's; nothing else is written, and the old tree is as it was.
    EXPECT_EQ(Snapshot(dir / "old"), before);
    EXPECT_EQ(ListDir(dir.Path()), (Lines{"new", "old", "out"}));
    // The log tells the whole migration: what is migrated and how, each file's block (a failed
    // one names its file), the entries left out of a list, and last the summary as printed.
    const std::vector<LogBlock> log = ReadLogBlocks(dir / "new/Vantrel.log");
    ASSERT_GT(log.size(), 4u);
    EXPECT_EQ(log[0], (LogBlock{"Migration of old into new",
                                "Installation version: Gralm 1.4; player files: Gralm 1.02a",
                                "Files converted at once: one per processor",
                                "Unknown area sections: fail their area",
                                "Skill table of the areas: the installation's own",
                                "Interactive: no", "Report: none"}));
    EXPECT_EQ(log[1], (LogBlock{"old/area/millbrook.are: No Version Found, Assuming Ver 0.",
                                "Warning: Invalid Mob race (95) for #3003. Set to HUMAN.",
                                "ResetError: No Mob for reset 'E' 1 3011 0 1.",
                                "Area File Created:", "new/area/Millbrook.are"}));
    EXPECT_EQ(log[3], (LogBlock{"old/area/ruins.are: not converted",
                                "Resets: Old Ruins (1) bad command 'X'.",
                                "Unable to load Area file Old Ruins", "Error at line #12"}));
    EXPECT_EQ(log[log.size() - 2],
              (LogBlock{"Left out of new/area/area.lst:", "ruins.are", "watchtower.are"}));
    LogBlock summary;
    const std::string printed = std::string("Migration of old into new:\n") + kSampleSummary;
    for (std::size_t from = 0, end; (end = printed.find('\n', from)) != std::string::npos;
         from = end + 1)
        summary.push_back(printed.substr(from, end - from));
    EXPECT_EQ(log.back(), summary);
}

// With --skip-unknown-sections the sample's watchtower converts: its section of a later server
// is passed over with a warning, and its help entries go to a help file named just before it.
TEST_F(Migration, PassingOverUnknownSectionsConvertsTheSamplesWatchtower) {
    RunResult result = Run({"migrate", "--skip-unknown-sections", "old", "new"});
    EXPECT_EQ(result.status, 1);  // the broken area still fails
    EXPECT_NE(result.out.find("    Area Files:   5 found, 3 converted, 1 carried over, 1 failed\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("--skip-unknown-sections passes over"), std::string::npos)
        << result.out;
    EXPECT_EQ(ReadFile(dir / "new/area/area.lst"),
              "help.are\nMillbrook.are\nSaltmarsh Harbor.are\nThe Watchtower.help.are\n"
              "The Watchtower.are\n$\n");
    for (const char* file : {"The Watchtower.are", "The Watchtower.help.are"})
        EXPECT_TRUE(ReadFile(dir / (std::string("new/area/") + file)) ==
                    ReadFile(SourcePath(std::string("tests/golden/area/") + file)))
            << file;
    const std::vector<LogBlock> log = ReadLogBlocks(dir / "new/Vantrel.log");
    EXPECT_NE(
        std::find(log.begin(), log.end(),
                  LogBlock{"Unknown section DERIVATIVES passed over at line 4: #DERIVATIVES ~",
                           "Help File Created:", "new/area/The Watchtower.help.are",
                           "Area File Created:", "new/area/The Watchtower.are"}),
        log.end());
}

// Each converted file, and each log block, is what a run of its kind alone makes of it; player
// files are converted from copies of their letter folders beside the installation's classes/ and
// races/, where such a run finds the same lists.
TEST_F(Migration, OutputsAreThoseOfSingleKindRunsOfTheSameFiles) {
    ASSERT_EQ(Run({"migrate", "old", "new"}).status, 1);
    // The migration's own blocks aside: the first and the last, the entries left out, and the
    // line that names a failed file.
    std::vector<LogBlock> migrated = ReadLogBlocks(dir / "new/Vantrel.log");
    ASSERT_GT(migrated.size(), 2u);
    migrated.erase(migrated.begin());
    migrated.pop_back();
    std::erase_if(migrated, [](const LogBlock& block) {
        return block.front().rfind("Left out of ", 0) == 0;
    });
    for (LogBlock& block : migrated)
        if (block.front().ends_with(": not converted")) block.erase(block.begin());

    fs::create_directories(dir / "beside");
    fs::copy(dir / "old/classes", dir / "beside/classes");
    fs::copy(dir / "old/races", dir / "beside/races");
    const std::vector<std::vector<std::string>> runs = {
        {"-t", "area", "-s", "list", "-o", "single/area", "old/area/area.lst"},
        {"-t", "class", "-s", "list", "-o", "single/classes", "old/classes/class.lst"},
        {"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "single/player/i", "beside/i"},
        {"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "single/player/k", "beside/k"},
        {"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "single/player/m", "beside/m"},
        {"-t", "race", "-s", "list", "-o", "single/races", "old/races/race.lst"},
        {"-t", "skill", "-f", "1.4", "-o", "single/system", "old/system/skills.dat"},
        {"-t", "herb", "-f", "1.4", "-o", "single/system", "old/system/herbs.dat"},
    };
    for (const char* letter : {"i", "k", "m"})
        fs::copy(dir / (std::string("old/player/") + letter),
                 dir / (std::string("beside/") + letter));
    for (const std::vector<std::string>& run : runs) {
        fs::create_directories(dir / run[run.size() - 2]);
        Run(run);
    }

    for (const Expected& file : ExpectedTree()) {
        if (file.path.find(".lst") != std::string::npos || file.source.rfind("old:", 0) == 0)
            continue;
        EXPECT_TRUE(ReadFile(dir / ("new/" + file.path)) == ReadFile(dir / ("single/" + file.path)))
            << file.path;
    }
    // The same blocks, the outputs' folder aside; the single run of the area list fails on the
    // help file, which the migration carries over.
    std::vector<LogBlock> single;
    for (LogBlock block : Log()) {
        for (std::string& line : block) {
            if (line.rfind("single/", 0) == 0) line.replace(0, 6, "new");
            const std::string beside = "beside/";
            if (line.find(beside) != std::string::npos)
                line.replace(line.find(beside), beside.size(), "old/player/");
        }
        if (block != LogBlock{"old/area/help.are: No Area name Found."}) single.push_back(block);
    }
    EXPECT_EQ(migrated, single);
}

TEST_F(Migration, ACheckWritesNothingAndForeseesTheMigration) {
    const auto before = Snapshot(dir / "old");
    RunResult check = Run({"migrate", "--check", "--report", "check.json", "old", "new"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(ListDir(dir.Path()), (Lines{"check.json", "old", "out"}));  // no new tree, no log
    EXPECT_EQ(Snapshot(dir / "old"), before);
    // Each file is listed with its messages under it, and the summary tells what would be.
    EXPECT_NE(check.out.find("old/area/ruins.are\n    Resets: Old Ruins (1) bad command 'X'.\n"
                             "    Unable to load Area file Old Ruins\n    Error at line #12\n"),
              std::string::npos)
        << check.out;
    const std::string header =
        "A migration of old into new would come to this (nothing was written):\n";
    EXPECT_NE(check.out.find(header + kSampleSummary), std::string::npos) << check.out;

    RunResult real = Run({"migrate", "--report", "real.json", "old", "new"});
    EXPECT_EQ(real.status, 1);
    const Json checked = ReadJson(dir / "check.json");
    const Json migrated = ReadJson(dir / "real.json");
    EXPECT_EQ(checked["check"], true);
    EXPECT_EQ(migrated["check"], false);
    for (const char* key : {"kinds", "carriedOver", "failed", "leftOut", "totals"})
        EXPECT_EQ(checked[key], migrated[key]) << key;
    EXPECT_EQ(migrated["kinds"][0], Json::parse(R"({"kind": "area", "found": 5, "converted": 2,
        "carriedOver": 1, "failed": 2, "version": "1.4", "read": true})"));
    EXPECT_EQ(migrated["kinds"][6], Json::parse(R"({"kind": "other", "found": 2, "converted": 0,
        "carriedOver": 2, "failed": 0})"));
    EXPECT_EQ(migrated["carriedOver"][0],
              Json::parse(R"({"path": "old/area/help.are", "to": "new/area/help.are",
                              "link": false})"));
    EXPECT_EQ(migrated["failed"], Json::parse(R"([{"path": "old/area/ruins.are",
        "reason": "Resets: Old Ruins (1) bad command 'X'."}, {"path": "old/area/watchtower.are",
        "reason": "Bad section name: DERIVATIVES."}])"));
    EXPECT_EQ(migrated["leftOut"],
              Json::parse(R"([{"list": "new/area/area.lst", "entry": "ruins.are"},
                              {"list": "new/area/area.lst", "entry": "watchtower.are"}])"));
    EXPECT_EQ(migrated["totals"]["failedOnUnknownSections"], 1);
    EXPECT_EQ(migrated["files"].size(), 17u);
    EXPECT_EQ(migrated["totals"]["converted"], 15);
}

// A migration in which much fails still leaves the old tree as it was: no skill table, so every
// area fails for that reason while the other kinds go on, and files too large to be written.
TEST_F(Migration, OldTreeIsUnchangedAfterAFailedMigration) {
    fs::remove(dir / "old/system/skills.dat");
    const auto before = Snapshot(dir / "old");
    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Unable to find a Skills.dat file in old/area,\nor in old/system\n\n"
                              "Area file not converted.\n"),
              std::string::npos)
        << result.out;
    const std::string reason = ": there is no skills.dat in old/area or in old/system\n";
    EXPECT_NE(result.out.find("    old/area/millbrook.are" + reason + "    old/area/harbor.are" +
                              reason + "    old/area/ruins.are" + reason),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("    Class Files:  4 found, 4 converted"), std::string::npos);
    // The help file is carried over and keeps its place in the list; the areas are left out.
    EXPECT_EQ(ReadFile(dir / "new/area/area.lst"), "help.are\n$\n");
    EXPECT_EQ(Snapshot(dir / "old"), before);

    // A file of the new tree that cannot be written (a full disk) leaves NEW as it was: not there.
    fs::remove_all(dir / "new");
    options.fileSizeLimit = 2000;
    result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("    old/player/k/Korrin: Cannot write new/player/k/Korrin.dat: "
                              "File too large\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("The new installation was not put in place (Cannot write "
                              "new/player/i/Ilvara.dat: File too large): new is as it was.\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(Snapshot(dir / "old"), before);
    EXPECT_FALSE(fs::exists(dir / "new"));
    for (const std::string& path : ListDir(dir.Path()))
        EXPECT_EQ(path.find(".vantrel-"), std::string::npos) << "left beside NEW: " << path;
}

// A player or class file cut short after one of its lines, without a line end, is no whole
// record: it fails, is not converted and is left out of its list.
TEST_F(Migration, FilesCutShortFailHoweverTheirLastLineEnds) {
    const auto cut = [&](const std::string& file, int lines) {
        const std::string text = ReadFile(dir / file);
        std::size_t end = 0;
        for (int line = 0; line < lines; ++line) end = text.find('\n', end) + 1;
        WriteFile(dir / file, text.substr(0, end - 1));
    };
    cut("old/player/m/Mirela", 6);      // after "Level        3"
    cut("old/classes/thief.class", 7);  // after "Guild       3028"
    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1);
    for (const char* line :
         {"    Class Files:  4 found, 3 converted, 0 carried over, 1 failed\n",
          "    Player Files: 3 found, 2 converted, 0 carried over, 1 failed\n",
          "    old/classes/thief.class: ReadLine (7): EOF encountered on read.\n",
          "    old/player/m/Mirela: ReadLine (6): EOF encountered on read.\n",
          "Left out of new/classes/class.lst:\n    thief.class\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    EXPECT_FALSE(fs::exists(dir / "new/player/m/Mirela.dat"));
    EXPECT_FALSE(fs::exists(dir / "new/classes/Thief.class"));
    EXPECT_TRUE(fs::exists(dir / "new/player/k/Korrin.dat"));
}

TEST_F(Migration, EachRefusalIsAUsageErrorThatTouchesNothing) {
    fs::create_directories(dir / "full/stuff");
    WriteFile(dir / "plain", "a plain file\n");
    fs::create_directories(dir / "outer");
    fs::copy(dir / "old", dir / "outer/old", fs::copy_options::recursive);
    fs::create_directories(dir / "notgame/docs");
    // A link of the old tree back into it, which the new tree will hold as well.
    fs::create_directories(dir / "old/gods/notes");
    fs::create_directory_symlink(fs::absolute(dir / "old/gods/notes"), dir / "old/gods/link");
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // A race list that lies outside the old tree, which the races' run reads all the same.
    fs::create_directories(dir / "shared");
    fs::rename(dir / "old/races/race.lst", dir / "shared/race.lst");
    fs::create_symlink("../../shared/race.lst", dir / "old/races/race.lst");
    const struct {
        std::vector<std::string> arguments;
        std::string why;
    } cases[] = {
        {{"old", "old"}, "old is old itself: the new installation needs a folder of its own"},
        {{"old", "old/../old/"},
         "old/../old/ is old itself: the new installation needs a folder of its own"},
        {{"old", "old/new"}, "old/new lies inside old, which a migration never writes to"},
        {{"outer/old", "outer"},
         "outer holds outer/old: the new installation needs a folder of its own"},
        {{"old", "full"}, "full is not empty: a migration writes only into an empty or new folder"},
        {{"old", "plain"}, "plain is not a folder"},
        {{"gone", "new"}, "there is no folder gone"},
        {{"notgame", "new"},
         "notgame is not a game installation: it holds none of the folders area, classes, player, "
         "races and system"},
        {{"--report", "old/report.json", "old", "new"},
         "the report old/report.json would lie inside old, which a migration never writes to"},
        {{"--report", "new/area/area.lst", "old", "new"},
         "the report new/area/area.lst would replace new/area/area.lst, which the migration "
         "writes"},
        // Nor a folder it makes, NEW itself among them: no report could be written there.
        {{"--report", "new", "old", "new"},
         "the report new would replace new, a folder the migration makes"},
        {{"--report", "new/player/../area", "old", "new"},
         "the report new/player/../area would replace new/area, a folder the migration makes"},
        // Through a folder that is not there: the paths come to the same places all the same.
        {{"old", "nowhere/../old/new"},
         "nowhere/../old/new lies inside old, which a migration never writes to"},
        {{"old", "nowhere/../old"},
         "nowhere/../old is old itself: the new installation needs a folder of its own"},
        {{"--report", "nowhere/../old/report.json", "old", "new"},
         "the report nowhere/../old/report.json would lie inside old, which a migration never "
         "writes to"},
        {{"--report", "shared/race.lst", "old", "new"},
         "the report would replace shared/race.lst, an input file of this run"},
        {{"--report", "pipe.json", "old", "new"},
         "the report would replace pipe.json, which is not a regular file"},
        {{"--report", "new/gods/link/report.json", "old", "new"},
         "the report new/gods/link/report.json would be written through new/gods/link, a "
         "symbolic link the migration carries over"},
    };
    const auto before = Snapshot(dir.Path());
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"migrate"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        for (bool check : {false, true}) {
            if (check) arguments.insert(arguments.begin() + 1, "--check");
            RunResult result = Run(arguments);
            EXPECT_EQ(result.status, 2) << c.why;
            EXPECT_EQ(result.err, "vantrel migrate: " + c.why + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);

    // Wrong options and values say so and point to the help.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"migrate", "--from", "k2", "old", "new"},
          std::vector<std::string>{"migrate", "--players-from", "1.4", "old", "new"},
          std::vector<std::string>{"migrate", "-t", "area", "old", "new"},
          std::vector<std::string>{"migrate", "old"}}) {
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << arguments[1];
        EXPECT_NE(result.err.find("Run 'vantrel migrate --help' for more."), std::string::npos);
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// A report that could not be written once the run is over is refused before it: a folder in its
// place, a folder for it that is not there and that the migration does not make (a check makes
// none), in a migration and in a run of one kind alike.
TEST_F(Migration, AReportThatCouldNotBeWrittenIsRefusedBeforeTheRun) {
    WriteFile(dir / "plain", "a plain file\n");
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"migrate", "--report", "out", "old", "new"},
         "vantrel migrate: the report out is a folder\n"},
        {{"migrate", "--report", "out/", "old", "new"},
         "vantrel migrate: the report out/ is a folder\n"},
        {{"migrate", "--report", "nowhere/report.json", "old", "new"},
         "vantrel migrate: the report nowhere/report.json would go into nowhere, which is not a "
         "folder\n"},
        {{"migrate", "--report", "plain/report.json", "old", "new"},
         "vantrel migrate: the report plain/report.json would go into plain, which is not a "
         "folder\n"},
        {{"migrate", "--check", "--report", "new/report.json", "old", "new"},
         "vantrel migrate: the report new/report.json would go into new, which is not a folder\n"},
        {{"migrate", "--report", "new/nowhere/report.json", "old", "new"},
         "vantrel migrate: the report new/nowhere/report.json would go into new/nowhere, which is "
         "not a folder\n"},
        {{"-t", "class", "-s", "dir", "-o", "out", "--report", "out", "old/classes"},
         "vantrel: the report out is a folder\n"},
        {{"-t", "class", "-s", "dir", "-o", "out", "--report", "nowhere/report.json",
          "old/classes"},
         "vantrel: the report nowhere/report.json would go into nowhere, which is not a folder\n"},
        {{"--check", "-t", "class", "-s", "dir", "-o", "out", "--report", "nowhere/report.json",
          "old/classes"},
         "vantrel: the report nowhere/report.json would go into nowhere, which is not a folder\n"},
    };
    const auto before = Snapshot(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }

    // A folder the migration makes takes the report.
    RunResult result = Run({"migrate", "--report", "new/area/report.json", "old", "new"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(ReadJson(dir / "new/area/report.json")["kinds"][0]["converted"], 2);
}

TEST_F(Migration, HelpNamesTheCommandAndItsOptions) {
    RunResult help = Run({"migrate", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"Usage: vantrel migrate [OPTIONS] OLD NEW", "--from 1.02a|1.4|k1=1.4",
          "--players-from 1.02a|k1", "--check", "--report FILE", "-i,--interactive", "-j,--jobs N"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_NE(Run({"--help"}).out.find("vantrel migrate [options] OLD NEW"), std::string::npos);
}

// A Kestrune 1.xx installation: its areas, classes and races are carried over unchanged with
// their lists, its ".dat" player files converted, and its tables read as Kestrune 1.xx.
TEST_F(Migration, AreasClassesAndRacesOfOtherVersionsAreCarriedOverUnchanged) {
    for (const char* player : {"i/Ilvara", "k/Korrin", "m/Mirela"})
        fs::rename(dir / (std::string("old/player/") + player),
                   dir / (std::string("old/player/") + player + ".dat"));
    fs::copy_file(SourcePath("tests/fixtures/skill/skills-1.02a.dat"),
                  dir / "old/system/skills.dat", fs::copy_options::overwrite_existing);
    fs::remove(dir / "old/system/herbs.dat");
    RunResult result = Run({"migrate", "--from", "k1", "old", "new"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find(
                  "Migration of old into new:\n"
                  "    Area Files:   5 found, 0 converted, 5 carried over, 0 failed (Kestrune "
                  "1.xx Area Files are not read: carried over unchanged)\n"
                  "    Class Files:  4 found, 0 converted, 4 carried over, 0 failed (Kestrune "
                  "1.xx Class Files are not read: carried over unchanged)\n"
                  "    Player Files: 3 found, 3 converted, 0 carried over, 0 failed\n"
                  "    Race Files:   4 found, 0 converted, 4 carried over, 0 failed (Kestrune "
                  "1.xx Race Files are not read: carried over unchanged)\n"
                  "    Skill Files:  1 found, 1 converted, 0 carried over, 0 failed\n"
                  "    Herb Files:   0 found, 0 converted, 0 carried over, 0 failed\n"
                  "    Other Files:  5 found, 5 carried over, 0 failed\n"),
              std::string::npos)
        << result.out;
    for (const char* carried : {"area/area.lst", "area/ruins.are", "classes/class.lst",
                                "classes/mage.class", "races/race.lst", "races/dwarf.race"})
        EXPECT_TRUE(ReadFile(dir / (std::string("new/") + carried)) ==
                    ReadFile(dir / (std::string("old/") + carried)))
            << carried;
    EXPECT_EQ(ListDir(dir / "new/player/k"), Lines{"Korrin.dat"});
    EXPECT_EQ(ReadFile(dir / "new/system/skills.dat"),
              ReadFile(SourcePath("tests/golden/skill/skills-from-1.02a.dat")));
}

// Links are never followed: each is carried over as a link to the same target and listed, a
// link named by a list keeps its place in the new list, and a linked folder is not entered.
TEST_F(Migration, SymbolicLinksAreCarriedOverAsLinksAndListed) {
    fs::create_symlink("Thalric", dir / "old/gods/current");
    fs::create_symlink("../gods/Thalric", dir / "old/area/shrine.are");
    WriteFile(dir / "old/area/area.lst", "help.are\nshrine.are\nmillbrook.are\n$\n");
    fs::create_directories(dir / "elsewhere/k");
    fs::copy_file(dir / "old/player/k/Korrin", dir / "elsewhere/k/Korrin");
    fs::remove_all(dir / "old/player/k");
    fs::create_directory_symlink("../../elsewhere/k", dir / "old/player/k");
    const auto before = Snapshot(dir / "old");

    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("Symbolic links carried over as links:\n"
                              "    old/area/shrine.are\n"
                              "    old/gods/current\n"
                              "    old/player/k\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(fs::read_symlink(dir / "new/gods/current"), "Thalric");
    EXPECT_EQ(fs::read_symlink(dir / "new/area/shrine.are"), "../gods/Thalric");
    EXPECT_EQ(fs::read_symlink(dir / "new/player/k"), "../../elsewhere/k");
    EXPECT_EQ(ReadFile(dir / "new/area/area.lst"), "help.are\nshrine.are\nMillbrook.are\n$\n");
    EXPECT_NE(result.out.find("    Player Files: 2 found, 2 converted"), std::string::npos);
    EXPECT_EQ(Snapshot(dir / "old"), before);
    EXPECT_EQ(ListDir(dir / "elsewhere/k"), Lines{"Korrin"});
}

// An old log of the installation goes on in the new tree, the migration's blocks after it; a
// file that is neither a file, a folder nor a link fails, and the rest goes on.
TEST_F(Migration, AnOldLogGoesOnAndASpecialFileFails) {
    WriteFile(dir / "old/Vantrel.log",
              "\r\nold:admin    Vantrel 1.00 - 01/02/2026 10:00:00:\r\n"
              "    Class File Created:\r\n    new/Mage.class\r\n");
    ASSERT_EQ(::mkfifo((dir / "old/gods/pipe").c_str(), 0600), 0);
    const auto before = Snapshot(dir / "old");
    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("    Other Files:  4 found, 3 carried over, 1 failed\n"
                              "Files that failed, and why:\n"
                              "    old/gods/pipe: neither a file, a folder nor a symbolic link: "
                              "nothing to carry over\n"
                              "    old/area/ruins.are: Resets: Old Ruins (1) bad command 'X'.\n"),
              std::string::npos)
        << result.out;
    // The old blocks, then the migration's, the special file's failure among them.
    const std::vector<LogBlock> log = ReadLogBlocks(dir / "new/Vantrel.log");
    ASSERT_GT(log.size(), 3u);
    EXPECT_EQ(log[0], (LogBlock{"Class File Created:", "new/Mage.class"}));
    EXPECT_EQ(log[1].front(), "Migration of old into new");
    EXPECT_EQ(log[2], (LogBlock{"old/gods/pipe: neither a file, a folder nor a symbolic link: "
                                "nothing to carry over"}));
    EXPECT_EQ(log[3].back(), "new/area/Millbrook.are");
    EXPECT_FALSE(fs::exists(dir / "new/gods/pipe"));
    EXPECT_EQ(Snapshot(dir / "old"), before);
}

// Every file found is counted once, in one kind, as converted, carried over or failed, and the
// summary and the report give the same numbers: a FIFO or a folder named like an area is no area
// (the FIFO fails among the other files, the folder's file is carried over), and a list entry
// that names no file finds none.
TEST_F(Migration, EveryFileFoundIsCountedOnceAndTheCountsAddUp) {
    const struct {
        std::string name;
        std::function<void()> make;
        std::string areas;   // the summary's line of the area files
        std::string others;  // and of the other files
        std::string leftOut;
    } cases[] = {
        {"a FIFO named like an area",
         [&] {
             fs::remove(dir / "old/area/area.lst");
             ASSERT_EQ(::mkfifo((dir / "old/area/pipe.are").c_str(), 0600), 0);
         },
         "5 found, 2 converted, 1 carried over, 2 failed", "3 found, 2 carried over, 1 failed", ""},
        {"a folder named like an area",
         [&] {
             fs::remove(dir / "old/area/area.lst");
             fs::create_directories(dir / "old/area/old.are");
             WriteFile(dir / "old/area/old.are/notes", "notes\n");
         },
         "5 found, 2 converted, 1 carried over, 2 failed", "3 found, 3 carried over, 0 failed", ""},
        {"an entry naming a file that is not there",
         [&] {
             WriteFile(dir / "old/area/area.lst",
                       "help.are\ngone.are\nmillbrook.are\nharbor.are\nruins.are\n$\n");
         },
         "4 found, 2 converted, 1 carried over, 1 failed", "3 found, 3 carried over, 0 failed",
         "Left out of new/area/area.lst:\n    gone.are: there is no such file\n"
         "    ruins.are\n"},
    };
    const std::regex tallyLine(
        R"(    ([A-Za-z]+) Files: +(\d+) found, (?:(\d+) converted, )?(\d+) carried over, (\d+) failed)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "old");
        fs::remove_all(dir / "new");
        SetUp();
        c.make();
        RunResult result = Run({"migrate", "--report", "report.json", "old", "new"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("    Area Files:   " + c.areas + "\n"), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("    Other Files:  " + c.others + "\n"), std::string::npos)
            << result.out;
        if (!c.leftOut.empty()) {
            EXPECT_NE(result.out.find(c.leftOut), std::string::npos) << result.out;
        }

        const Json report = ReadJson(dir / "report.json");
        std::vector<Json> summary;
        for (std::sregex_iterator line(result.out.begin(), result.out.end(), tallyLine), end;
             line != end; ++line) {
            const std::smatch& m = *line;
            summary.push_back({{"found", std::stoi(m[2])},
                               {"converted", m[3].matched ? std::stoi(m[3]) : 0},
                               {"carriedOver", std::stoi(m[4])},
                               {"failed", std::stoi(m[5])}});
        }
        ASSERT_EQ(summary.size(), report["kinds"].size());
        std::size_t failed = 0;
        for (std::size_t i = 0; i < summary.size(); ++i) {
            const Json& kind = report["kinds"][i];
            for (const char* count : {"found", "converted", "carriedOver", "failed"})
                EXPECT_EQ(kind[count], summary[i][count]) << kind["kind"] << " " << count;
            EXPECT_EQ(kind["found"].get<int>(), kind["converted"].get<int>() +
                                                    kind["carriedOver"].get<int>() +
                                                    kind["failed"].get<int>())
                << kind["kind"];
            failed += kind["failed"].get<std::size_t>();
        }
        EXPECT_EQ(report["failed"].size(), failed);
        fs::remove(dir / "report.json");
    }
}

// What is no entry of an old list keeps its place in the new one, byte for byte, and the
// entries keep the old list's line ends; a file a line names without its extension is carried
// over, and the summary names it.
TEST_F(Migration, ANewListKeepsTheOldListsOtherLines) {
    using namespace std::string_literals;
    const struct {
        std::string name;
        std::string old;
        std::string expected;
        std::string named;  // what the summary says of files named without an extension
    } cases[] = {
        {"comments and blank lines",
         "* the load order\nhelp.are\n\n   \nmillbrook.are\n* the harbor next\nharbor.are\n"
         "ruins.are\n$\n",
         "* the load order\nhelp.are\n\n   \nMillbrook.are\n* the harbor next\n"
         "Saltmarsh Harbor.are\n$\n",
         ""},
        {"CR LF lines, and lines after the end",
         "help.are\r\nmillbrook.are\r\n\r\nharbor.are\r\nruins.are\r\n$\r\nold "
         "ones:\r\nlimbo.are\r\n",
         "help.are\r\nMillbrook.are\r\n\r\nSaltmarsh Harbor.are\r\n$\r\nold ones:\r\nlimbo.are\r\n",
         ""},
        {"a line without a \".\", a line emptied by a zero, no end",
         "millbrook\n\0harbor.are\nhelp.are\nmillbrook.are\nharbor.are"s,
         "millbrook\n\0harbor.are\nhelp.are\nMillbrook.are\nSaltmarsh Harbor.are\n$\n"s,
         "Files the lists name that are not converted:\n"
         "    old/area/millbrook: named without an extension: not converted\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "new");
        WriteFile(dir / "old/area/area.lst", c.old);
        WriteFile(dir / "old/area/millbrook", "a script of the builders\n");
        RunResult result = Run({"migrate", "old", "new"});
        EXPECT_TRUE(ReadFile(dir / "new/area/area.lst") == c.expected)
            << ::testing::PrintToString(ReadFile(dir / "new/area/area.lst"));
        EXPECT_EQ(ReadFile(dir / "new/area/millbrook"), "a script of the builders\n");
        if (c.named.empty()) {
            EXPECT_EQ(result.out.find("named without an extension"), std::string::npos);
        } else {
            EXPECT_NE(result.out.find(c.named), std::string::npos) << result.out;
        }
    }
}

// A name found in the old tree is carried over as it is, whatever bytes it holds: only names
// read from data files are refused.
TEST_F(Migration, FilesNamedWithControlCharactersAreCarriedOverAsTheyAre) {
    const Lines names = {"gods/line\nfeed", "gods/carriage\rreturn", "gods/tab\there",
                         "gods/folder\nwith a feed/notes", "gods/\x7f\x01"};
    for (const std::string& name : names) {
        fs::create_directories(fs::path(dir / ("old/" + name)).parent_path());
        WriteFile(dir / ("old/" + name), "bytes of " + name + "\n");
    }
    for (bool check : {true, false}) {
        SCOPED_TRACE(check ? "check" : "migration");
        std::vector<std::string> arguments = {"migrate", "old", "new"};
        if (check) arguments.insert(arguments.begin() + 1, "--check");
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 1);  // the broken area alone fails
        EXPECT_NE(result.out.find("    Other Files:  7 found, 7 carried over, 0 failed\n"),
                  std::string::npos)
            << result.out;
        EXPECT_EQ(result.out.find("Cannot open"), std::string::npos) << result.out;
    }
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(dir / ("new/" + name)), "bytes of " + name + "\n") << name;
}

// A file under player/ is a player file when its first line begins with a key of the player
// files (a comment too); anything else found there is carried over among the other files.
TEST_F(Migration, FilesUnderPlayerThatAreNoPlayersAreCarriedOver) {
    const std::string ilvara = ReadFile(dir / "old/player/i/Ilvara");
    const struct {
        std::string path;
        std::string bytes;
        bool player;
    } cases[] = {
        {"player/a/backup", "#!/bin/sh\ntar czf players.tgz .\n", false},
        {"player/a/Notes", "\n\n  Players who asked for a rename:\n", false},
        {"player/empty", "", false},
        {"player/z/Ilvara", "\n   \n* restored by hand\n" + ilvara, true},
        {"player/b/Broken", "#PLAYER\nVersion 3\n", true},  // a player file that fails
    };
    for (const auto& c : cases) {
        fs::create_directories(fs::path(dir / ("old/" + c.path)).parent_path());
        WriteFile(dir / ("old/" + c.path), c.bytes);
    }
    RunResult result = Run({"migrate", "--report", "report.json", "old", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("    Player Files: 5 found, 4 converted, 0 carried over, 1 failed\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("    Other Files:  5 found, 5 carried over, 0 failed\n"),
              std::string::npos)
        << result.out;
    const Json report = ReadJson(dir / "report.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool carried = false;
        for (const Json& file : report["carriedOver"])
            carried = carried || file["path"] == "old/" + c.path;
        EXPECT_EQ(carried, !c.player);
        bool failed = false;
        for (const Json& file : report["failed"])
            failed = failed || file["path"] == "old/" + c.path;
        EXPECT_EQ(failed, c.path == "player/b/Broken");
        if (!c.player) {
            EXPECT_TRUE(ReadFile(dir / ("new/" + c.path)) == c.bytes);
        }
    }
    EXPECT_TRUE(ReadFile(dir / "new/player/z/Ilvara.dat") ==
                ReadFile(dir / "new/player/i/Ilvara.dat"));
}

// Player files of the other version are carried over among the other files, and the summary and
// the report name the option that would read them; the migration did not do what was asked.
TEST_F(Migration, PlayerFilesOfTheOtherVersionAreNamedWithTheOptionThatReadsThem) {
    // Nothing else fails.
    fs::remove(dir / "old/area/ruins.are");
    WriteFile(dir / "old/area/area.lst", "help.are\nmillbrook.are\nharbor.are\n$\n");
    const struct {
        std::string name;
        bool kestruneFiles;  // the player files end in ".dat"
        std::vector<std::string> options;
        int status;
        std::string players;  // the summary's line of player files
        std::string note;     // what it says of the other version
        Json reported;
    } cases[] = {
        {"Gralm 1.02a files read as Kestrune 1.xx ones",
         false,
         {"--players-from", "k1"},
         1,
         "0 found, 0 converted, 0 carried over, 0 failed",
         "No Kestrune 1.xx Player Files in old/player, but Gralm 1.02a ones: --players-from 1.02a "
         "reads them\n",
         Json::parse(R"({"folder": "old/player", "version": "1.02a",
                         "option": "--players-from 1.02a"})")},
        {"Kestrune 1.xx files read as Gralm 1.02a ones",
         true,
         {},
         1,
         "0 found, 0 converted, 0 carried over, 0 failed",
         "No Gralm 1.02a Player Files in old/player, but Kestrune 1.xx ones: --players-from k1 "
         "reads them\n",
         Json::parse(R"({"folder": "old/player", "version": "k1",
                         "option": "--players-from k1"})")},
        {"Kestrune 1.xx files read as such",
         true,
         {"--players-from", "k1"},
         0,
         "3 found, 3 converted, 0 carried over, 0 failed",
         "",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "new");
        fs::remove(dir / "report.json");
        for (const char* player : {"i/Ilvara", "k/Korrin", "m/Mirela"}) {
            const std::string plain = dir / (std::string("old/player/") + player);
            if (c.kestruneFiles && fs::exists(plain)) fs::rename(plain, plain + ".dat");
            if (!c.kestruneFiles && fs::exists(plain + ".dat")) fs::rename(plain + ".dat", plain);
        }
        std::vector<std::string> arguments = {"migrate", "--report", "report.json"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"old", "new"});
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, c.status) << result.out;
        EXPECT_NE(
            result.out.find("    Player Files: " + c.players + "\n" + "    Race Files:   4 found"),
            std::string::npos)
            << result.out;
        if (c.note.empty()) {
            EXPECT_EQ(result.out.find("--players-from"), std::string::npos) << result.out;
        } else {
            EXPECT_NE(
                result.out.find("    Other Files:  6 found, 6 carried over, 0 failed\n" + c.note),
                std::string::npos)
                << result.out;
        }
        EXPECT_EQ(ReadJson(dir / "report.json")["otherPlayerFiles"], c.reported);
    }
}

// The new tree's log is written where it belongs and nowhere else: a link or a folder in its
// place in the old tree is not carried over, and the old tree is left as it was.
TEST_F(Migration, AnOldLogThatIsALinkOrAFolderIsNotCarriedOver) {
    WriteFile(dir / "old/system/notes.log", "an old note\n");
    const struct {
        std::string kind;
        std::function<void()> make;
    } cases[] = {
        {"a symbolic link",
         [&] {
             fs::create_symlink(fs::absolute(dir / "old/system/notes.log"),
                                dir / "old/Vantrel.log");
         }},
        {"a folder", [&] { fs::create_directories(dir / "old/Vantrel.log/inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(dir / "new");
        fs::remove_all(dir / "old/Vantrel.log");
        c.make();
        const auto before = Snapshot(dir / "old");
        RunResult result = Run({"migrate", "old", "new"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("    old/Vantrel.log: " + c.kind +
                                  " where the migration writes its log: not carried over\n"),
                  std::string::npos)
            << result.out;
        EXPECT_EQ(Snapshot(dir / "old"), before);
        EXPECT_EQ(ReadFile(dir / "old/system/notes.log"), "an old note\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "new/Vantrel.log")));
        const std::vector<LogBlock> log = ReadLogBlocks(dir / "new/Vantrel.log");
        ASSERT_GT(log.size(), 2u);
        EXPECT_EQ(log[0].front(), "Migration of old into new");
        EXPECT_EQ(log[1], (LogBlock{"old/Vantrel.log: " + c.kind +
                                    " where the migration writes its log: not carried over"}));
        EXPECT_EQ(log[2].back(), "new/area/Millbrook.are");
    }
}

// A list entry that climbs out of a link with ".." names the file the link leads to, not the
// one its spelling names once the ".." is taken away: that one is carried over all the same. The
// file it leads to lies outside the installation: it is never read.
TEST_F(Migration, AListEntryThatClimbsOutOfALinkLosesNoFile) {
    fs::create_directories(dir / "elsewhere/deeper");
    WriteFile(dir / "elsewhere/victim.are", "#AREA broken~\n");
    WriteFile(dir / "old/area/victim.are", "an area the list does not name\n");
    fs::create_directory_symlink("../../elsewhere/deeper", dir / "old/area/lnk");
    WriteFile(dir / "old/area/area.lst", "help.are\nmillbrook.are\nlnk/../victim.are\n$\n");
    const auto before = Snapshot(dir / "old");

    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_NE(result.out.find("Left out of new/area/area.lst:\n"
                              "    lnk/../victim.are: it lies outside old: not read\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(ReadFile(dir / "new/area/victim.are"), "an area the list does not name\n");
    EXPECT_EQ(Snapshot(dir / "old"), before);
}

// The summary names every reference that no area of the installation defines.
TEST_F(Migration, SummaryListsWhatNoAreaOfTheInstallationDefines) {
    fs::remove_all(dir / "old/area");
    fs::copy(SourcePath("tests/fixtures/area/world"), dir / "old/area");
    RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 0) << result.out;
    const std::string findings =
        "References that no area of the installation defines:\n"
        "    old/area/east.are:10: exit 1 of room 710 leads to room 799, which no area of this "
        "run defines\n"
        "    old/area/east.are:25: reset 'O' names object 730, which no area of this run defines\n"
        "    old/area/east.are:26: reset 'M' names mobile 740, which no area of this run defines\n"
        "    old/area/east.are:29: repair shop names keeper mobile 741, which no area of this "
        "run defines\n"
        "    old/area/east.are:32: special spec_cast_mage names mobile 742, which no area of "
        "this run defines\n";
    ASSERT_GE(result.out.size(), findings.size());
    EXPECT_EQ(result.out.substr(result.out.size() - findings.size()), findings);
    EXPECT_EQ(ListDir(dir / "new/area"),
              (Lines{"East Mill.are", "North Road.are", "South Gate.are"}));
}

TEST_F(Migration, ProgressGoesToATerminalAndLeavesNoTrace) {
    options.terminalError = true;
    RunResult result = Run({"migrate", "-j", "1", "old", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("[1/20] old/area/millbrook.are"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("[20/20] old/system/sysdata.dat"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - 4), "\r\033[K");
    EXPECT_EQ(result.out,
              std::string(kSampleOut) + "Migration of old into new:\n" + kSampleSummary);
}

}  // namespace

namespace {

// What a migration left behind, bar the times: the new tree's kinds, modes and bytes, its log's
// messages, standard output and the report.
struct MigrationSeen {
    int status;
    std::string out;
    std::vector<LogBlock> log;
    std::string report;
    std::map<std::string, Entry> tree;
};

class ParallelMigration : public Migration {
  protected:
    MigrationSeen MigrateWith(const std::string& jobs) {
        fs::remove_all(dir / "new");
        fs::remove(dir / "report.json");
        RunResult result = Run({"migrate", "-j", jobs, "--report", "report.json", "old", "new"});
        MigrationSeen seen{result.status, result.out, ReadLogBlocks(dir / "new/Vantrel.log"),
                           ReadFile(dir / "report.json"), Snapshot(dir / "new")};
        seen.tree.erase("Vantrel.log");
        // The first block names the threads asked for: the one difference.
        if (!seen.log.empty()) std::erase(seen.log.front(), "Files converted at once: " + jobs);
        for (auto& [path, entry] : seen.tree) entry.modified = 0;
        return seen;
    }
};

// On four threads the migration says, logs, reports and writes what it does on one, with a
// file that fails, warnings, and two classes that want the same name.
TEST_F(ParallelMigration, FourThreadsGiveWhatOneGives) {
    fs::copy_file(dir / "old/classes/mage.class", dir / "old/classes/mage2.class");
    WriteFile(dir / "old/classes/class.lst",
              "mage.class\ncleric.class\nmage2.class\nthief.class\nwarrior.class\n$\n");
    const MigrationSeen one = MigrateWith("1");
    const MigrationSeen four = MigrateWith("4");
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.out.find("old/classes/mage2.class"), std::string::npos) << one.out;
    EXPECT_EQ(four.status, one.status);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.log, one.log);
    EXPECT_EQ(four.report, one.report);
    EXPECT_EQ(four.tree, one.tree);
}

}  // namespace
