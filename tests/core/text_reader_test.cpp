#include "core/text_reader.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/gralm_exception.h"
#include "tests/support/test_files.h"

namespace {

// A reader over a file holding the given bytes.
class ReaderTest : public ::testing::Test {
  protected:
    TextReader& Open(const std::string& bytes) {
        WriteFile(m_dir / "input.txt", bytes);
        EXPECT_TRUE(m_reader.Open(m_dir / "input.txt"));
        return m_reader;
    }

    MessageScope m_scope;
    TempDir m_dir;
    TextReader m_reader;
    uint32_t m_lines = 0;
};

TEST_F(ReaderTest, ReadLinePassesOverEmptyAndBlankLinesAndCountsThem) {
    TextReader& in = Open("\n\n   \nAUTHOR x\n");
    EXPECT_STREQ(in.ReadLine(m_lines, true), "AUTHOR x");
    EXPECT_EQ(m_lines, 4u);
}

TEST_F(ReaderTest, ReadLineKeepsLeadingBlanksWithoutTheSkipFlag) {
    TextReader& in = Open("   three\n");
    EXPECT_STREQ(in.ReadLine(m_lines, false), "   three");
}

TEST_F(ReaderTest, CarriageReturnBeforeLineFeedBelongsToTheLineEnd) {
    TextReader& in = Open("one\r\ntwo\rx\r\n\r\nthree");
    EXPECT_STREQ(in.ReadLine(m_lines, true), "one");
    EXPECT_STREQ(in.ReadLine(m_lines, true), "two\rx");
    EXPECT_STREQ(in.ReadLine(m_lines, true), "three");
    EXPECT_EQ(m_lines, 4u);
}

TEST_F(ReaderTest, LastLineWithoutLineFeedComesBackWholeThenEndOfFileRaises) {
    TextReader& in = Open("first\nlast");
    in.ReadLine(m_lines, true);
    EXPECT_STREQ(in.ReadLine(m_lines, true), "last");
    try {
        in.ReadLine(m_lines, true);
        FAIL() << "no exception";
    } catch (const CGralmException& e) {
        EXPECT_EQ(e.m_nCode, 100u);
    }
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0], "ReadLine (2): EOF encountered on read.");
}

TEST_F(ReaderTest, LongLinesComeBackInPiecesEachCountedAsALine) {
    std::string longLine(5000, 'a');
    TextReader& in = Open(longLine + "\nnext\n");
    EXPECT_EQ(std::string(in.ReadLine(m_lines, true)), std::string(4094, 'a'));
    EXPECT_EQ(std::string(in.ReadLine(m_lines, true)), std::string(906, 'a'));
    EXPECT_STREQ(in.ReadLine(m_lines, true), "next");
    EXPECT_EQ(m_lines, 3u);
}

// The reader takes the file in 64 kB blocks: a line end whose carriage return is the last
// byte of a block and whose line feed is the first of the next is still one line end, and a
// lone carriage return there stays in its line.
TEST_F(ReaderTest, LineEndsSplitAcrossTheReadBlocksReadAsInOneBlock) {
    for (const char* afterCR : {"\n", "q\n"}) {
        // A first line of 51 characters puts the carriage return of line 643 at offset 65535.
        std::string file = std::string(51, 'f') + "\r\n";
        std::vector<std::string> expected{std::string(51, 'f')};
        for (int i = 0; i < 700; ++i) {
            std::string line = "line " + std::to_string(i) + std::string(100, '.');
            line.resize(100);
            file += line + "\r" + (i == 641 ? afterCR : "\n");
            expected.push_back(i == 641 && afterCR[0] == 'q' ? line + "\rq" : line);
        }
        ASSERT_EQ(file[65535], '\r');
        TextReader& in = Open(file);
        m_lines = 0;
        for (const std::string& line : expected) ASSERT_EQ(in.ReadLine(m_lines, false), line);
        EXPECT_EQ(in.ReadLineOrEnd(m_lines, false), nullptr);
        EXPECT_EQ(m_lines, expected.size());
    }
}

