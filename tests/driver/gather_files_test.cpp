#include "driver/gather_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/driver/working_directory.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(ReadFileList, NamesFilesRelativeToTheListsFolder) {
    struct Case {
        std::string bytes;
        bool found;
        FileList names;  // relative to the list's folder
    };
    const Case cases[] = {
        {"* the zones\nlimbo.are\n   midgaard.are\n\nreadme\n.hidden\n$\nlate.are\n",
         true,
         {"limbo.are", "midgaard.are"}},
        // The end of the file ends the list, whatever its last line end.
        {"limbo.are\nmidgaard.are\n", true, {"limbo.are", "midgaard.are"}},
        {"limbo.are\r\nmidgaard.are", true, {"limbo.are", "midgaard.are"}},
        // Entries are taken whole: further folders and trailing blanks stay.
        {"old/limbo.are\nlimbo.are  \n", true, {"old/limbo.are", "limbo.are  "}},
        {"* nothing\n$\n", false, {}},
        {"", false, {}},
        // A NUL ends a line's text: a line it empties is passed over, one it cuts names the
        // text before it.
        {"\0b.class\nlimbo.are\n"s, true, {"limbo.are"}},
        {"  \0.class\n\0\n"s, false, {}},
        {"limbo.are\0.old\nb\0.class\n"s, true, {"limbo.are"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "area.lst", c.bytes);
        FileList files;
        EXPECT_EQ(ReadFileList(files, dir / "area.lst"), c.found) << c.bytes;
        FileList expected;
        for (const std::string& name : c.names) expected.push_back(dir.Path() + "/" + name);
        EXPECT_EQ(files, expected) << c.bytes;
    }
}

TEST(ReadFileList, BareListNameLiesInTheWorkingDirectory) {
    TempDir dir;
    WriteFile(dir / "area.lst", "limbo.are\n");
    ScopedWorkingDirectory here(dir.Path());
    FileList files;
    ASSERT_TRUE(ReadFileList(files, "area.lst"));
    // A list path without a folder part gets "." as its folder, so the name still has a slash
    // before it.
    EXPECT_EQ(files, FileList{"./limbo.are"});
}

TEST(ReadFileList, MissingListOrDirectoryGivesNothing) {
    TempDir dir;
    FileList files;
    EXPECT_FALSE(ReadFileList(files, dir / "none.lst"));
    EXPECT_FALSE(ReadFileList(files, dir.Path()));
    EXPECT_TRUE(files.empty());
}

// The list texts the bytes readers are tried on: entries, comments, blank lines, CR LF, NULs, an
// end mark with text after it, a list without one, and nothing at all.
const std::string kListTexts[] = {
    "* the zones\nlimbo.are\n   midgaard.are\n\nreadme\n.hidden\n$\nlate.are\n",
    "limbo.are\r\n\r\n* gone\r\nmidgaard.are",
    "\n\n  limbo.are  \r\nmillbrook\n$",
    "\0b.class\nlimbo.are\n"s,
    "limbo.are\0.old\nb\0.class\n\0\n"s,
    "* nothing\n$\n",
    "",
};

// A list's bytes in memory give what the file holding them gives: the same entries, and the same
// lines kept byte for byte.
TEST(ReadFileList, BytesInMemoryReadAsTheFileHoldingThem) {
    for (const std::string& text : kListTexts) {
        TempDir dir;
        WriteFile(dir / "area.lst", text);
        FileList fromFile;
        FileList fromBytes;
        const bool foundInFile = ReadFileList(fromFile, dir / "area.lst");
        EXPECT_EQ(ReadFileListBytes(fromBytes, text, dir / "area.lst"), foundInFile) << text;
        EXPECT_EQ(fromBytes, fromFile) << text;

        ListFileLines fileLines;
        ListFileLines byteLines;
        ASSERT_TRUE(ReadListFileLines(fileLines, dir / "area.lst"));
        ReadListFileLinesBytes(byteLines, text);
        EXPECT_EQ(byteLines.ended, fileLines.ended) << text;
        EXPECT_EQ(byteLines.lineEnd, fileLines.lineEnd) << text;
        ASSERT_EQ(byteLines.lines.size(), fileLines.lines.size()) << text;
        for (std::size_t i = 0; i < fileLines.lines.size(); ++i) {
            EXPECT_EQ(byteLines.lines[i].name, fileLines.lines[i].name) << text;
            EXPECT_EQ(byteLines.lines[i].entry, fileLines.lines[i].entry) << text;
            EXPECT_EQ(byteLines.lines[i].bytes, fileLines.lines[i].bytes) << text;
        }
    }
}

// The entries of the lines are the files of the list, in its order.
TEST(ReadFileList, LinesInMemoryNameTheListsEntries) {
    for (const std::string& text : kListTexts) {
        FileList files;
        ReadFileListBytes(files, text, "zones/area.lst");
        ListFileLines lines;
        ReadListFileLinesBytes(lines, text);
        FileList entries;
        for (const ListFileLine& line : lines.lines)
            if (line.entry) entries.push_back("zones/" + line.name);
        EXPECT_EQ(entries, files) << text;
    }
}

class ScanDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"midgaard.are", "Limbo.ARE", "school.Are", ".hidden.are", "readme",
                                 "notes.txt", "area.lst", "arena.are.bak", "Makefile"})
            WriteFile(dir / name, "");
        // A folder is taken by its name like a file, so old.are turns up among the areas and sub
        // among the names without a dot.
        fs::create_directories(dir / "old.are");
        fs::create_directories(dir / "sub");
    }

    FileList Scan(const std::string& extension) {
        FileList files;
        ScanDirectory(files, dir.Path(), extension);
        return files;
    }

    std::string At(const std::string& name) { return dir.Path() + "/" + name; }

    TempDir dir;
};

TEST_F(ScanDirectoryTest, TakesTheExtensionWithoutRegardToCaseSortedByName) {
    // The order goes by byte although the extension ignores case: "L" (0x4C) sorts before "m"
    // (0x6D). .hidden.are is left out, and arena.are.bak counts by its last dot.
    FileList expected = {At("Limbo.ARE"), At("midgaard.are"), At("old.are"), At("school.Are")};
    EXPECT_EQ(Scan(".are"), expected);
    EXPECT_EQ(Scan("are"), expected);  // no "." : the whole text is the extension
    EXPECT_EQ(Scan(".ARE"), expected);
    EXPECT_EQ(Scan(".bak"), FileList{At("arena.are.bak")});
}

// Names that share their first eight bytes are still told apart by the bytes after them, and
// bytes above 127 order after every ASCII one.
TEST_F(ScanDirectoryTest, SortsByEveryByteOfTheName) {
    for (const char* name : {"\xc3\xa9t\xc3\xa9.are", "abcdefgi.are", "abcdefghZz.are",
                             "abcdefghZ.are", "abcdefghA.are", "abcdefgh.are"})
        WriteFile(dir / name, "");
    // "." (0x2E) is below "A" (0x41) and "z" (0x7A), so abcdefgh.are precedes abcdefghA.are, and
    // abcdefghZ.are precedes abcdefghZz.are. The byte 0xC3 must compare as unsigned, or the last
    // name would come first.
    const FileList expected = {
        At("Limbo.ARE"),      At("abcdefgh.are"),         At("abcdefghA.are"), At("abcdefghZ.are"),
        At("abcdefghZz.are"), At("abcdefgi.are"),         At("midgaard.are"),  At("old.are"),
        At("school.Are"),     At("\xc3\xa9t\xc3\xa9.are")};
    EXPECT_EQ(Scan(".are"), expected);
}

TEST_F(ScanDirectoryTest, EmptyExtensionTakesNamesWithoutAnyDot) {
    EXPECT_EQ(Scan(""), (FileList{At("Makefile"), At("readme"), At("sub")}));
    EXPECT_EQ(Scan("."), (FileList{At("Makefile"), At("readme"), At("sub")}));
}

TEST_F(ScanDirectoryTest, NothingMatchingOrNoDirectoryGivesFalse) {
    FileList files;
    EXPECT_FALSE(ScanDirectory(files, dir.Path(), ".class"));
    EXPECT_FALSE(ScanDirectory(files, dir / "missing", ".are"));
    // The empty extension would match the name readme; the scan fails because the path is a file,
    // not a folder.
    EXPECT_FALSE(ScanDirectory(files, dir / "readme", ""));
    EXPECT_TRUE(files.empty());
}

TEST_F(ScanDirectoryTest, FinalSlashOfTheDirectoryIsNotDoubled) {
    FileList files;
    ASSERT_TRUE(ScanDirectory(files, dir.Path() + "/", ".bak"));
    EXPECT_EQ(files, FileList{At("arena.are.bak")});
}

TEST(GatherFiles, BySelection) {
    TempDir dir;
    WriteFile(dir / "limbo.are", "");
    WriteFile(dir / "zones.lst", "limbo.are\n");
    ConversionSettings settings;

    settings.selection = Selection::SingleFile;
    settings.inputPath = dir / "not-there.are";  // a single file is taken unchecked
    FileList files;
    EXPECT_TRUE(GatherFiles(files, settings));
    EXPECT_EQ(files, FileList{dir / "not-there.are"});

    settings.selection = Selection::UseList;
    settings.inputPath = dir / "zones.lst";
    files.clear();
    EXPECT_TRUE(GatherFiles(files, settings));
    EXPECT_EQ(files, FileList{dir / "limbo.are"});

    settings.selection = Selection::AllInDir;
    settings.inputPath = dir.Path();
    // zones.lst lies in the same folder and is kept out by this extension.
    settings.inputExtension = ".are";
    files.clear();
    EXPECT_TRUE(GatherFiles(files, settings));
    EXPECT_EQ(files, FileList{dir / "limbo.are"});
}

}  // namespace
