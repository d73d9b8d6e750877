/*
 * Checks the text a V2 character writes of itself and the cases in which no player file may
 * appear. The line and object tests start from one mortal character, change a few fields, write it
 * into a temporary directory and compare what is read back. The refusal tests call
 * WriteV2PlayerFile instead and look at its result, at the directory listing and at the exact
 * texts in the shared theMessages, with a MessageScope set up before the call.
 */
#include "player/player_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/output_file.h"
#include "tests/player/player_test_support.h"
#include "tests/support/test_files.h"

namespace {

// Level 10 lies below 51, where the builder lines begin, so a case sees those lines only if it
// raises the level itself.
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
    // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value. A
    // failure here is recorded and the code runs on.
    EXPECT_TRUE(file.Open(out.Path(), "character", ".dat"));
    ch.Write(file);
    EXPECT_TRUE(file.Commit());
    return ReadFile(out / "character.dat");
}

// Finds the text anywhere, also inside a line or across several. A caller that needs whole lines
// puts the line ends into the argument.
bool Has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

// The lines of the text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
    // Empty lines in between are kept, but a line end at the very end adds no further line:
    // "End\n\n" gives "End" and "".
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end runs to the end of the text; start then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line's key: its text up to the first blank or tab.
std::string KeyOf(const std::string& line) {
    // Without a blank or tab, find_first_of gives npos and substr takes the whole line, so "End"
    // is its own key.
    return line.substr(0, line.find_first_of(" \t"));
}

// One change to the mortal character and its effect on the file. The keys to look for come from
// both lines and absent, so an unexpected second line of a listed key fails the case too.
struct LineCase {
    const char* what;
    std::function<void(CCharacterV2&)> change;
    // Every line the file holds of the keys these lines begin with, in the file's order.
    std::vector<std::string> lines;
    std::vector<std::string> absent;  // keys the file holds no line of
    bool together = false;            // the lines also follow one another directly
};

