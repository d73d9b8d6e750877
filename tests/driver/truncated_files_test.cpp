// Every kind's reader against files cut short: a record whose file ends before its closing line
// fails where the next line should be, whether or not the last line has its line end; a last
// line that is the closing line itself completes the record with or without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/area_reader.h"
#include "classrace/class_reader.h"
#include "classrace/race_reader.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "player/player_reader.h"
#include "skill/skill_reader.h"
#include "tests/support/test_files.h"

namespace {

// What reading one file came to.
struct Outcome {
    bool whole = false;  // a record (or table) came back, no fault raised
    std::string read;    // the fields that tell what was read
    std::vector<std::string> pending;
    std::vector<std::vector<std::string>> logged;
    uint32_t warnings = 0;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << (o.whole ? "whole" : "failed") << " [" << o.read << "] pending:";
    for (const std::string& text : o.pending) *out << " \"" << text << "\"";
    *out << " logged blocks: " << o.logged.size() << " warnings: " << o.warnings;
}

using Loader = std::string (*)(const std::string& path);  // what was read; raises on a fault

std::string ReadClass(const std::string& path) {
    auto c = LoadV14ClassFile(path);
    if (!c) return "no record";
    std::string read = std::string(c->Name) + "|" + std::to_string(c->Mana) + "|" +
                       std::string(c->Titles[0].First) + "/" + std::string(c->Titles[0].Second);
    for (const CClassSkill& skill : c->Skills)
        read += "|" + std::string(skill.Name) + " " + std::to_string(skill.Value1) + " " +
                std::to_string(skill.Value2);
    return read;
}

std::string ReadRace(const std::string& path) {
    auto r = LoadV14RaceFile(path);
    if (!r) return "no record";
    std::string read = std::string(r->Name);
    for (const auto& where : r->WhereName) read += "|" + std::string(where);
    return read + "|" + std::to_string(r->Height);
}

std::string ReadPlayer(const std::string& path) {
    auto ch = LoadV1pFile(path);
    if (!ch) return "no record";
    std::string read = std::string(ch->Name) + "|" + std::string(ch->PlayerData.Password) + "|" +
                       std::to_string(ch->Level) + "|" + std::to_string(ch->Gold);
    for (const CObjData& obj : ch->ObjectList)
        read += "|object " + std::to_string(obj.Vnum) + " " + std::string(obj.Name);
    return read;
}

// A table that raises keeps the sections read before the fault: they are told too.
std::string g_skillsRead;

std::string ReadSkills(const std::string& path) {
    CSkillV14List list;
    struct Tell {
        CSkillV14List& list;
        ~Tell() {
            g_skillsRead.clear();
            for (const auto& skill : list)
                g_skillsRead += std::string(skill->Name) + " " + std::to_string(skill->Slot) + "|";
        }
    } tell{list};
    if (!LoadV14SkillList(path, list)) return "no table";
    return "table";
}

std::string ReadArea(const std::string& path) {
    auto area = LoadV14AreaFile(path);
    if (!area) return "no record";
    std::string read = std::string(area->Name) + "|" + std::string(area->Author) + "|" +
                       std::to_string(area->Range1High);
    for (const auto& mobile : area->Mobiles) read += "|mobile " + std::to_string(mobile.Vnum);
    return read;
}

Outcome ReadText(Loader load, const std::string& fileName, const std::string& text) {
    MessageScope scope;
    TempDir dir;
    WriteFile(dir / fileName, text);
    Outcome outcome;
    g_skillsRead.clear();
    try {
        outcome.read = load(dir / fileName);
        outcome.whole = outcome.read.rfind("no ", 0) != 0;
    } catch (const CGralmException& e) {
        EXPECT_EQ(e.m_nCode, 100u);
    }
    outcome.read += g_skillsRead;
    outcome.pending = theMessages.Texts();
    outcome.logged = LogBlocksOf(theMessages);
    outcome.warnings = g_nWarnings;
    return outcome;
}

struct Kind {
    const char* name;
    Loader load;
    const char* fileName;
    std::vector<std::string> lines;  // the whole file, its closing line last
    std::string read;                // what the whole file reads as
    // The message that gives the file up when it is cut after line 1, 2, ... (all but the last).
    std::vector<std::string> cutAt;
};

std::string EndOfFileAt(int line) {
    return "ReadLine (" + std::to_string(line) + "): EOF encountered on read.";
}

std::vector<std::string> EndOfFileAtEachLine(int lines) {
    std::vector<std::string> messages;
    for (int line = 1; line <= lines; ++line) messages.push_back(EndOfFileAt(line));
    return messages;
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"class",
         ReadClass,
         "mage.class",
         {"Name Mage~", "Mana 3", "Colour blue", "Title", "the Apprentice~", "the Novice~",
          "Skill 'magic missile' 1 60", "End"},
         "Mage|3|the Apprentice/the Novice|magic missile 1 60",
         EndOfFileAtEachLine(7)},
        {"race",
         ReadRace,
         "elf.race",
         {"Name Elf~", "WhereName <first>~", "WhereName <second", "line>~", "Height 60", "End"},
         "Elf|<first>|<second\r\nline>|60",
         EndOfFileAtEachLine(5)},
        // An object's lines are counted from the line after its "#OBJECT".
        {"player",
         ReadPlayer,
         "Brannoc",
         {"#PLAYER", "Name Brannoc~", "Password secret~", "Level 55", "#OBJECT", "Vnum 11",
          "Name sword~", "End", "Gold 3", "#End"},
         "Brannoc|secret|55|3|object 11 sword",
         {EndOfFileAt(1), EndOfFileAt(2), EndOfFileAt(3), EndOfFileAt(4), EndOfFileAt(0),
          EndOfFileAt(1), EndOfFileAt(2), EndOfFileAt(5), EndOfFileAt(6)}},
        {"skill table",
         ReadSkills,
         "skills.dat",
         {"#SKILL", "Name armor~", "Colour blue", "Slot 1", "End", "#SKILL", "Name bless~",
          "Slot 3", "End", "#END"},
         "table"
         "armor 1|bless 3|",
         EndOfFileAtEachLine(9)},
        // After a mobile's last line the reader looks for the letter of a program block.
        {"area",
         ReadArea,
         "test.are",
         {"#AREA Test~", "#VERSION 1", "#AUTHOR Orvath~", "#RANGES", "1 20 0 60", "$", "#MOBILES",
          "#3001", "guard~", "the guard~", "A guard stands here.~", "~", "0 0 0 S",
          "5 0 0 1d1+1 1d1+1", "0 0", "8 8 0", "#0", "#$"},
         "Test|Orvath|20|mobile 3001",
         {EndOfFileAt(1), EndOfFileAt(2), EndOfFileAt(3), EndOfFileAt(4), EndOfFileAt(5),
          EndOfFileAt(6), EndOfFileAt(7), EndOfFileAt(8), EndOfFileAt(9), EndOfFileAt(10),
          EndOfFileAt(11), EndOfFileAt(12), EndOfFileAt(13), EndOfFileAt(14), EndOfFileAt(15),
          "fread_letter: EOF encountered on read.", EndOfFileAt(17)}},
    };
    return kinds;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t count,
                   const std::string& lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? lineEnd : "") + lines[i];
    return text;
}

