#include "core/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/file_changes.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

TextReader::~TextReader() {
    Close();
}

bool TextReader::Open(const std::string& path) {
    Close();
    // Opened without waiting: a FIFO would otherwise block until a writer came, and only a
    // regular file is read at all (a device such as /dev/zero never ends). On a regular file
    // the flag changes nothing.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_opened = st;
    Reset();
    return true;
}

void TextReader::OpenBytes(std::string_view bytes) {
    Close();
    m_inMemory = true;
    m_bytes = bytes;
    m_bytesRead = 0;
    Reset();
}

void TextReader::Reset() {
    m_endedLine = nullptr;
    m_hitEof = false;
    m_readError = false;
    m_pushedBack = -1;
    m_bufferStart = 0;
    m_pos = m_end = 0;
}

bool TextReader::ChangedSinceOpened() const {
    struct stat now {};
    return m_fd >= 0 && ::fstat(m_fd, &now) == 0 && ChangedMeanwhile(m_opened, now);
}

void TextReader::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_inMemory = false;
    m_bytes = {};
}

ssize_t TextReader::ReadInto(char* buffer, std::size_t size) {
    if (!m_inMemory) return ::read(m_fd, buffer, size);
    // As a read of a regular file: as much as is asked for while there is that much.
    if (m_bytesRead >= m_bytes.size()) return 0;
    const std::size_t count =
        std::min(size, static_cast<std::size_t>(m_bytes.size() - m_bytesRead));
    std::memcpy(buffer, m_bytes.data() + m_bytesRead, count);
    m_bytesRead += count;
    return static_cast<ssize_t>(count);
}

bool TextReader::Fill() {
    // After a read error nothing more is read: what follows the failed part would be read as if
    // it came right after what came before it.
    if (!IsOpen() || m_readError) return false;
    m_endedLine = nullptr;  // the buffer is read anew
    m_bufferStart += m_end;
    m_pos = m_end = 0;
    for (;;) {
        ssize_t n = ReadInto(m_buffer, sizeof m_buffer);
        if (n > 0) {
            m_end = static_cast<std::size_t>(n);
            // Most files have no carriage return at all: their lines need not be searched for one.
            m_bufferHasCR = std::memchr(m_buffer, '\r', m_end) != nullptr;
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) m_readError = true;
        return false;
    }
}

int TextReader::RawGet() {
    if (m_pos == m_end && !Fill()) return EOF;
    return static_cast<unsigned char>(m_buffer[m_pos++]);
}

// One character as a text stream gives it: CR LF comes back as LF.
int TextReader::GetChar() {
    if (m_pushedBack >= 0) {
        int c = m_pushedBack;
        m_pushedBack = -1;
        return c;
    }
    int c = RawGet();
    if (c == '\r') {
        if (m_pos == m_end && !Fill()) return '\r';
        if (m_buffer[m_pos] == '\n') {
            ++m_pos;
            return '\n';
        }
    } else if (c == EOF && !m_readError) {
        m_hitEof = true;
    }
    return c;
}

bool TextReader::AtEnd() {
    if (m_pushedBack >= 0) return false;
    return m_pos == m_end && !Fill();
}

uint64_t TextReader::Tell() const {
    return m_bufferStart + m_pos - (m_pushedBack >= 0 ? 1 : 0);
}

void TextReader::Seek(uint64_t position) {
    // What is read again reads as it did the first time.
    if (m_endedLine) *m_endedLine = '\n';
    m_endedLine = nullptr;
    m_pushedBack = -1;
    m_hitEof = false;
    if (position >= m_bufferStart && position <= m_bufferStart + m_end) {
        m_pos = static_cast<std::size_t>(position - m_bufferStart);
        return;
    }
    if (m_inMemory)
        m_bytesRead = position;
    else
        ::lseek(m_fd, static_cast<off_t>(position), SEEK_SET);
    m_bufferStart = position;
    m_pos = m_end = 0;
}

std::string TextReader::Bytes(uint64_t from, uint64_t to) {
    std::string bytes;
    Seek(from);
    while (Tell() < to) {
        const int c = RawGet();
        if (c == EOF) break;
        bytes.push_back(static_cast<char>(c));
    }
    Seek(to);
    return bytes;
}