TEST(PlayerWriter, WritesLinesOnlyUnderTheirConditions) {
    const LineCase cases[] = {
        {"level 50 keeps tongues, has no builder lines",
         [](CCharacterV2& c) {
             // This case and the next set the same fields, so only the step from level 50 to 51
             // decides which lines appear.
             c.Level = 50;
             c.Trust = 3;
             c.PlayerData.Bamfin = "arrives";
             c.PlayerData.RoomRange[0] = 1;
             c.PlayerData.RoomRange[1] = 2;
             c.PlayerData.Restore_time = CTimeValue::FromSeconds(5);
             c.TongueList = {{"common", 100}};
         },
         {"Tongue       100 'common'"},
         {"WizInvis", "Bamfin", "Trust", "RoomRange", "Restore_time"}},
        {"level 51 gets builder lines, loses tongues",
         [](CCharacterV2& c) {
             // WizInvis is written even at 0, while Bamfout, ObjRange and MobRange, which stay
             // unset here, get no line.
             c.Level = 51;
             c.Trust = 3;
             c.PlayerData.Bamfin = "arrives";
             c.PlayerData.RoomRange[0] = 1;
             c.PlayerData.RoomRange[1] = 2;
             c.PlayerData.Restore_time = CTimeValue::FromSeconds(5);
             c.TongueList = {{"common", 100}};
         },
         {"Bamfin       arrives~", "Trust        3", "Restore_time 5", "WizInvis     0",
          "RoomRange    1 2"},
         {"Tongue", "Bamfout", "ObjRange", "MobRange"}},
        {"a range with a 0 end is left out",
         [](CCharacterV2& c) {
             // RoomRange has only its first end and ObjRange only its second, so a 0 on either
             // side is tried.
             c.Level = 60;
             c.PlayerData.RoomRange[0] = 1200;
             c.PlayerData.ObjRange[1] = 1299;
             c.PlayerData.MobRange[0] = 7;
             c.PlayerData.MobRange[1] = 8;
         },
         {"MobRange     7 8"},
         {"RoomRange", "ObjRange", "Restore_time"}},
        {"kills up to the first free entry, the last lines of the character",
         [](CCharacterV2& c) {
             // Entry 2 stays free, so the kill in entry 3 must not be written: the writer stops at
             // the gap instead of skipping it.
             c.PlayerData.Killed[0] = {1201, 2};
             c.PlayerData.Killed[1] = {1203, 1};
             c.PlayerData.Killed[3] = {1202, 9};
         },
         {"Killed       1201 2", "Killed       1203 1", "End"},
         {},
         true},
        {"affect bits outside the conversion's range",
         [](CCharacterV2& c) {
             // The third and fourth values change places in the file. Bits -1 and 34 both give
             // 'none', and a text in the last field turns the line into AffectData, with that text
             // in place of the first number.
             c.AffectList = {{1, 2, 3, 4, -1, ""}, {1, 2, 3, 4, 34, ""}, {1, 2, 3, 4, 32, "x"}};
         },
         {"Affect         1   2   4   3 'none'", "Affect         1   2   4   3 'none'",
          "AffectData   'x'   2   4   3 'recurringspell'"},
         {}},
        {"empty texts that are always written",
         [](CCharacterV2& c) { c.Name.clear(); },
         {"Name         ~", "Class        ~", "Password     ~", "Title        ~", "ICEListen ~",
          "Site         (Link-Dead)"},
         {"ShortDescr", "Helled", "PTimer", "Wimpy"}},
        {"keys of the new format",
         [](CCharacterV2& c) {
             // Bit 33 is bit 1 of the second 32-bit word, hence "0&2".
             c.NoAffectedBy.SetBit(33);
             c.NoSusceptible = -1;
             c.PlayerData.IMC = 5;
             c.PlayerData.FPrompt = "> ";
             c.PlayerData.Deity = "Lumen";
             c.PkTimer = {4, 9};
         },
         {"NoAffectedBy   0&2", "NoSusceptible -1", "Favor\t       0", "IMC          5",
          "FPrompt\t   > ~", "Deity\t     Lumen~"},
         {"PTimer", "IMCAllow", "IMCDeny"}},
        {"a speaking index outside the table speaks common",
         [](CCharacterV2& c) { c.Speaking = 99; },
         {"Speaking     'common'"},
         {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCharacterV2 ch = Mortal();
        c.change(ch);
        const std::vector<std::string> written = LinesOf(Written(ch));
        std::vector<std::string> keys = c.absent;
        for (const std::string& line : c.lines) keys.push_back(KeyOf(line));
        std::vector<std::string> found;
        for (const std::string& line : written)
            if (std::find(keys.begin(), keys.end(), KeyOf(line)) != keys.end())
                found.push_back(line);
        EXPECT_EQ(found, c.lines);
        // The filtered lines can't show a foreign line between them, so the run is searched for in
        // the unfiltered file.
        if (c.together) {
            EXPECT_NE(std::search(written.begin(), written.end(), c.lines.begin(), c.lines.end()),
                      written.end());
        }
    }
}

// A count of 0 or 1, a weight of 1 and a WearLoc of -1 leave no line. A weight or WearLoc of 0 is
// a real value and is written.
TEST(PlayerWriter, LeavesObjectDefaultsOut) {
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
        // The character's own "End" before the object and "#End" after it pin both sides, so no
        // extra line can hide in the block.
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
    // An empty listing also rules out a partly written file left behind.
    EXPECT_EQ(ListDir(out.Path()), std::vector<std::string>{});
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"Cannot open " + out / ".dat for writing"});
}

TEST(PlayerWriter, RefusesWhatCannotBeWrittenWhole) {
    TempDir out;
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
        // A known password is planted so that the check below can show that the refusal's message
        // doesn't carry it.
        ch.PlayerData.Password = "Xb7k2QmPz9aL1";
        EXPECT_FALSE(WriteV2PlayerFile(c.dir, std::make_unique<CCharacterV2>(ch))) << c.name;
        EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"Cannot open " + c.dir + "/" +
                                                                c.name + ".dat for writing"});
        EXPECT_EQ(theMessages.Joined().find("Xb7k2QmPz9aL1"), std::string::npos);
    }
    EXPECT_TRUE(ListDir(out.Path()).empty());

    MessageScope messages;
    // A null character is refused without a message, unlike the cases above.
    EXPECT_FALSE(WriteV2PlayerFile(out.Path(), nullptr));
    EXPECT_TRUE(theMessages.Empty());
}

}  // namespace