bool Holds(const Outcome& outcome, const std::string& text) {
    for (const std::string& t : outcome.pending)
        if (t == text) return true;
    for (const auto& block : outcome.logged)
        for (const std::string& t : block)
            if (t == text) return true;
    return false;
}

}  // namespace

TEST(TruncatedFiles, ACutAfterAnyLineButTheClosingOneFailsHoweverTheLastLineEnds) {
    for (const Kind& kind : Kinds()) {
        ASSERT_EQ(kind.cutAt.size(), kind.lines.size() - 1) << kind.name;
        for (std::size_t kept = 1; kept < kind.lines.size(); ++kept) {
            SCOPED_TRACE(std::string(kind.name) + " cut after \"" + kind.lines[kept - 1] + "\"");
            const Outcome cutAtLineEnd =
                ReadText(kind.load, kind.fileName, Joined(kind.lines, kept, "\n") + "\n");
            EXPECT_FALSE(cutAtLineEnd.whole);
            EXPECT_TRUE(Holds(cutAtLineEnd, kind.cutAt[kept - 1])) << kind.cutAt[kept - 1];
            // The last line without its line end, and either way in CR LF lines.
            for (const std::string& tail : {std::string(), std::string("\r\n")}) {
                const std::string text = Joined(kind.lines, kept, tail.empty() ? "\n" : tail);
                EXPECT_EQ(ReadText(kind.load, kind.fileName, text + tail), cutAtLineEnd);
                if (!tail.empty()) {
                    EXPECT_EQ(ReadText(kind.load, kind.fileName, text), cutAtLineEnd);
                }
            }
        }
    }
}

TEST(TruncatedFiles, AClosingLineWithoutLineEndCompletesTheRecord) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::size_t all = kind.lines.size();
        const Outcome whole =
            ReadText(kind.load, kind.fileName, Joined(kind.lines, all, "\n") + "\n");
        EXPECT_TRUE(whole.whole);
        EXPECT_EQ(whole.read, kind.read);
        EXPECT_EQ(ReadText(kind.load, kind.fileName, Joined(kind.lines, all, "\n")), whole);
        EXPECT_EQ(ReadText(kind.load, kind.fileName, Joined(kind.lines, all, "\r\n")), whole);
    }
}