TEST_F(ReaderTest, AStringOfExactlyTheLimitIsWholeAndOneMoreIsCut) {
    // 17 lines of 239 characters with 16 line breaks make exactly the limit of 4095.
    std::string lines, full;
    for (int i = 0; i < 17; ++i) {
        lines += (i ? "\n" : "") + std::string(239, static_cast<char>('a' + i));
        full += (i ? "\r\n" : "") + std::string(239, static_cast<char>('a' + i));
    }
    ASSERT_EQ(full.size(), TextReader::kMaxString);
    TextReader& in = Open(lines + "~\n" + lines + "t~\nnext\n");
    EXPECT_EQ(in.ParseString(in.ReadLine(m_lines, false), m_lines), full);
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_EQ(in.ParseString(in.ReadLine(m_lines, false), m_lines), full);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0], "ParseString (34): string too long");
    EXPECT_STREQ(in.ReadLine(m_lines, false), "next");
}

TEST_F(ReaderTest, ReadLineOrEndGivesNullAtTheEndWithoutAMessage) {
    TextReader& in = Open("only\n\n");
    EXPECT_STREQ(in.ReadLineOrEnd(m_lines, true), "only");
    EXPECT_EQ(in.ReadLineOrEnd(m_lines, true), nullptr);
    EXPECT_TRUE(theMessages.Empty());
}

TEST_F(ReaderTest, ParseWordAndNextWordCases) {
    struct Case {
        const char* line;
        const char* word;
        const char* rest;
    };
    const Case cases[] = {
        {" 'two words' rest", "two words", " rest"},
        {"\"double q\"x", "double q", "x"},
        {"plain;it's rest", "plain;it's", " rest"},
        {"", "", ""},
        {"   ", "", ""},
        {"''  after", "", "  after"},
        {"'unclosed quote", "unclosed quote", ""},
        {"\xa0word next", "\xa0word", " next"},  // bytes above 127 are not blanks
        // Each of the six blanks ends a word.
        {"\t\v\fkey\tnext", "key", "\tnext"},
        {"key\vnext", "key", "\vnext"},
        {"key\fnext", "key", "\fnext"},
        {"key\rnext", "key", "\rnext"},
        {"key\nnext", "key", "\nnext"},
    };
    TextReader& in = Open("");
    for (const Case& c : cases) {
        const char* cursor = c.line;
        EXPECT_STREQ(in.ParseWord(cursor), c.word) << c.line;
        EXPECT_STREQ(cursor, c.rest) << c.line;
        // The view of a key finds the same word and leaves the cursor at the same place.
        const char* keyCursor = c.line;
        EXPECT_EQ(NextWord(keyCursor), c.word) << c.line;
        EXPECT_EQ(keyCursor, cursor) << c.line;
    }
}

TEST_F(ReaderTest, ParseNumberCases) {
    struct Case {
        const char* text;
        int32_t value;
        const char* rest;
    };
    const Case cases[] = {
        {"  -12|3 7", -9, "7"}, {"5&6", 5, "&6"},
        {"1|2|4", 7, ""},       {"-1|2", 1, ""},
        {"4294967295", -1, ""}, {"+8\tx", 8, "\tx"},
        {"12x", 12, "x"},       {"2147483648", INT32_MIN, ""},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(ParseNumber(cursor), c.value) << c.text;
        EXPECT_STREQ(cursor, c.rest) << c.text;
    }
}

TEST_F(ReaderTest, ParseNumberBadFormatNamesTheOffendingCharacter) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"x", "ParseNumber: bad format. (x)"},
        {"   ", "ParseNumber: bad format. ("},
        {"-", "ParseNumber: bad format. ("},
        {"3|y", "ParseNumber: bad format. (y)"},
    };
    for (const Case& c : cases) {
        theMessages.Clear();
        const char* cursor = c.text;
        EXPECT_THROW(ParseNumber(cursor), CGralmException) << c.text;
        ASSERT_EQ(theMessages.Texts().size(), 1u);
        EXPECT_EQ(theMessages.Texts()[0], c.message);
    }
}

