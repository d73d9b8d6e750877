// The Kestrune V2 table: which lines a section writes, its header and its file.
#include <gtest/gtest.h>

#include "tests/skill/skill_test_support.h"

namespace {

// One 1.4 section body in, the V2 section body out.
TEST(SkillWriter, SectionLinesFollowTheirValues) {
    struct Case {
        const char* name;
        const char* input;
        // Holds the End line and the blank line after it, because V2File adds only the version
        // line, the header and #END. The input has neither header nor End; the loop below supplies
        // them.
        const char* output;
    };
    // Name, Type and Flags are written even when empty or 0, and so is Minlevel unless the type is
    // Herb. Other fields are left out when empty or 0, apart from Guild, which is left out at -1.
    // Numbers are written as signed values of their field's width: Slot 40000 gives 40000 - 65536
    // = -25536, and Saves 200 gives 200 - 256 = -56.
    const Case cases[] = {
        {"herb has no level", "Name h~\nType Herb\nMinlevel 9\n",
         "Name         h~\nType         Herb\nFlags        0\nEnd\n\n"},
        {"other types write a level of 0", "Name s~\nType Weapon\n",
         "Name         s~\nType         Weapon\nFlags        0\nMinlevel     0\nEnd\n\n"},
        {"guild -1 is left out", "Name g~\nType Skill\nGuild -1\n",
         "Name         g~\nType         Skill\nFlags        0\nMinlevel     0\nEnd\n\n"},
        {"guild 0 is written", "Name g~\nType Skill\nGuild 0\n",
         "Name         g~\nType         Skill\nFlags        0\nGuild        0\n"
         "Minlevel     0\nEnd\n\n"},
        {"racial", "Name r~\nType Race\n",
         "Name         r~\nType         Racial\nFlags        0\nMinlevel     0\nEnd\n\n"},
        {"unknown type word", "Name u~\nType Curse\n",
         "Name         u~\nType         unknown\nFlags        0\nMinlevel     0\nEnd\n\n"},
        {"empty name and code", "Name ~\nCode ''\nDammsg ~\n",
         "Name         ~\nType         unknown\nFlags        0\nMinlevel     0\nEnd\n\n"},
        {"narrow numbers are signed", "Name n~\nSlot 40000\nSaves 200\nInfo -2\nValue -7\n",
         "Name         n~\nType         unknown\nInfo         -2\nFlags        0\n"
         "Saves        -56\nSlot         -25536\nValue        -7\nMinlevel     0\nEnd\n\n"},
        {"lines of a string end in a line feed", "Name two\nlines~\nTeachers a\n b~\n",
         "Name         two\nlines~\nType         unknown\nFlags        0\n"
         "Teachers     a\n b~\nMinlevel     0\nEnd\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillScratch scratch;
        // ConvertV14 does not pass on the loader's result. A load or write that fails shows here
        // as a different or empty text.
        EXPECT_EQ(scratch.ConvertV14(std::string("#SKILL\n") + c.input + "End\n#END\n"),
                  V2File("SKILL", c.output));
    }
}

// The keys come in nearly the reverse of the written order, so the order of the output must come
// from the writer and not from the input. Differing values make two swapped fields visible.
TEST(SkillWriter, EveryKeyInItsPlace) {
    SkillScratch scratch;
    const std::string written = scratch.ConvertV14(
        "#SKILL\n"
        "Participants 9\nDifficulty 8\nValue 7\nComponents c~\nDice d~\nTeachers t~\n"
        "Immroom ir~\nImmvict iv~\nImmchar ic~\nDieroom dr~\nDievict dv~\nDiechar dc~\n"
        "Missroom mr~\nMissvict mv~\nMisschar mc~\nHitdest hd~\nHitroom hr~\nHitvict hv~\n"
        "Hitchar hc~\nWearoff w~\nDammsg dm~\nCode co\nAffect a 1 b 2\nGuild 6\nRounds 5\n"
        "Range 4\nMana 3\nSlot 2\nSaves 1\nMinpos 10\nTarget 11\nFlags 12\nInfo 13\n"
        "Minlevel 14\nType Tongue\nName all~\nEnd\n#END\n");
    // The comparison is exact, blanks included. Values start in column 14, except that of
    // Components, which starts two columns later. The bare words of the Affect line come out in
    // single quotes.
    EXPECT_EQ(written, V2File("SKILL",
                              "Name         all~\n"
                              "Type         Tongue\n"
                              "Info         13\n"
                              "Flags        12\n"
                              "Target       11\n"
                              "Minpos       10\n"
                              "Saves        1\n"
                              "Slot         2\n"
                              "Mana         3\n"
                              "Range        4\n"
                              "Rounds       5\n"
                              "Guild        6\n"
                              "Code         co\n"
                              "Dammsg       dm~\n"
                              "Wearoff      w~\n"
                              "Hitchar      hc~\n"
                              "Hitvict      hv~\n"
                              "Hitroom      hr~\n"
                              "Hitdest      hd~\n"
                              "Misschar     mc~\n"
                              "Missvict     mv~\n"
                              "Missroom     mr~\n"
                              "Diechar      dc~\n"
                              "Dievict      dv~\n"
                              "Dieroom      dr~\n"
                              "Immchar      ic~\n"
                              "Immvict      iv~\n"
                              "Immroom      ir~\n"
                              "Teachers     t~\n"
                              "Dice         d~\n"
                              "Components     c~\n"
                              "Value        7\n"
                              "Difficulty   8\n"
                              "Participants 9\n"
                              "Affect       'a' 1 'b' 2\n"
                              "Minlevel     14\n"
                              "End\n\n"));
}

// The file type alone decides the header of each section: with 4 the #HERB section is written as
// #SKILL, and with 5 the #SKILL section as #HERB. Minlevel depends on the record's Type instead,
// so record a has none in either file.
TEST(SkillWriter, FileTypeChoosesTheFileAndEveryHeader) {
    const char* const input =
        "#HERB\nName a~\nType Herb\nEnd\n#SKILL\nName b~\nType Spell\nEnd\n#END\n";
    for (int fileType : {4, 5}) {
        SCOPED_TRACE(fileType);
        SkillScratch scratch;
        const char* header = fileType == 4 ? "#SKILL\n" : "#HERB\n";
        const std::string expected =
            std::string("#Version      1000           Kestrune V2\n\n") + header +
            "Name         a~\nType         Herb\nFlags        0\nEnd\n\n" + header +
            "Name         b~\nType         Spell\nFlags        0\n"
            "Minlevel     0\nEnd\n\n#END\n";
        EXPECT_EQ(scratch.ConvertV1(input, fileType), expected);
        // The conversion writes into the subfolder "out", apart from input.dat, so the listing
        // shows the writer's files alone.
        EXPECT_EQ(ListDir(scratch / "out"),
                  std::vector<std::string>{fileType == 4 ? "skills.dat" : "herbs.dat"});
        const std::string path = scratch / (fileType == 4 ? "out/skills.dat" : "out/herbs.dat");
        EXPECT_EQ(theMessages.Texts(),
                  (std::vector<std::string>{
                      fileType == 4 ? "Skill File Created:" : "Herb File Created:", path}));
    }
}

// An empty list gives false with no message, whereas a file that cannot be opened gives false with
// one. The return value alone does not tell the two apart.
TEST(SkillWriter, NothingToWriteMakesNoFile) {
    SkillScratch scratch;
    CSkillV14List empty;
    EXPECT_FALSE(WriteSkillFile(4, scratch.Path(), empty));
    EXPECT_EQ(ListDir(scratch.Path()), std::vector<std::string>{});
    EXPECT_TRUE(theMessages.Empty());
}

TEST(SkillWriter, FolderThatCannotBeWrittenIsReported) {
    SkillScratch scratch;
    CSkillV14List list;
    // One default record is needed to get as far as opening the file, since an empty list returns
    // false before any message.
    list.push_back(std::make_unique<CSkillV14>());
    const std::string missing = scratch / "missing";
    // The writer does not create a missing folder. File type 5 is why the message names herbs.dat.
    EXPECT_FALSE(WriteSkillFile(5, missing, list));
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"Cannot open " + missing + "/herbs.dat for writing"});
    // The failure is told by the message and the return value; the warning counter stays at 0.
    EXPECT_EQ(g_nWarnings, 0u);
}

}  // namespace
