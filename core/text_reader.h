#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string>
#include <string_view>

// The field primitives every reader is built on. One TextReader holds one open input (a file,
// or bytes in memory, which read exactly as a file holding them would), its line buffer and its
// word buffer. Lines are read as text: a carriage return directly before a line feed belongs to
// the line end, so CR LF and LF files read alike.
//
// Faults that make a file unreadable are logged to theMessages and raised as
// CGralmException with the code 100; the line counter is owned by the caller and only
// serves messages.
class TextReader {
  public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::size_t kMaxLine = kBufferSize - 2;    // characters of one line piece
    static constexpr std::size_t kMaxString = kBufferSize - 1;  // characters of one tilde string

    TextReader() = default;
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a regular file for reading; anything else (a directory, a FIFO, a device) fails like
    // a missing file, without waiting.
    bool Open(const std::string& path);
    // Reads the bytes as the file holding them would be read, through the same read buffer and
    // in the same pieces; they are not copied and must outlive the reading.
    void OpenBytes(std::string_view bytes);
    void Close();
    bool IsOpen() const { return m_fd >= 0 || m_inMemory; }
    // The open file, for what is asked of the file rather than of its text (its attributes); -1
    // for bytes in memory.
    int Descriptor() const { return m_fd; }
    // The open file's size, modification time or change time is no longer what it was when it
    // was opened: something wrote to it meanwhile. Bytes in memory never change.
    bool ChangedSinceOpened() const;

    // The next non-empty line (pieces of at most kMaxLine characters), without its line feed;
    // with skipBlanks its leading blanks are passed over. At the end of the file logs
    // "ReadLine (%d): EOF encountered on read." and raises. The text lives until the next
    // call.
    const char* ReadLine(uint32_t& lineCount, bool skipBlanks);
    // As ReadLine, but the end of the file gives nullptr without a message. A file that cannot
    // be read on (a read error) fails in both, with "ReadLine (%d): line too long".
    const char* ReadLineOrEnd(uint32_t& lineCount, bool skipBlanks);

    // The next word at the cursor (quoted with ' or " it may hold blanks); empty at the end of
    // the line. The text lives in the word buffer until the next call.
    const char* ParseWord(const char*& cursor);

    // The text from the cursor up to the next "~", line breaks inside it as CR LF. Cut (with a
    // message) at kMaxString characters.
    std::string ParseString(const char* cursor, uint32_t& lineCount);
    // The same text as a view (of the text the cursor is in, or of the reader's own buffer),
    // valid until the next line or string is read: for a field to copy into its own memory.
    std::string_view TildeString(const char* cursor, uint32_t& lineCount);
    // The same text, made in the given memory at its exact size: for records held in an arena.
    std::pmr::string ParseString(const char* cursor, uint32_t& lineCount,
                                 std::pmr::memory_resource* memory);

    // The next non-blank character straight from the file; the rest of its line stays.
    char fread_letter();
    // Puts one character read by fread_letter back in front of the file.
    void PutBack(char c);

    // True once a read has met the end of the file (as a C stream's end-of-file flag; a read
    // error is not the end of the file).
    bool HitEof() const { return m_hitEof; }
    // True when no character is left to read.
    bool AtEnd();

    // Position in the file, for readers that look ahead and rewind.
    uint64_t Tell() const;
    void Seek(uint64_t position);
    // The file's bytes from one position up to another, as they are (carriage returns kept);
    // reading goes on from the second.
    std::string Bytes(uint64_t from, uint64_t to);

  private:
    // The next line, read without a call where it lies whole in the read buffer, in a buffer
    // without a carriage return: the line of nearly every call. Otherwise nothing is read and
    // nullptr comes back; nullptr too after a line of blanks alone, which is read.
    const char* NextLineInPlace(uint32_t& lineCount, bool skipBlanks);
    // ReadLineOrEnd and ReadLine for every other line.
    const char* ReadLineSlowly(uint32_t& lineCount, bool skipBlanks);
    const char* ReadLineOrFail(uint32_t& lineCount, bool skipBlanks);
    const char* ReadLineOrEndSlowly(uint32_t& lineCount, bool skipBlanks);
    [[noreturn]] void ReadFailed(uint32_t lineCount);
    int GetChar();
    int RawGet();
    bool Fill();
    // The next line as [begin, end), its end a zero: read where it lies in the read buffer when
    // it lies there whole without a carriage return, or else copied into the line buffer.
    // CopyLine is false at the end of the file.
    bool LineInPlace(char*& begin, char*& end);
    bool CopyLine(char*& begin, char*& end);
    // Gathers the text ParseString gives in m_string, line by line.
    void ReadTildeString(const char* cursor, uint32_t& lineCount);