TEST_F(ReaderTest, ParseStringCases) {
    struct Case {
        const char* file;  // the first line is the cursor's line
        const char* value;
        const char* nextLine;  // what the next ReadLine gives, or nullptr at the end
    };
    const Case cases[] = {
        {"Hello~ more text\nnext\n", "Hello", "next"},
        {" \t  Hello world ~ tail\nnext\n", "Hello world ", "next"},
        {"~\nnext\n", "", "next"},
        {"first\n\n  second~\nnext\n", "first\r\n  second", "next"},
        // A string whose first line is blank is empty; its lines are consumed all the same.
        {"   \nlost\ntext~ tail\nnext\n", "", "next"},
    };
    for (const Case& c : cases) {
        TextReader& in = Open(c.file);
        m_lines = 0;
        const char* line = in.ReadLine(m_lines, false);
        EXPECT_EQ(in.ParseString(line, m_lines), c.value) << c.file;
        EXPECT_STREQ(in.ReadLineOrEnd(m_lines, true), c.nextLine) << c.file;
    }
}

TEST_F(ReaderTest, OverlongStringIsCutAndReadingGoesOnAfterTheLastLineConsumed) {
    std::string file;
    for (int i = 0; i < 100; ++i) file += std::string(60, 'x') + "\n";
    file += "end~\nnext\n";
    TextReader& in = Open(file);
    const char* line = in.ReadLine(m_lines, false);
    std::string text = in.ParseString(line, m_lines);
    EXPECT_EQ(text.size(), TextReader::kMaxString);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    // 4095 characters are 66 lines of 60 characters with their line breaks, and 63 more.
    EXPECT_EQ(theMessages.Texts()[0], "ParseString (67): string too long");
    EXPECT_EQ(std::string(in.ReadLine(m_lines, false)), std::string(60, 'x'));
}

TEST_F(ReaderTest, FreadLetterSkipsBlanksAndLeavesTheRestOfTheLine) {
    TextReader& in = Open("   \n  #MOBILES\nnext\n");
    EXPECT_EQ(in.fread_letter(), '#');
    EXPECT_STREQ(in.ReadLine(m_lines, true), "MOBILES");
    in.PutBack('S');
    EXPECT_EQ(in.fread_letter(), 'S');
}

TEST_F(ReaderTest, FreadLetterAtTheEndRaises) {
    TextReader& in = Open("  \n");
    EXPECT_THROW(in.fread_letter(), CGralmException);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0], "fread_letter: EOF encountered on read.");
}

TEST_F(ReaderTest, TellAndSeekRewindALookAhead) {
    // Lines copied out (CR LF) and lines read where they lie (LF) rewind alike, the empty lines
    // passed over on the way included.
    for (const char* bytes : {"#AREA x~\r\n#MOBILES\r\n", "#AREA x~\n\n\n#MOBILES\nnext\n"}) {
        TextReader& in = Open(bytes);
        in.ReadLine(m_lines, true);
        const uint64_t mark = in.Tell();
        EXPECT_STREQ(in.ReadLine(m_lines, true), "#MOBILES") << bytes;
        in.Seek(mark);
        EXPECT_STREQ(in.ReadLine(m_lines, true), "#MOBILES") << bytes;
        in.Seek(mark);
        EXPECT_EQ(in.fread_letter(), '#') << bytes;
    }
}

TEST_F(ReaderTest, DirectoriesAndMissingFilesDoNotOpen) {
    TextReader in;
    EXPECT_FALSE(in.Open(m_dir.Path()));
    EXPECT_FALSE(in.Open(m_dir / "missing"));
}

// Text that lies in this process's memory with nothing mapped after it, read as a file through
// /proc/self/mem: the kernel gives the bytes up to the gap and fails the read after them (EIO),
// as a failing disk would part way through a file.
class FailingFile {
  public:
    explicit FailingFile(const std::string& text)
        : m_page(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
        void* pages =
            ::mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_start = static_cast<char*>(pages);
        ::munmap(m_start + m_page, m_page);
        // The text ends where the gap begins.
        m_offset = m_page - text.size();
        std::memcpy(m_start + m_offset, text.data(), text.size());
    }
    ~FailingFile() { ::munmap(m_start, m_page); }
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

    void OpenIn(TextReader& reader) const {
        ASSERT_TRUE(reader.Open("/proc/self/mem"));
        reader.Seek(reinterpret_cast<std::uintptr_t>(m_start + m_offset));
    }

  private:
    std::size_t m_page;
    char* m_start = nullptr;
    std::size_t m_offset = 0;
};

