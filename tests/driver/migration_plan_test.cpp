/*
 * Plans migrations of a copy of the sample installation and checks the plan alone; no file is
 * converted here. PlanMigration sorts the files of the old tree into runs, one per kind it
 * converts, and into files carried over as they are, and it records the lists and folders the new
 * tree needs. List entries point into the runs and the carried files by index, so the order of
 * those vectors is part of what is checked. The last test covers IsHelpFile, which tells help
 * files by their content.
 */
#include "driver/migration_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "area/area_probe.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A copy of the sample installation in "old/" of a fresh folder.
class MigrationPlanTest : public ::testing::Test {
  protected:
    // Each test gets its own copy, so it may delete, rename or rewrite files under "old/" without
    // touching the sample. The new folder is not created, and both version settings keep their
    // defaults unless a test sets them.
    MigrationPlanTest() {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        settings.oldPath = dir / "old";
        settings.newPath = dir / "new";
    }

    std::string Old(const std::string& path) const { return dir / ("old/" + path); }
    std::string New(const std::string& path) const { return dir / ("new/" + path); }

    Lines InputsOf(const PlannedRun& run) const {
        Lines inputs;
        for (const FileJob& job : run.files) inputs.push_back(job.input);
        return inputs;
    }

    TempDir dir;
    MigrationSettings settings;
};

TEST_F(MigrationPlanTest, EachFileOfTheSampleGoesToItsKindsRunOrIsCarriedOver) {
    const MigrationPlan plan = PlanMigration(settings);
    EXPECT_EQ(plan.logPath, New("Vantrel.log"));
    // The checks below index the runs by position, so a wrong count has to end the test here.
    ASSERT_EQ(plan.runs.size(), 6u);
    const struct {
        int kind;
        std::string inputPath;
        Lines inputs;
    } runs[] = {
        {kAreaFiles,
         Old("area"),
         {Old("area/millbrook.are"), Old("area/harbor.are"), Old("area/ruins.are"),
          Old("area/watchtower.are")}},
        {kClassFiles,
         Old("classes"),
         {Old("classes/mage.class"), Old("classes/cleric.class"), Old("classes/thief.class"),
          Old("classes/warrior.class")}},
        {kPlayerFiles,
         Old("player"),
         {Old("player/i/Ilvara"), Old("player/k/Korrin"), Old("player/m/Mirela")}},
        {kRaceFiles,
         Old("races"),
         {Old("races/human.race"), Old("races/elf.race"), Old("races/dwarf.race"),
          Old("races/lizardman.race")}},
        {kSkillFiles, Old("system"), {Old("system/skills.dat")}},
        {kHerbFiles, Old("system"), {Old("system/herbs.dat")}},
    };
    // Runs come in the order area, class, player, race, skill, herb, and files within a run in the
    // order of their list where there is one: millbrook.are comes before harbor.are.
    for (std::size_t i = 0; i < plan.runs.size(); ++i) {
        EXPECT_EQ(plan.runs[i].kind, runs[i].kind);
        EXPECT_EQ(plan.runs[i].inputPath, runs[i].inputPath);
        EXPECT_EQ(InputsOf(plan.runs[i]), runs[i].inputs) << runs[i].inputPath;
        // The converts table is indexed by the kind itself, not by the position of the run.
        EXPECT_TRUE(plan.converts[static_cast<std::size_t>(runs[i].kind)]);
    }
    // Version is kept per run: with the default settings the player files are read as a different
    // version from the areas.
    EXPECT_EQ(plan.runs[0].version, kGralm14);
    EXPECT_EQ(plan.runs[2].version, kGralm102a);
    // Outputs go to the same place in the new tree; players keep their letter folders.
    EXPECT_EQ(plan.runs[0].files[0].outputDirectory, New("area"));
    EXPECT_EQ(plan.runs[2].files[1].outputDirectory, New("player/k"));
    EXPECT_EQ(plan.runs[5].files[0].outputDirectory, New("system"));

    // help.are is named by the area list and still goes to no run; it keeps the area kind, while a
    // file that belongs to no kind gets kOtherFiles.
    ASSERT_EQ(plan.carried.size(), 3u);
    EXPECT_EQ(plan.carried[0].from, Old("area/help.are"));
    EXPECT_EQ(plan.carried[0].to, New("area/help.are"));
    EXPECT_EQ(plan.carried[0].kind, kAreaFiles);
    EXPECT_EQ(plan.carried[1].from, Old("gods/Thalric"));
    EXPECT_EQ(plan.carried[1].kind, kOtherFiles);
    EXPECT_EQ(plan.carried[2].from, Old("system/sysdata.dat"));

    ASSERT_EQ(plan.lists.size(), 3u);
    const PlannedList& areas = plan.lists[0];
    EXPECT_EQ(areas.oldPath, Old("area/area.lst"));
    EXPECT_EQ(areas.newPath, New("area/area.lst"));
    ASSERT_EQ(areas.entries.size(), 5u);
    EXPECT_EQ(areas.entries[0].text, "help.are");
    // An entry leads either to a carried file or to a job of the run. This one is carried[0], so
    // its job is kNoIndex.
    EXPECT_EQ(areas.entries[0].carried, 0u);
    EXPECT_EQ(areas.entries[0].job, kNoIndex);
    // The help file takes entry 0 but no job, which puts the jobs one behind the entries:
    // harbor.are is entry 2 and job 1.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(areas.entries[i].job, i - 1);
    EXPECT_EQ(plan.lists[1].kind, kClassFiles);
    EXPECT_EQ(plan.lists[2].newPath, New("races/race.lst"));

    Lines made;
    for (const PlannedFolder& folder : plan.folders) {
        made.push_back(folder.to);
        // Cutting the new root off the target leaves the part both trees share, such as
        // "/player/k". For the root itself that part is empty, and the source is the old root.
        EXPECT_EQ(folder.from, dir / "old" + folder.to.substr((dir / "new").size())) << folder.to;
    }
    EXPECT_EQ(made, (Lines{dir / "new", New("area"), New("classes"), New("gods"), New("player"),
                           New("player/i"), New("player/k"), New("player/m"), New("races"),
                           New("system")}));
    EXPECT_TRUE(plan.failed.empty());
}

