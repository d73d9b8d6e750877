// What the class and race chains share: the same reader loop, the same version rule and the same
// writer guard, checked once over a row for each kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "classrace/class_chain.h"
#include "classrace/race_chain.h"
#include "core/gralm_exception.h"
#include "core/output_file.h"
#include "tests/support/test_files.h"

namespace {

// What is known of one kind, for the tests to check its chain against.
struct KindRow {
    std::string kind;        // names the test: "Class"
    std::string extension;   // ".class"
    std::string loaderName;  // as it names itself in its messages
    std::string createdMessage;
    // The hand-written fixture and its golden output, with the class list it converts with.
    std::string fixture;
    std::string golden;  // under tests/golden/classrace/
    NameList classes;
    uint32_t goldenWarnings;
    std::vector<std::vector<std::string>> goldenLogBlocks;

    struct BadInput {
        std::string text;
        std::string message;
    };
    std::vector<BadInput> badInputs;
    std::vector<std::string> unsafeNames;
};

// One kind's chain, seen through what every test here does with it.
struct KindChain {
    KindRow row;
    // Loads the file, converts it with the class list and writes it into the folder: whether a
    // file was written. Raises what the chain raises.
    std::function<bool(const std::string& input, const NameList& classes,
                       const std::string& folder)>
        convertFile;
    std::function<bool(const std::string& input)> loads;  // the file gives a record
    // Whether no record at all converts.
    std::function<bool()> convertsNoRecord;
    // Whether no record, or an empty record of the name, is written into the folder.
    std::function<bool(const std::string& folder)> writesNoRecord;
    std::function<bool(const std::string& folder, const std::string& name)> writesNamed;
};

template <class Record>
KindChain ChainOf(std::unique_ptr<Record> (*load)(const std::string&),
                  std::unique_ptr<Record> (*convert)(std::unique_ptr<Record>, const NameList&),
                  std::optional<std::string> (*write)(const OutputFolder&, std::unique_ptr<Record>),
                  KindRow row) {
    KindChain chain;
    chain.row = std::move(row);
    chain.convertFile = [=](const std::string& input, const NameList& classes,
                            const std::string& folder) {
        return write(folder, convert(load(input), classes)).has_value();
    };
    chain.loads = [=](const std::string& input) { return load(input) != nullptr; };
    chain.convertsNoRecord = [=] { return convert(nullptr, {}) != nullptr; };
    chain.writesNoRecord = [=](const std::string& folder) {
        return write(folder, nullptr).has_value();
    };
    chain.writesNamed = [=](const std::string& folder, const std::string& name) {
        auto record = std::make_unique<Record>();
        record->Name = name;
        return write(folder, std::move(record)).has_value();
    };
    return chain;
}

const std::vector<KindChain>& Kinds() {
    static const std::vector<KindChain> kinds = {
        ChainOf<CClassDataV2>(
            &LoadV14ClassFile, &ConvertClassData, &WriteV2ClassFile,
            {.kind = "Class",
             .extension = ".class",
             .loaderName = "LoadV14ClassFile",
             .createdMessage = "Class File Created:",
             .fixture = "mage.class",
             .golden = "Mage.class",
             .classes = {},
             .goldenWarnings = 0,
             .goldenLogBlocks = {},
             .badInputs =
                 {
                     {"Name Mage~\nMana lots\nEnd\n", "ParseNumber: bad format. (l)"},
                     {"Name Mage~\nHpMin\nEnd\n", "ParseNumber: bad format. ("},
                     {"Name Mage~\nSkill 'sleep' 1\nEnd\n", "ParseNumber: bad format. ("},
                     // A missing "End" after a last line end, in a key line, a title or a name.
                     {"Name Mage~\nMana 3\n", "ReadLine (2): EOF encountered on read."},
                     {"Name Mage~\nTitle\nthe Only~\n", "ReadLine (3): EOF encountered on read."},
                     {"Name Mage\nMana 3\n", "ReadLine (2): EOF encountered on read."},
                     // A quoted name that runs past a line piece leaves no numbers behind it.
                     {"Skill '" + std::string(5000, 'x') + "' 1 2\nEnd\n",
                      "ParseNumber: bad format. ("},
                 },
             .unsafeNames = {"../Mage", "sub/Mage", "Mage\r\nof Old", "Tab\tClass"}}),
        ChainOf<CRaceData>(
            &LoadV14RaceFile, &ConvertRaceData, &WriteV2RaceFile,
            {.kind = "Race",
             .extension = ".race",
             .loaderName = "LoadV14RaceFile",
             .createdMessage = "Race File Created:",
             .fixture = "dwarf.race",
             .golden = "Dwarf.race",
             .classes = {"Mage", "Cleric", "Thief"},
             // Class #3 is missing from the list: its warning went to the log straight away.
             .goldenWarnings = 1,
             .goldenLogBlocks = {{"Dwarf: No Class #3 in Class List."}},
             .badInputs =
                 {
                     {"Name Elf~\nHeight tall\nEnd\n", "ParseNumber: bad format. (t)"},
                     {"Name Elf~\nClasses\nEnd\n", "ParseNumber: bad format. ("},
                     {"Name Elf~\nAffected 1&x\nEnd\n", "ParseNumber: bad format. (x)"},
                     {"Name Elf~\nSkill 'elven sight' 1\nEnd\n", "ParseNumber: bad format. ("},
                     {"Name Elf~\nMana 3\n", "ReadLine (2): EOF encountered on read."},
                     {"Name Elf~\nWhereName <never ended\n",
                      "ReadLine (2): EOF encountered on read."},
                 },
             .unsafeNames = {"../Elf", "Elf\r\nkin", "a/b"}}),
    };
    return kinds;
}

// Named by its kind in the test list.
void PrintTo(const KindChain& chain, std::ostream* out) {
    *out << chain.row.kind;
}

class ClassRaceChain : public ::testing::TestWithParam<KindChain> {};

TEST_P(ClassRaceChain, ConvertsToTheHandWrittenV2File) {
    const KindChain& chain = GetParam();
    MessageScope messages;
    TempDir dir;
    const std::string input = ReadFile(SourcePath("tests/fixtures/classrace/" + chain.row.fixture));
    const std::string golden = ReadFile(SourcePath("tests/golden/classrace/" + chain.row.golden));
    const std::string inputPath = dir / ("input" + chain.row.extension);

    WriteFile(inputPath, input);
    ASSERT_TRUE(chain.convertFile(inputPath, chain.row.classes, dir.Path()));
    EXPECT_EQ(ReadFile(dir / chain.row.golden), golden);
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{chain.row.createdMessage, dir / chain.row.golden}));
    EXPECT_EQ(g_nWarnings, chain.row.goldenWarnings);
    EXPECT_EQ(LogBlocksOf(theMessages), chain.row.goldenLogBlocks);

    // CR LF line ends read the same.
    std::string crlf;
    for (char c : input) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(inputPath, crlf);
    ASSERT_TRUE(chain.convertFile(inputPath, chain.row.classes, dir.Path()));
    EXPECT_EQ(ReadFile(dir / chain.row.golden), golden);
}