// A file that cannot be read to its end fails where the reading fails, with the message of a
// line that cannot be read; it is never taken for a shorter file, and the line the failure cut
// is never given as a whole one.
TEST_F(ReaderTest, AReadErrorFailsTheReadingAndIsNotTheEndOfTheFile) {
    // Each reads the file's two whole lines, then what the failure cuts.
    using Read = std::function<void(TextReader&, uint32_t&)>;
    const struct {
        const char* name;
        const char* text;
        Read read;
        const char* message;
    } cases[] = {
        {"ReadLine", "Name Mage~\nSkill 'bash' 1\nSkill 'kick' 5",
         [](TextReader& in, uint32_t& lines) {
             for (;;) in.ReadLine(lines, true);
         },
         "ReadLine (2): line too long"},
        {"ReadLineOrEnd", "human.race\nelf.race\ndwarf.ra",
         [](TextReader& in, uint32_t& lines) {
             while (in.ReadLineOrEnd(lines, true)) {
             }
         },
         "ReadLine (2): line too long"},
        {"ParseString", "Name Mage~\nDescription A long\ntext that was cut",
         [](TextReader& in, uint32_t& lines) {
             in.ReadLine(lines, true);
             const char* cursor = in.ReadLine(lines, true);
             in.ParseWord(cursor);
             in.ParseString(cursor, lines);
         },
         "ReadLine (2): line too long"},
        {"fread_letter", "#MOBILES\n#3001\n   ",
         [](TextReader& in, uint32_t& lines) {
             in.ReadLine(lines, true);
             in.ReadLine(lines, true);
             in.fread_letter();
         },
         "fread_letter: EOF encountered on read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theMessages.Clear();
        const FailingFile file(c.text);
        TextReader in;
        file.OpenIn(in);
        uint32_t lines = 0;
        EXPECT_THROW(c.read(in, lines), CGralmException);
        EXPECT_EQ(lines, 2u);
        ASSERT_EQ(theMessages.Texts().size(), 1u);
        EXPECT_EQ(theMessages.Texts()[0], c.message);
        EXPECT_FALSE(in.HitEof());
    }
}

// Everything a reader gives on the way through the bytes, in order: each answer, the line
// counter, the position, the end flags and what it said and raised.
using Trace = std::vector<std::string>;
using Script = std::function<void(TextReader&, Trace&)>;

std::string Said() {
    std::string said;
    for (const auto& text : theMessages.Texts()) said += std::string(text) + "|";
    theMessages.Clear();
    return said;
}

void Note(Trace& trace, TextReader& in, uint32_t lines, const char* what, const char* text) {
    trace.push_back(std::string(what) + "[" + (text ? text : "(null)") + "] lines " +
                    std::to_string(lines) + " at " + std::to_string(in.Tell()) + " eof " +
                    std::to_string(in.HitEof()) + " said " + Said());
}

Trace TraceOf(TextReader& in, const Script& script) {
    Trace trace;
    try {
        script(in, trace);
    } catch (const CGralmException& e) {
        trace.push_back("raised " + std::to_string(e.m_nCode) + " said " + Said());
    }
    trace.push_back("end " + std::to_string(in.AtEnd()) + " eof " + std::to_string(in.HitEof()));
    return trace;
}

// Bytes in memory read exactly as a file holding them: the same lines in the same pieces, the
// same positions and end flags, the same messages and faults.
TEST_F(ReaderTest, BytesInMemoryReadAsTheFileHoldingThem) {
    std::string acrossBlocks = std::string(51, 'f') + "\r\n";
    for (int i = 0; i < 700; ++i)
        acrossBlocks += "line " + std::to_string(i) + std::string(95, '.') +
                        (i == 641 ? "\r" : "") + (i % 50 == 0 ? "\r\n" : "\n");
    std::string tooLong;
    for (int i = 0; i < 18; ++i) tooLong += std::string(239, 'a') + "\n";
    const std::string inputs[] = {
        "",
        "\n\n   \n",
        "only\n\n",
        "first\nlast",
        "one\r\ntwo\rx\r\n\r\nthree\r",
        std::string("Name Ma\0ge~\nSkill 'ba\0sh' 1\n\0rest\n", 35),
        std::string(5000, 'a') + "\nnext\n",
        "#AREA Old Ruins~\r\n#VERSION 1\r\n#MOBILES\r\n#3001\r\nkeeper~\r\nA keeper\r\nstands~\r\n",
        "Name \"a b\" 'c d' e|2 -3|4 x\nDescription two\nlines~ Next\n~\n#END\n",
        "Text " + tooLong + "t~\nafter\n",
        acrossBlocks,
    };
    const std::pair<const char*, Script> scripts[] = {
        {"lines passing over blanks",
         [](TextReader& in, Trace& trace) {
             uint32_t lines = 0;
             while (const char* line = in.ReadLineOrEnd(lines, true))
                 Note(trace, in, lines, "line", line);
             Note(trace, in, lines, "line", nullptr);
             in.ReadLine(lines, true);
         }},
        {"lines as they are",
         [](TextReader& in, Trace& trace) {
             uint32_t lines = 0;
             for (;;) Note(trace, in, lines, "line", in.ReadLine(lines, false));
         }},
        {"words, numbers and strings",
         [](TextReader& in, Trace& trace) {
             uint32_t lines = 0;
             while (const char* cursor = in.ReadLineOrEnd(lines, true)) {
                 Note(trace, in, lines, "word", in.ParseWord(cursor));
                 if (*cursor >= '0' && *cursor <= '9')
                     Note(trace, in, lines, "number", std::to_string(ParseNumber(cursor)).c_str());
                 Note(trace, in, lines, "string", in.ParseString(cursor, lines).c_str());
             }
         }},
        {"letters",
         [](TextReader& in, Trace& trace) {
             for (int i = 0;; ++i) {
                 const char c = in.fread_letter();
                 const char text[] = {c, '\0'};
                 Note(trace, in, 0, "letter", text);
                 if (i % 3 == 0) in.PutBack(c);
             }
         }},
        {"looking ahead and rewinding",
         [](TextReader& in, Trace& trace) {
             uint32_t lines = 0;
             in.ReadLineOrEnd(lines, true);
             const uint64_t mark = in.Tell();
             for (int i = 0; i < 3; ++i)
                 Note(trace, in, lines, "ahead", in.ReadLineOrEnd(lines, true));
             const uint64_t later = in.Tell();
             in.Seek(mark);
             Note(trace, in, lines, "again", in.ReadLineOrEnd(lines, true));
             Note(trace, in, lines, "bytes", StripCR(in.Bytes(0, later)).c_str());
             in.Seek(70000);
             Note(trace, in, lines, "far", in.ReadLineOrEnd(lines, false));
             in.Seek(mark);
             Note(trace, in, lines, "back", in.ReadLineOrEnd(lines, false));
         }},
    };
    for (const std::string& bytes : inputs) {
        for (const auto& [name, script] : scripts) {
            SCOPED_TRACE(name + (" on " + bytes.substr(0, 40)));
            theMessages.Clear();
            const Trace fromFile = TraceOf(Open(bytes), script);
            TextReader inMemory;
            inMemory.OpenBytes(bytes);
            EXPECT_TRUE(inMemory.IsOpen());
            const Trace fromMemory = TraceOf(inMemory, script);
            EXPECT_EQ(fromMemory, fromFile);
            EXPECT_FALSE(inMemory.ChangedSinceOpened());
            EXPECT_EQ(inMemory.Descriptor(), -1);
        }
    }
}

TEST_F(ReaderTest, BytesInMemoryCloseAndReopenAsAFileDoes) {
    const std::string bytes = "first\nsecond\n";
    TextReader in;
    in.OpenBytes(bytes);
    EXPECT_STREQ(in.ReadLine(m_lines, true), "first");
    in.OpenBytes(bytes);
    EXPECT_STREQ(in.ReadLine(m_lines, true), "first");
    in.Close();
    EXPECT_FALSE(in.IsOpen());
    WriteFile(m_dir / "input.txt", bytes);
    EXPECT_TRUE(in.Open(m_dir / "input.txt"));
    EXPECT_NE(in.Descriptor(), -1);
    EXPECT_STREQ(in.ReadLine(m_lines, true), "first");
    in.OpenBytes("other\n");
    EXPECT_EQ(in.Descriptor(), -1);
    EXPECT_STREQ(in.ReadLine(m_lines, true), "other");
}

TEST(TextUtilities, StripCRAndSkipBlanks) {
    EXPECT_EQ(StripCR("a\r\nb\r"), "a\nb");
    EXPECT_STREQ(SkipBlanks(" \t\r\nx y"), "x y");
    EXPECT_STREQ(SkipBlanks("   "), "");
}

}  // namespace