// A list names a file three times (in three spellings) and one that is not there, which goes to
// no run; a file it does not name is no area of the game and is carried over.
TEST_F(MigrationPlanTest, AListNamesEachFileOnceInItsOrder) {
    // harbor.are stands after the "$" that ends the list, so it counts as not named.
    WriteFile(Old("area/area.lst"),
              "* the load order\nruins.are\n./ruins.are\n../area//ruins.are\ngone.are\nhelp.are\n"
              "millbrook.are\n$\nharbor.are\n");
    const MigrationPlan plan = PlanMigration(settings);
    EXPECT_EQ(InputsOf(plan.runs[0]), (Lines{Old("area/ruins.are"), Old("area/millbrook.are")}));
    const PlannedList& list = plan.lists[0];
    ASSERT_EQ(list.entries.size(), 6u);
    EXPECT_EQ(list.entries[1].text, "./ruins.are");
    // The three spellings of ruins.are share job 0. gone.are and help.are have no job, so
    // millbrook.are, the sixth entry, is job 1.
    const std::size_t jobs[] = {0, 0, 0, kNoIndex, kNoIndex, 1};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(list.entries[i].job, jobs[i]) << i;
    EXPECT_EQ(list.entries[3].noFile, "there is no such file");
    Lines carried;
    for (const CarryOver& file : plan.carried) carried.push_back(file.from);
    EXPECT_EQ(carried,
              (Lines{Old("area/harbor.are"), Old("area/help.are"), Old("area/watchtower.are"),
                     Old("gods/Thalric"), Old("system/sysdata.dat")}));
    // An area file the list leaves out is carried as kOtherFiles, whereas the help file the list
    // does name stays an area file.
    EXPECT_EQ(plan.carried[0].kind, kOtherFiles);
    EXPECT_EQ(plan.carried[1].kind, kAreaFiles);
}

