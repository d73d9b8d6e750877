/*
 * Checks how race, class and skill lists are found and turned into names. The path tests come
 * first, since the search for a list file starts from the folder of the input; then come the
 * search itself, the reading of a list file and the parsing of a user's edited text. The fixture
 * tests at the end join these steps and check which source wins: the list file, the built-in
 * defaults or the user's answer. Tests of relative names set the working directory first, as such
 * names are resolved against it.
 */
#include "driver/name_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/list_files.h"
#include "tests/driver/scripted_ui.h"
#include "tests/driver/working_directory.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, so a test can name a file several levels down in an empty
// TempDir.
void MakeFile(const std::string& path, const std::string& bytes = "") {
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, bytes);
}

TEST(GetDirectory, IsTheFolderThatHoldsThePath) {
    TempDir dir;
    ScopedWorkingDirectory here(dir.Path());
    // Both folders must be on the disk before the cases run: "area" counts as a folder only
    // because it exists, while "nowhere" is taken for a file name and gives ".". The dot in
    // "mud.v2" must not make that folder look like a file.
    fs::create_directories("area");
    fs::create_directories("mud.v2/area");

    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"area/limbo.are", "area"},
        {"./area/limbo.are", "./area"},
        {"../area/limbo.are", "../area"},
        {"/srv/mud-1.4/area/limbo.are", "/srv/mud-1.4/area"},
        {"mud.v2/area/limbo.are", "mud.v2/area"},
        {"limbo.are", "."},
        {"limbo", "."},
        {"", "."},
        {"/limbo.are", "/"},
        {"area//limbo.are", "area"},
        // An existing directory is its own folder, with or without a final "/".
        {"area", "area"},
        {"area/", "area"},
        {"mud.v2/area", "mud.v2/area"},
        {"/", "/"},
        // A name that exists nowhere is a file name in "." .
        {"nowhere", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(GetDirectory(c.path), c.folder) << c.path;
}