void TextReader::PutBack(char c) {
    m_pushedBack = static_cast<unsigned char>(c);
}

bool TextReader::CopyLine(char*& begin, char*& end) {
    // As fgets into a 4096-byte buffer: at most kMaxLine characters, the line feed included.
    std::size_t length = 0;
    while (length < kMaxLine) {
        // Runs of ordinary characters are copied straight from the buffer; a carriage return, a
        // pushed-back character and the buffer's end go through GetChar.
        if (m_pushedBack < 0 && m_pos < m_end) {
            const char* start = m_buffer + m_pos;
            const std::size_t limit = std::min(kMaxLine - length, m_end - m_pos);
            // The run ends at the line feed or the first carriage return before it.
            const void* feed = std::memchr(start, '\n', limit);
            std::size_t run =
                feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - start) : limit;
            if (const void* cr = std::memchr(start, '\r', run))
                run = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
            std::memcpy(m_line + length, start, run);
            length += run;
            m_pos += run;
            if (run < limit && start[run] == '\n') {
                m_line[length++] = '\n';
                ++m_pos;
                break;
            }
            if (run == limit) continue;
        }
        int c = GetChar();
        if (c == EOF) break;
        m_line[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    // As fgets: a read error gives no line, not even the part read before it.
    if (length == 0 || m_readError) return false;
    m_line[length] = '\0';
    begin = m_line;
    end = m_line + length;
    if (end[-1] == '\n') *--end = '\0';
    return true;
}

const char* TextReader::ReadLineSlowly(uint32_t& lineCount, bool skipBlanks) {
    for (;;) {
        // A line that lies whole in the read buffer without a carriage return is read where it
        // lies; the others (a carriage return, a line the buffer ends in, a piece of a long
        // line) are copied.
        char* text = nullptr;
        char* end = nullptr;
        if (!LineInPlace(text, end) && !CopyLine(text, end)) return nullptr;
        ++lineCount;
        const char* const line = skipBlanks ? SkipBlanks(text) : text;
        if (line < end) return line;
    }
}

const char* TextReader::ReadLineOrFail(uint32_t& lineCount, bool skipBlanks) {
    if (const char* line = ReadLineOrEndSlowly(lineCount, skipBlanks)) return line;
    theMessages.PushFormat("ReadLine (%d): EOF encountered on read.", static_cast<int>(lineCount));
    ThrowGralmException(100);
}

const char* TextReader::ReadLineOrEndSlowly(uint32_t& lineCount, bool skipBlanks) {
    const char* line = ReadLineSlowly(lineCount, skipBlanks);
    if (!line && m_readError) ReadFailed(lineCount);
    return line;
}

void TextReader::ReadFailed(uint32_t lineCount) {
    // A file that cannot be read to its end is never taken for a shorter one.
    theMessages.PushFormat("ReadLine (%d): line too long", static_cast<int>(lineCount));
    ThrowGralmException(100);
}

std::string_view NextWord(const char*& cursor) {
    // Scanned through a copy of the cursor, as ParseNumber is.
    const char* at = cursor;
    while (IsBlank(*at)) ++at;  // mostly none: a line's key is its first word
    if (*at == '\0') {
        cursor = at;
        return {at, 0};
    }

    // A quoted word runs to its closing quote (passed over) or the end of the line; any other
    // to the next blank.
    const char first = *at;
    const bool quoted = first == '\'' || first == '"';
    if (quoted) ++at;
    const char* start = at;
    if (quoted) {
        while (*at != '\0' && *at != first) ++at;
    } else {
        while (!text_bytes::Is(*at, text_bytes::kBlank | text_bytes::kEnd)) ++at;
    }
    const std::size_t length = static_cast<std::size_t>(at - start);
    if (quoted && *at == first) ++at;
    cursor = at;
    if (length > TextReader::kBufferSize - 1) {
        theMessages.Push("ParseWord: word too long");
        ThrowGralmException(100);
    }
    return {start, length};
}

const char* TextReader::ParseWord(const char*& cursor) {
    const std::string_view word = NextWord(cursor);
    std::memcpy(m_word, word.data(), word.size());
    m_word[word.size()] = '\0';
    return m_word;
}

void TextReader::ReadTildeString(const char* cursor, uint32_t& lineCount) {
    std::string& text = m_string;
    text.clear();
    cursor = SkipBlanks(cursor);
    if (*cursor == '~') return;
    // A string that starts on a blank rest of line is empty; its lines up to the tilde are
    // consumed all the same.
    const bool discard = *cursor == '\0';

    // The text is taken a run at a time: everything up to the tilde or the line's end.
    // It is gathered in a buffer kept from string to string and copied out once, at its size.
    for (;;) {
        const std::size_t run = static_cast<std::size_t>(::strchrnul(cursor, '~') - cursor);
        const std::size_t room = kMaxString - text.size();
        if (run > room) {
            text.append(cursor, room);
            theMessages.PushFormat("ParseString (%d): string too long",
                                   static_cast<int>(lineCount));
            break;
        }
        text.append(cursor, run);
        cursor += run;
        if (*cursor == '~') break;
        // The end of a line: the string goes on over the next one.
        if (text.size() >= kMaxString) {
            theMessages.PushFormat("ParseString (%d): string too long",
                                   static_cast<int>(lineCount));
            break;
        }
        text.push_back('\r');
        if (text.size() >= kMaxString) {
            theMessages.PushFormat("ParseString (%d): string too long",
                                   static_cast<int>(lineCount));
            break;
        }
        text.push_back('\n');
        cursor = ReadLine(lineCount, false);
    }
    if (discard) text.clear();
}

std::string_view TextReader::TildeString(const char* cursor, uint32_t& lineCount) {
    // Most strings end on the line they start on: such a string is a view of the line. The
    // others (over several lines, too long, or on a blank rest of line) are gathered.
    const char* start = SkipBlanks(cursor);
    if (*start != '\0') {
        const char* tilde = ::strchrnul(start, '~');
        const std::size_t length = static_cast<std::size_t>(tilde - start);
        if (*tilde == '~' && length <= kMaxString) return {start, length};
    }
    ReadTildeString(cursor, lineCount);
    return m_string;
}

std::string TextReader::ParseString(const char* cursor, uint32_t& lineCount) {
    return std::string(TildeString(cursor, lineCount));
}

std::pmr::string TextReader::ParseString(const char* cursor, uint32_t& lineCount,
                                         std::pmr::memory_resource* memory) {
    return std::pmr::string(TildeString(cursor, lineCount), memory);
}

char TextReader::fread_letter() {
    for (;;) {
        if (m_hitEof) {
            theMessages.Push("fread_letter: EOF encountered on read.");
            ThrowGralmException(100);
        }
        int c = GetChar();
        if (c == EOF && m_readError) {
            // The file cannot be read on: that ends it here as its end would.
            theMessages.Push("fread_letter: EOF encountered on read.");
            ThrowGralmException(100);
        }
        if (c == EOF) continue;
        if (!IsBlank(static_cast<char>(c))) return static_cast<char>(c);
    }
}

int32_t ParseNumber(const char*& cursor) {
    // Scanned through a copy of the cursor: a store through the reference would be made for
    // every byte, since the bytes read might be the cursor itself for all the compiler knows.
    const char* at = cursor;
    // A sum such as 1|2|4 is read term by term, each term with its own sign.
    uint32_t sum = 0;
    for (;;) {
        at = SkipBlanks(at);
        bool negative = false;
        if (*at == '+') {
            ++at;
        } else if (*at == '-') {
            negative = true;
            ++at;
        }
        if (*at < '0' || *at > '9') {
            cursor = at;
            if (*at == '\0')
                theMessages.Push("ParseNumber: bad format. (");
            else
                theMessages.PushFormat("ParseNumber: bad format. (%c)", *at);
            ThrowGralmException(100);
        }
        uint32_t value = 0;  // wraps like the game's own 32-bit reader
        while (*at >= '0' && *at <= '9') {
            value = value * 10u + static_cast<uint32_t>(*at - '0');
            ++at;
        }
        sum += negative ? 0u - value : value;
        if (*at != '|') break;
        ++at;
    }
    if (*at == ' ') ++at;
    cursor = at;
    return static_cast<int32_t>(sum);
}

std::string StripCR(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r') result.push_back(c);
    return result;
}
