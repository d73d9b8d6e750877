#include "driver/new_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/gather_files.h"

namespace {

// An old list, read as a migration reads it, with an entry for each of its entry lines.
PlannedList ListOf(const std::string& bytes) {
    PlannedList list{kAreaFiles, "old/area/area.lst", "new/area/area.lst", {}, {}};
    ReadListFileLinesBytes(list.old, bytes);
    for (const ListFileLine& line : list.old.lines)
        if (line.entry) list.entries.push_back({line.name, kNoIndex, kNoIndex, {}});
    return list;
}

// Each entry names what its file became, in the old list's order and with its line ends; what is
// no entry stays as it was; an entry whose file became nothing is left out, with why when it
// names no file.
TEST(NewListText, EachEntryNamesWhatItsFileBecame) {
    const struct {
        const char* name;
        std::string old;
        std::string expected;
        std::vector<std::string> leftOut;
    } kCases[] = {
        {"converted, carried, left out",
         "* the areas\nlimbo.are\nhelp.are\nruins.are\n$\ntrailing words\n",
         "* the areas\nLimbo.are\nhelp.are\n$\ntrailing words\n",
         {"ruins.are"}},
        {"CR LF kept, an output with a help file before it",
         "watchtower.are\r\nlimbo.are\r\n$\r\n",
         "watchtower.help.are\r\nWatchtower.are\r\nLimbo.are\r\n$\r\n",
         {}},
        {"no end mark: one is added with the list's line end",
         "limbo.are\r\nhelp.are",
         "Limbo.are\r\nhelp.are\r\n$\r\n",
         {}},
        {"an empty list", "", "$\n", {}},
    };
    const std::map<std::string, std::string> outputs = {
        {"limbo.are", "new/area/Limbo.are"}, {"watchtower.are", "new/area/Watchtower.are"}};
    const std::vector<std::string> helpFile = {"new/area/watchtower.help.are"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PlannedList list = ListOf(c.old);
        std::vector<LeftOutEntry> leftOut;
        const std::string text = NewListText(
            list,
            [&](const ListEntry& entry) {
                EntryBecame became{std::nullopt, nullptr, entry.text == "help.are"};
                if (const auto output = outputs.find(entry.text); output != outputs.end())
                    became.output = output->second;
                if (entry.text == "watchtower.are") became.extras = &helpFile;
                return became;
            },
            leftOut);
        EXPECT_EQ(text, c.expected);
        std::vector<std::string> left;
        for (const LeftOutEntry& entry : leftOut) {
            EXPECT_EQ(entry.list, "new/area/area.lst");
            left.push_back(entry.entry);
        }
        EXPECT_EQ(left, c.leftOut);
    }
}

}  // namespace