TEST(ParentDirectory, IsNormalisedWithoutTrailingSlash) {
    struct Case {
        const char* folder;
        const char* parent;
    };
    // "." and ".." have no name to drop, so a step up is added instead: ".." gives "../..". The
    // root is its own parent.
    const Case cases[] = {
        {"area", "."},
        {".", ".."},
        {"..", "../.."},
        {"./area", "."},
        {"../area", ".."},
        {"/srv/mud-1.4/area", "/srv/mud-1.4"},
        {"mud.v2/area", "mud.v2"},
        {"/", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParentDirectory(c.folder), c.parent) << c.folder;
}

TEST(FindListFile, LooksBesideTheInputThenInTheFolderBesideIt) {
    TempDir dir;
    // Dots in both folder names would mislead a search that cut the path at its first dot.
    std::string game = dir / "srv.old/mud-1.4";
    MakeFile(game + "/area/limbo.are");
    MakeFile(game + "/races/race.lst");
    MakeFile(game + "/system/skills.dat");
    // This list is in both places, so the order of the search shows; the race list and the skill
    // table are only in folders beside the input's.
    MakeFile(game + "/area/class.lst");
    MakeFile(game + "/classes/class.lst");

    std::string input = game + "/area/limbo.are";
    // The path comes back as it was built, with "/../" left in. The comparison is of strings, so
    // another spelling of the same file would fail.
    EXPECT_EQ(FindListFile(ListFileKind::RaceList, input), game + "/area/../races/race.lst");
    EXPECT_EQ(FindListFile(ListFileKind::SkillTable, input), game + "/area/../system/skills.dat");
    // Beside the input wins.
    EXPECT_EQ(FindListFile(ListFileKind::ClassList, input), game + "/area/class.lst");
    // An input directory is searched itself.
    EXPECT_EQ(FindListFile(ListFileKind::ClassList, game + "/area"), game + "/area/class.lst");

    // The races folder stays, now without its list; an empty string is the answer for nothing
    // found.
    fs::remove(game + "/races/race.lst");
    EXPECT_EQ(FindListFile(ListFileKind::RaceList, input), "");
}

TEST(FindListFile, FindsListsOfRelativeAndBareInputNames) {
    TempDir dir;
    MakeFile(dir / "mud-1.4/area/limbo.are");
    MakeFile(dir / "mud-1.4/races/race.lst");
    MakeFile(dir / "mud-1.4/area/class.lst");
    {
        // A bare input name has the folder ".", so the results start with "./", while a relative
        // input keeps its own spelling in front.
        ScopedWorkingDirectory here(dir / "mud-1.4/area");
        EXPECT_EQ(FindListFile(ListFileKind::ClassList, "limbo.are"), "./class.lst");
        EXPECT_EQ(FindListFile(ListFileKind::RaceList, "limbo.are"), "./../races/race.lst");
        EXPECT_EQ(FindListFile(ListFileKind::RaceList, "../area/limbo.are"),
                  "../area/../races/race.lst");
    }
    {
        ScopedWorkingDirectory here(dir.Path());
        EXPECT_EQ(FindListFile(ListFileKind::RaceList, "./mud-1.4/area/limbo.are"),
                  "./mud-1.4/area/../races/race.lst");
    }
}

TEST(ReadListFile, TakesTheNameBeforeTheFirstDotOfEachLine) {
    struct Case {
        std::string bytes;
        bool found;
        NameList names;
    };
    // A line gives a name only if there is text before its first dot, so "readme" and ".hidden"
    // give none, and leading blanks are dropped. The result is false when no name was read, as
    // when "$" comes first. The NUL case passes its length, 10 + 12 + 12 = 34 bytes, because a
    // string made from the bare literal would end at the first NUL; its lines are cut to "", "hu"
    // and "human.ra", and only the last still has a dot.
    const Case cases[] = {
        {"* races of the realm\nhuman.race\n   elf.race\n\n$\ndwarf.race\n",
         true,
         {"human", "elf"}},
        // The end of the file ends the list as "$" does, whatever its last line end.
        {"human.race\nelf.race\n", true, {"human", "elf"}},
        {"human.race\nelf.race", true, {"human", "elf"}},
        {"human.race\r\nelf.race\r\n", true, {"human", "elf"}},
        {"readme\n.hidden\nhuman.race\n", true, {"human"}},
        {"half-ogre.race.old\n", true, {"half-ogre"}},
        {"* only\n* comments\n", false, {}},
        {"", false, {}},
        {"$\nhuman.race\n", false, {}},
        // A NUL ends a line's text: the dot is looked for before it only.
        {std::string("\0elf.race\nhu\0man.race\nhuman.ra\0ce\n", 34), true, {"human"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Only the list is made: limbo.are need not exist, as just its folder is used.
        MakeFile(dir / "area/race.lst", c.bytes);
        NameList names;
        EXPECT_EQ(ReadListFile(ListFileKind::RaceList, names, dir / "area/limbo.are"), c.found)
            << c.bytes;
        EXPECT_EQ(names, c.names) << c.bytes;
    }
}

TEST(ReadListFile, MissingOrUnreadableListGivesNothing) {
    TempDir dir;
    NameList names;
    EXPECT_FALSE(ReadListFile(ListFileKind::RaceList, names, dir / "limbo.are"));
    // A directory of that name is no list file.
    fs::create_directories(dir / "race.lst");
    EXPECT_FALSE(ReadListFile(ListFileKind::RaceList, names, dir / "limbo.are"));
    EXPECT_TRUE(names.empty());
}

TEST(ParseListText, OneNamePerLineUpToAnEmptyLine) {
    struct Case {
        const char* text;
        NameList names;
    };
    // Unlike in a list file, blanks around a name are kept here, and an empty line ends the list:
    // "elf" after one is lost, and an empty first line leaves nothing.
    const Case cases[] = {
        {"human\r\nelf\r\n", {"human", "elf"}},
        {"human\nelf\n", {"human", "elf"}},
        // A last name without its line break is kept, and so is a one-letter name.
        {"human\r\nelf", {"human", "elf"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"human\r\n\r\nelf\r\n", {"human"}},
        {"\r\nhuman\r\n", {}},
        {" half elf \r\n", {" half elf "}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Starts with names in it, to show that parsing replaces the list and does not add to it,
        // even for an empty text.
        NameList names = {"left", "over"};
        ParseListText(names, c.text);
        EXPECT_EQ(names, c.names) << c.text;
    }
}

// GoogleTest builds this anew for each test, so no list file or recorded request passes from one
// test to another.
class NameListRun : public ::testing::Test {
  protected:
    ListPlace Settings(int inputVersion, bool interactive) {
        return {inputVersion, dir / "area/limbo.are", interactive};
    }

    TempDir dir;
    ScriptedUi ui;
};

TEST_F(NameListRun, OldPlayerFilesIgnoreTheRaceListButReadTheClassList) {
    MakeFile(dir / "area/race.lst", "gnome.race\n");
    MakeFile(dir / "area/class.lst", "bard.class\n");
    NameList races;
    NameList classes;
    // With this version gnome.race is passed over for the built-in races, while bard.class is
    // still read.
    ListPlace settings = Settings(kGralm102a, false);
    ASSERT_TRUE(GetRaceList(races, settings, ui));
    ASSERT_TRUE(GetClassList(classes, settings, ui));
    EXPECT_EQ(races, NameList(std::begin(DefaultRaces), std::end(DefaultRaces)));
    EXPECT_EQ(classes, NameList{"bard"});
    EXPECT_TRUE(ui.lists.empty());

    // The same list is filled again each time, so names kept from the call before would show.
    for (int version : {kGralm14, kKestrune2}) {
        ASSERT_TRUE(GetRaceList(races, Settings(version, false), ui));
        EXPECT_EQ(races, NameList{"gnome"}) << version;
    }
    // gnome.race is still there, yet the 11 built-in races come back.
    ASSERT_TRUE(GetRaceList(races, Settings(kKestrune1, false), ui));
    EXPECT_EQ(races.size(), 11u);
}

TEST_F(NameListRun, DefaultsWhenNoListFile) {
    NameList classes;
    ASSERT_TRUE(GetClassList(classes, Settings(kGralm14, false), ui));
    EXPECT_EQ(classes, (NameList{"Mage", "Cleric", "Thief", "Warrior", "Vampire", "Druid", "Ranger",
                                 "Augurer"}));
    NameList races;
    ASSERT_TRUE(GetRaceList(races, Settings(kGralm14, false), ui));
    EXPECT_EQ(races, (NameList{"Human", "Elf", "Dwarf", "Halfling", "Pixie", "_Vampire_",
                               "Half-Ogre", "Half-Orc", "Half-Troll", "Half-Elf", "Gith"}));
}

TEST_F(NameListRun, InteractiveRunOffersEachListWithItsSource) {
    MakeFile(dir / "area/race.lst", "gnome.race\nkobold.race\n");
    NameList races;
    NameList classes;
    // Changes the races and accepts the classes as offered. The reply has bare LF line ends
    // although the offered text has CR LF; both must parse.
    ui.answer = [](const ScriptedUi::ListRequest& request) -> std::optional<std::string> {
        if (request.kind == ListKind::Race) return std::string("Gnome\nTroll\n");
        return request.listText;
    };
    ListPlace settings = Settings(kGralm14, true);
    ASSERT_TRUE(GetRaceList(races, settings, ui));
    ASSERT_TRUE(GetClassList(classes, settings, ui));

    ASSERT_EQ(ui.lists.size(), 2u);
    EXPECT_EQ(ui.lists[0].kind, ListKind::Race);
    // The source shown is the path when a list file was read, and a description of the defaults
    // when there was none.
    EXPECT_EQ(ui.lists[0].sourceText, dir / "area/race.lst");
    EXPECT_EQ(ui.lists[0].listText, "gnome\r\nkobold\r\n");
    EXPECT_EQ(ui.lists[1].kind, ListKind::Class);
    EXPECT_EQ(ui.lists[1].sourceText, "Default for Gralm Version 1");
    EXPECT_EQ(ui.lists[1].listText,
              "Mage\r\nCleric\r\nThief\r\nWarrior\r\nVampire\r\nDruid\r\nRanger\r\nAugurer\r\n");

    EXPECT_EQ(races, (NameList{"Gnome", "Troll"}));
    EXPECT_EQ(classes.size(), 8u);  // accepted unchanged
}

TEST_F(NameListRun, CancelEmptiesTheList) {
    // An empty optional stands for a cancel: the call returns false and does not fall back on the
    // defaults.
    ui.answer = [](const ScriptedUi::ListRequest&) { return std::optional<std::string>(); };
    NameList races;
    NameList classes;
    EXPECT_FALSE(GetRaceList(races, Settings(kGralm14, true), ui));
    EXPECT_FALSE(GetClassList(classes, Settings(kGralm14, true), ui));
    EXPECT_TRUE(races.empty());
    EXPECT_TRUE(classes.empty());
}

}  // namespace