    // The read that fills the buffer: from the file, or from the bytes in memory.
    ssize_t ReadInto(char* buffer, std::size_t size);
    void Reset();

    int m_fd = -1;
    struct stat m_opened {};  // the file when it was opened
    bool m_inMemory = false;
    std::string_view m_bytes;  // the bytes in memory
    uint64_t m_bytesRead = 0;  // where the next read in them begins, as a file's offset
    bool m_hitEof = false;
    bool m_readError = false;
    int m_pushedBack = -1;
    uint64_t m_bufferStart = 0;  // file offset of m_buffer[0]
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_bufferHasCR = false;   // some byte of m_buffer[0, m_end) is a carriage return
    char* m_endedLine = nullptr;  // the line feed a line read in place ends at, now a zero
    char m_buffer[1 << 16];
    char m_line[kBufferSize] = {};
    char m_word[kBufferSize] = {};
    std::string m_string;  // the tilde string being read
};

namespace text_bytes {

// What the readers ask of a byte, answered by one look into a table: they ask it of nearly every
// byte of every line.
inline constexpr uint8_t kBlank = 1;  // the six ASCII white-space characters
inline constexpr uint8_t kEnd = 2;    // the zero that ends a line
inline constexpr std::array<uint8_t, 256> kClassOf = [] {
    std::array<uint8_t, 256> classes{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        classes[static_cast<unsigned char>(c)] = kBlank;
    classes[0] = kEnd;
    return classes;
}();

inline bool Is(char c, uint8_t classes) {
    return (kClassOf[static_cast<unsigned char>(c)] & classes) != 0;
}

}  // namespace text_bytes

// Blanks are the six ASCII white-space characters; bytes above 127 are never blanks.
inline bool IsBlank(char c) {
    return text_bytes::Is(c, text_bytes::kBlank);
}

// The next word at the cursor as ParseWord finds it, but left where it is: a view of the text
// the cursor is in, for the key that starts each line, which is looked at before the next line
// is read.
std::string_view NextWord(const char*& cursor);

// A signed 32-bit number at the cursor; "|" joins terms into a sum. Logs
// "ParseNumber: bad format. (%c)" and raises when no digit is found.
int32_t ParseNumber(const char*& cursor);

// The first non-blank character of the text (its end if it has none). The blanks between a
// line's key and its value are mostly a run of spaces that lines the values up in a column:
// those are passed over first, at one comparison a byte.
inline const char* SkipBlanks(const char* text) {
    while (*text == ' ') ++text;
    while (IsBlank(*text)) ++text;
    return text;
}

inline bool TextReader::LineInPlace(char*& begin, char*& end) {
    // The line before is done with: it reads as it did, should the reader rewind.
    if (m_endedLine) *m_endedLine = '\n';
    m_endedLine = nullptr;
    if (m_pushedBack >= 0 || m_pos >= m_end) return false;
    char* const start = m_buffer + m_pos;
    char* const feed =
        static_cast<char*>(std::memchr(start, '\n', std::min(kMaxLine, m_end - m_pos)));
    if (!feed) return false;
    if (m_bufferHasCR && std::memchr(start, '\r', static_cast<std::size_t>(feed - start)))
        return false;
    *feed = '\0';
    m_endedLine = feed;
    m_pos += static_cast<std::size_t>(feed - start) + 1;
    begin = start;
    end = feed;
    return true;
}

inline const char* TextReader::NextLineInPlace(uint32_t& lineCount, bool skipBlanks) {
    // A buffer with a carriage return goes the slow way, which looks at each line for one once.
    if (m_bufferHasCR) return nullptr;
    char* text = nullptr;
    char* end = nullptr;
    if (!LineInPlace(text, end)) return nullptr;
    ++lineCount;
    const char* const line = skipBlanks ? SkipBlanks(text) : text;
    return line < end ? line : nullptr;
}

inline const char* TextReader::ReadLineOrEnd(uint32_t& lineCount, bool skipBlanks) {
    if (const char* line = NextLineInPlace(lineCount, skipBlanks)) return line;
    return ReadLineOrEndSlowly(lineCount, skipBlanks);
}

inline const char* TextReader::ReadLine(uint32_t& lineCount, bool skipBlanks) {
    if (const char* line = NextLineInPlace(lineCount, skipBlanks)) return line;
    return ReadLineOrFail(lineCount, skipBlanks);
}

// The text without any carriage return: strings read as CR LF lines are written with "\n".
std::string StripCR(std::string_view text);