TEST_P(ClassRaceChain, BadInputGivesItsMessageAndNoOutputFile) {
    const KindChain& chain = GetParam();
    for (const KindRow::BadInput& c : chain.row.badInputs) {
        SCOPED_TRACE(c.text.substr(0, 40));
        MessageScope messages;
        TempDir dir;
        const std::string input = "input" + chain.row.extension;
        WriteFile(dir / input, c.text);
        try {
            chain.convertFile(dir / input, {}, dir.Path());
            ADD_FAILURE() << "no fault raised";
        } catch (const CGralmException& e) {
            EXPECT_EQ(e.m_nCode, 100u);
        }
        ASSERT_FALSE(theMessages.Empty());
        EXPECT_EQ(theMessages.Texts().back(), c.message);
        EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{input});
    }
}

TEST_P(ClassRaceChain, AnInputThatCannotBeOpenedGivesNoRecord) {
    const KindChain& chain = GetParam();
    MessageScope messages;
    TempDir dir;
    const std::string missing = dir / ("missing" + chain.row.extension);
    EXPECT_FALSE(chain.loads(missing));
    EXPECT_FALSE(chain.loads(dir.Path()));
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{chain.row.loaderName + ": Can not open: " + missing,
                                        chain.row.loaderName + ": Can not open: " + dir.Path()}));
    EXPECT_EQ(g_nWarnings, 0u);
}

// Files of versions other than Gralm 1.4 never reach the conversion: the kinds' rows read none
// (file_kinds_test).
TEST_P(ClassRaceChain, NoRecordConvertsOrIsWritten) {
    const KindChain& chain = GetParam();
    MessageScope messages;
    EXPECT_FALSE(chain.convertsNoRecord());
    EXPECT_FALSE(chain.writesNoRecord("/nonexistent"));
    EXPECT_TRUE(theMessages.Empty());
}

TEST_P(ClassRaceChain, NamesThatAreNoSafeFileNameAreRefused) {
    const KindChain& chain = GetParam();
    for (const std::string& name : chain.row.unsafeNames) {
        SCOPED_TRACE(name);
        MessageScope messages;
        TempDir dir;
        EXPECT_FALSE(chain.writesNamed(dir.Path(), name));
        EXPECT_EQ(theMessages.Texts(),
                  std::vector<std::string>{"Cannot open " + dir.Path() + "/" + name +
                                           chain.row.extension + " for writing"});
        EXPECT_TRUE(ListDir(dir.Path()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClassRaceChain, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<KindChain>& info) {
                             return info.param.row.kind;
                         });

}  // namespace