TEST_F(MigrationPlanTest, WithoutAListTheFolderIsTakenInNameOrder) {
    // class.lst stays in place, which is why one list is still planned below.
    fs::remove(Old("area/area.lst"));
    fs::remove(Old("races/race.lst"));
    const MigrationPlan plan = PlanMigration(settings);
    EXPECT_EQ(InputsOf(plan.runs[0]), (Lines{Old("area/harbor.are"), Old("area/millbrook.are"),
                                             Old("area/ruins.are"), Old("area/watchtower.are")}));
    EXPECT_EQ(InputsOf(plan.runs[3]),
              (Lines{Old("races/dwarf.race"), Old("races/elf.race"), Old("races/human.race"),
                     Old("races/lizardman.race")}));
    ASSERT_EQ(plan.lists.size(), 1u);  // no list is made up where the game had none
    EXPECT_EQ(plan.lists[0].kind, kClassFiles);
    // Taking the whole folder does not draw the help file into the area run; it is still carried
    // over.
    EXPECT_EQ(plan.carried[0].from, Old("area/help.are"));
}

// Kinds whose chain does not read the installation's version are carried over with their lists;
// player files of Kestrune 1.xx are those ending in ".dat".
TEST_F(MigrationPlanTest, KindsNotReadInTheVersionAreCarriedOver) {
    // Only Korrin gets the ending, so the same player folder holds one file that is converted and
    // others that are not.
    fs::rename(Old("player/k/Korrin"), Old("player/k/Korrin.dat"));
    settings.version = kKestrune1;
    settings.playerVersion = kKestrune1;
    const MigrationPlan plan = PlanMigration(settings);
    // The area, class and race runs drop out, which makes the player run the first and the skill
    // run the second.
    ASSERT_EQ(plan.runs.size(), 3u);
    EXPECT_EQ(InputsOf(plan.runs[0]), Lines{Old("player/k/Korrin.dat")});
    EXPECT_EQ(plan.runs[1].kind, kSkillFiles);
    EXPECT_EQ(plan.runs[1].version, kKestrune1);
    EXPECT_FALSE(plan.converts[kAreaFiles]);
    EXPECT_TRUE(plan.lists.empty());
    std::map<std::string, int> kinds;
    for (const CarryOver& file : plan.carried) kinds[file.from] = file.kind;
    // The list itself is carried as an ordinary file, while the areas, classes and races keep
    // their own kinds although no run takes them.
    EXPECT_EQ(kinds.at(Old("area/area.lst")), kOtherFiles);
    EXPECT_EQ(kinds.at(Old("area/ruins.are")), kAreaFiles);
    EXPECT_EQ(kinds.at(Old("classes/mage.class")), kClassFiles);
    EXPECT_EQ(kinds.at(Old("races/elf.race")), kRaceFiles);
    EXPECT_EQ(kinds.at(Old("player/i/Ilvara")), kOtherFiles);
}

// Two hard links to one file are two files of the tree: converting one carries the other over.
TEST_F(MigrationPlanTest, AHardLinkElsewhereIsCarriedOver) {
    // Both names now lead to the same inode, so a plan that told files apart by inode alone would
    // lose one of them.
    ASSERT_EQ(::link(Old("area/harbor.are").c_str(), Old("gods/harbor-backup.are").c_str()), 0);
    const MigrationPlan plan = PlanMigration(settings);
    EXPECT_EQ(plan.runs[0].files[1].input, Old("area/harbor.are"));
    ASSERT_EQ(plan.carried.size(), 4u);
    // Names go in byte order, where the capital T of Thalric comes before a small h.
    EXPECT_EQ(plan.carried[2].from, Old("gods/harbor-backup.are"));  // after Thalric
}

// Blank lines and leading blanks before the first section are passed over. The word must then
// match whole and in capitals, though the end of the file may close it as well as a blank can.
TEST(HelpFile, IsOneWhoseFirstSectionIsHelps) {
    TempDir dir;
    const struct {
        std::string text;
        bool help;
    } cases[] = {
        {"#HELPS\n\n0 $~\n\n#$\n", true},
        {"\n  \r\n\t#HELPS\r\n", true},
        {"#HELPS", true},
        {"#HELPS \n", true},
        {"#HELPSX\n", false},
        {"#helps\n", false},
        {"#AREA   Limbo~\n#HELPS\n", false},
        {"", false},
        {"\n\n", false},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "help.are", c.text);
        EXPECT_EQ(IsHelpFile(dir / "help.are"), c.help) << c.text;
    }
    // A file that is not there counts as no help file rather than as an error.
    EXPECT_FALSE(IsHelpFile(dir / "missing.are"));
}

}  // namespace
