/*
 * Checks tables that map the key at the start of a line to the action that reads the rest of it.
 * The same rows are built into two tables, one that ignores letter case and one that does not, so
 * a lookup can be tried under both rules. The last test runs the whole path: a line is read, its
 * first word looked up, and the row's action fills a record.
 */
#include "core/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

struct Part {
    int32_t Inner = 0;
};

struct Record {
    int16_t Small = 0;
    uint32_t Big = 0;
    int16_t Pair[2] = {};
    std::string Text;
    Part Nested;
    std::vector<std::string> Seen;  // keys of the rows that only note their key
};

using Line = KeyLine<Record>;

// The key is a template argument, so each key gets a function of its own and a test can tell these
// rows apart by their action pointers. The keys are named arrays because a string literal cannot
// be such an argument.
template <const char* Key>
void Note(Line& line) {
    line.record.Seen.emplace_back(Key);
}

// Keys that sort differently with and without letter case folded: "_" lies between the
// capitals and the small letters, digits and "#" before both.
constexpr char kHash[] = "#OBJECT";
// In ASCII "X" is 88, "_" 95 and "x" 120, so ManaX sorts before Mana_Regen as written but after it
// in small letters.
constexpr char kManaRegen[] = "Mana_Regen";
constexpr char kManaX[] = "ManaX";
constexpr char kThac0[] = "Thac0";
constexpr char kThac32[] = "Thac32";
// This key is the start of the next, so a match on a prefix could pick the wrong row.
constexpr char kSaving[] = "SavingThrow";
constexpr char kSavings[] = "SavingThrows";
constexpr char kUnder[] = "_x";
constexpr char kZed[] = "Zed";

constexpr KeyRow<Line> kRows[] = {
    {"Zed", Note<kZed>},
    {"_x", Note<kUnder>},
    {"SavingThrows", Note<kSavings>},
    {"SavingThrow", Note<kSaving>},
    {"Thac32", Note<kThac32>},
    {"Thac0", Note<kThac0>},
    {"ManaX", Note<kManaX>},
    {"Mana_Regen", Note<kManaRegen>},
    {"#OBJECT", Note<kHash>},
    {"Small", NumberInto<&Record::Small>},
    {"Big", NumberInto<&Record::Big>},
    {"Pair", NumbersInto<&Record::Pair>},
    {"Text", StringInto<&Record::Text>},
    {"Inner", NumberInto<&Record::Nested, &Part::Inner>},
};
constexpr KeyTable kAnyCase(KeyCase::Any, kRows);
constexpr KeyTable kExactCase(KeyCase::Exact, kRows);

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST(KeyTable, FindsEveryRowByItsKeyUnderItsRule) {
    for (const KeyRow<Line>& row : kRows) {
        const std::string key(row.key);
        for (const std::string& spelling : {key, Upper(key), Lower(key)}) {
            const KeyRow<Line>* any = kAnyCase.Find(spelling);
            ASSERT_NE(any, nullptr) << spelling;
            EXPECT_EQ(any->action, row.action) << spelling;
            // Tested against the key itself, since a changed spelling may equal it: "_x" is
            // already in small letters and "#OBJECT" in capitals.
            EXPECT_EQ(kExactCase.Find(spelling) != nullptr, spelling == key) << spelling;
        }
        EXPECT_EQ(kExactCase.Find(key)->action, row.action) << key;
    }
}

TEST(KeyTable, AKeyMatchesOnlyAsAWholeWord) {
    for (const char* word : {"", "Savin", "SavingThrowsX", "Small ", " Small", "Thac", "Zed0",
                             "#OBJ", "x", "~", "SavingThrowsSavingThrowsSavingThrows"}) {
        EXPECT_EQ(kAnyCase.Find(word), nullptr) << word;
        EXPECT_EQ(kExactCase.Find(word), nullptr) << word;
    }
    // Only ASCII letters fold: a byte above 127 is never the same as another.
    EXPECT_EQ(kAnyCase.Find("Sm\xc1ll"), nullptr);
    // 0xe1 is 0x61, the letter "a", with the top bit set: a lookup that dropped that bit would
    // take this word for "Small".
    EXPECT_EQ(kAnyCase.Find("Sm\xe1ll"), nullptr);
}

TEST(KeyTable, IsComparesAWordUnderTheTablesRule) {
    EXPECT_TRUE(kAnyCase.Is("END", "End"));
    EXPECT_TRUE(kAnyCase.Is("#end", "#End"));
    EXPECT_FALSE(kAnyCase.Is("Ends", "End"));
    EXPECT_TRUE(kExactCase.Is("End", "End"));
    EXPECT_FALSE(kExactCase.Is("END", "End"));
}

TEST(KeyTable, RowActionsFillTheRecordFromTheRestOfTheLine) {
    MessageScope messages;
    TempDir dir;
    WriteFile(dir / "input.txt",
              "Small 70000\n"
              "big -1\n"
              "PAIR 3 -4\n"
              "Text two\n"
              "lines~\n"
              "Inner 1|2\n"
              "savingthrow 1\n"
              "SavingThrows 1\n");
    TextReader file;
    ASSERT_TRUE(file.Open(dir / "input.txt"));
    uint32_t lineCount = 0;
    Record record;
    while (const char* cursor = file.ReadLineOrEnd(lineCount, true)) {
        const std::string key = file.ParseWord(cursor);
        const KeyRow<Line>* row = kAnyCase.Find(key);
        ASSERT_NE(row, nullptr) << key;
        Line line{file, cursor, lineCount, record};
        row->action(line);
    }
    // 70000 does not fit 16 bits and keeps 70000 - 65536 = 4464.
    EXPECT_EQ(record.Small, 4464);
    EXPECT_EQ(record.Big, 4294967295u);
    EXPECT_EQ(record.Pair[0], 3);
    EXPECT_EQ(record.Pair[1], -4);
    EXPECT_EQ(record.Text, "two\r\nlines");
    EXPECT_EQ(record.Nested.Inner, 3);
    EXPECT_EQ(record.Seen, (std::vector<std::string>{"SavingThrow", "SavingThrows"}));
    // Seven lines begin with a key; the text that runs on to its "~" takes the eighth, which its
    // action must count.
    EXPECT_EQ(lineCount, 8u);
    EXPECT_TRUE(theMessages.Empty());
}

}  // namespace
