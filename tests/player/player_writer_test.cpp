/*
 * Checks what a V2 character writes and which files are refused. The line tests start from Mortal,
 * change a few fields and search the text that Written returns, which skips the file naming of
 * WriteV2PlayerFile. The refusal tests call WriteV2PlayerFile itself and look at its result, its
 * messages and the directory afterwards.
 */
#include "player/player_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/output_file.h"
#include "tests/player/player_test_support.h"
#include "tests/support/test_files.h"

namespace {

// A plain character below level 51, so the builder lines stay away unless a case raises the level.
CCharacterV2 Mortal() {
    CCharacterV2 ch;
    ch.Name = "Tamsin";
    ch.Level = 10;
    ch.Speaking = 1;
    ch.Position = 12;
    ch.Style = 2;
    return ch;
}

// The text the character writes of itself (also without a name, which no file could take).
std::string Written(const CCharacterV2& ch) {
    TempDir out;
    MessageScope messages;
    OutputFile file;
    // The fixed name "character" stands in for the character's own, which lets a case clear the
    // name and still get its text.
    EXPECT_TRUE(file.Open(out.Path(), "character", ".dat"));
    ch.Write(file);
    // The text is read back after the commit, when the file is expected under its final name.
    EXPECT_TRUE(file.Commit());
    return ReadFile(out / "character.dat");
}

// Looks anywhere in the text, so an entry can be a whole line with its spacing or a bare key.
bool Has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

struct LineCase {
    const char* what;
    // Applied to a fresh Mortal, so no case sees the changes of another.
    std::function<void(CCharacterV2&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

TEST(PlayerWriter, WritesLinesOnlyUnderTheirConditions) {
    const LineCase cases[] = {
        {"level 50 keeps tongues, has no builder lines",
         [](CCharacterV2& c) {
             // This case and the next make the same changes and differ in the level alone, which
             // puts the boundary between 50 and 51.
             c.Level = 50;
             c.Trust = 3;
             c.PlayerData.Bamfin = "arrives";
             c.PlayerData.RoomRange[0] = 1;
             c.PlayerData.RoomRange[1] = 2;
             c.PlayerData.Restore_time = CTimeValue::FromSeconds(5);
             c.TongueList = {{"common", 100}};
         },
         {"Tongue       100 'common'\n"},
         {"WizInvis", "Bamfin", "Trust", "RoomRange", "Restore_time"}},
        {"level 51 gets builder lines, loses tongues",
         [](CCharacterV2& c) {
             c.Level = 51;
             c.Trust = 3;
             c.PlayerData.Bamfin = "arrives";
             c.PlayerData.RoomRange[0] = 1;
             c.PlayerData.RoomRange[1] = 2;
             // Five seconds after the start of 1970 is set, unlike second 0, and is written back
             // as the number 5.
             c.PlayerData.Restore_time = CTimeValue::FromSeconds(5);
             c.TongueList = {{"common", 100}};
         },
         {"Bamfin       arrives~\n", "Trust        3\n", "Restore_time 5\n", "WizInvis     0\n",
          "RoomRange    1 2\n"},
         {"Tongue", "Bamfout"}},
        {"a range with a 0 end is left out",
         [](CCharacterV2& c) {
             c.Level = 60;
             // Each of these two ranges has one end given and the other left at 0, once the upper
             // and once the lower; MobRange has both and is written.
             c.PlayerData.RoomRange[0] = 1200;
             c.PlayerData.ObjRange[1] = 1299;
             c.PlayerData.MobRange[0] = 7;
             c.PlayerData.MobRange[1] = 8;
         },
         {"MobRange     7 8\n"},
         {"RoomRange", "ObjRange", "Restore_time"}},
        {"kills up to the first free entry",
         [](CCharacterV2& c) {
             c.PlayerData.Killed[0] = {1201, 2};
             // Entry 1 is still free, so writing stops there and this kill isn't reached.
             c.PlayerData.Killed[2] = {1202, 9};
         },
         {"Killed       1201 2\nEnd\n"},
         {"1202"}},
        {"affect bits outside the conversion's range",
         [](CCharacterV2& c) {
             // The third and fourth values are written in swapped order, 3, 4 as "4 3", matching
             // the order in which the reader takes them. An entry with a text becomes "AffectData"
             // with that text in place of the first number. Bits -1 and 34 have no name and give
             // 'none'.
             c.AffectList = {{1, 2, 3, 4, -1, ""}, {1, 2, 3, 4, 34, ""}, {1, 2, 3, 4, 32, "x"}};
         },
         {"Affect         1   2   4   3 'none'\n", "Affect         1   2   4   3 'none'\n",
          "AffectData   'x'   2   4   3 'recurringspell'\n"},
         {}},
        {"empty texts that are always written",
         [](CCharacterV2& c) { c.Name.clear(); },
         {"Name         ~\n", "Password     ~\n", "Title        ~\n", "ICEListen ~\n",
          "Class        ~\n", "Site         (Link-Dead)\n"},
         {"ShortDescr", "Helled", "PTimer", "Wimpy"}},
        {"keys of the new format",
         [](CCharacterV2& c) {
             // Bit 33 lies in the second 32-bit word at position 1, so the words are 0 and 2,
             // written as "0&2".
             c.NoAffectedBy.SetBit(33);
             c.NoSusceptible = -1;
             c.PlayerData.IMC = 5;
             c.PlayerData.FPrompt = "> ";
             c.PlayerData.Deity = "Lumen";
             // A timer of type 4 gets no "PTimer" line, even with a count of 9.
             c.PkTimer = {4, 9};
         },
         {"NoAffectedBy   0&2\n", "NoSusceptible -1\n", "IMC          5\n", "FPrompt\t   > ~\n",
          "Deity\t     Lumen~\n", "Favor\t       0\n"},
         {"PTimer"}},
        {"a speaking index outside the table speaks common",
         [](CCharacterV2& c) { c.Speaking = 99; },
         {"Speaking     'common'\n"},
         {}},
    };
    for (const LineCase& c : cases) {
        CCharacterV2 ch = Mortal();
        c.change(ch);
        const std::string text = Written(ch);
        for (const std::string& line : c.present)
            EXPECT_TRUE(Has(text, line)) << c.what << ": " << line;
        for (const std::string& key : c.absent)
            EXPECT_FALSE(Has(text, key)) << c.what << ": " << key;
    }
}

TEST(PlayerWriter, LeavesObjectDefaultsOut) {
    // The lines left out are a count of 0 or 1, a weight of 1 and a wear location of -1. A weight
    // or wear location of 0 differs from its default and must be written.
    const struct {
        int16_t count, weight, wearLoc;
        const char* lines;
    } cases[] = {
        {1, 1, -1, "#OBJECT\nVnum         7\nEnd\n\n"},
        {0, 1, -1, "#OBJECT\nVnum         7\nEnd\n\n"},
        {2, 0, 0,
         "#OBJECT\nCount        2\nVnum         7\nWearLoc      0\nWeight       0\nEnd\n\n"},
    };
    for (const auto& c : cases) {
        CCharacterV2 ch = Mortal();
        CObjData obj;
        obj.Vnum = 7;
        obj.Count = c.count;
        obj.Weight = c.weight;
        obj.WearLoc = c.wearLoc;
        ch.ObjectList.push_back(obj);
        const std::string text = Written(ch);
        // Anchored between the character's "End" and the closing "#End", so an extra line in or
        // around the object makes the search fail.
        EXPECT_TRUE(Has(text, std::string("End\n\n") + c.lines + "#End\n")) << c.lines;
    }
}

// A hidden ".dat" would be replaced by the next character without a name.
TEST(PlayerWriter, CharacterWithoutNameIsRefused) {
    TempDir out;
    MessageScope messages;
    CCharacterV2 ch = Mortal();
    ch.Name.clear();
    EXPECT_FALSE(WriteV2PlayerFile(out.Path(), std::make_unique<CCharacterV2>(ch)));
    // The refusal must leave nothing behind, not even a temporary file.
    EXPECT_EQ(ListDir(out.Path()), std::vector<std::string>{});
    // The slash binds before the plus, so " for writing" travels as part of the last path piece
    // and the whole is one message.
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"Cannot open " + out / ".dat for writing"});
}

TEST(PlayerWriter, RefusesWhatCannotBeWrittenWhole) {
    TempDir out;
    // One name would lead out of the directory, one holds a line break, and the last case has a
    // good name but a directory that doesn't exist.
    const struct {
        std::string dir;
        std::string name;
    } cases[] = {
        {out.Path(), "../escape"},
        {out.Path(), "two\r\nlines"},
        {out / "missing", "Tamsin"},
    };
    for (const auto& c : cases) {
        MessageScope messages;
        CCharacterV2 ch = Mortal();
        ch.Name = c.name;
        // Set so that the check below can tell that a refusal doesn't quote the password.
        ch.PlayerData.Password = "Xb7k2QmPz9aL1";
        EXPECT_FALSE(WriteV2PlayerFile(c.dir, std::make_unique<CCharacterV2>(ch))) << c.name;
        EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"Cannot open " + c.dir + "/" +
                                                                c.name + ".dat for writing"});
        EXPECT_EQ(theMessages.Joined().find("Xb7k2QmPz9aL1"), std::string::npos);
    }
    EXPECT_TRUE(ListDir(out.Path()).empty());

    MessageScope messages;
    // A null character is refused without a message, since there is no name to report.
    EXPECT_FALSE(WriteV2PlayerFile(out.Path(), nullptr));
    EXPECT_TRUE(theMessages.Empty());
}

}  // namespace
