#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// An output file written whole or not at all: the bytes go to a temporary file beside the
// target, and Commit renames it over the target only when every byte was written and the
// close succeeded. Until then any earlier file of that name stays untouched.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();  // an uncommitted file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens dir + "/" + baseName + extension. A base name holding "/" or a control character
    // is refused, like a file that cannot be created: logs "Cannot open %s for writing" with
    // the path as formed and returns false.
    bool Open(const std::string& dir, const std::string& baseName, const std::string& extension);

    const std::string& Path() const { return m_path; }

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(std::string_view text);
    // Writes the text without its carriage returns.
    void WriteStripped(std::string_view text);

    // Renames the finished file into place. On any failure logs "Cannot write %s", removes the
    // temporary file and returns false.
    bool Commit();

  private:
    void Discard();
    // Writes the buffered bytes to the file; a failed write marks the file as failed.
    void Flush();
    void Append(const char* data, std::size_t size);
    // Formats the plain conversions %d, %u, %s, %c and %% straight into the buffer; false, with
    // nothing kept, for any other conversion or when the line does not fit.
    bool FormatPlain(const char* format, va_list args);

    static constexpr std::size_t kBufferSize = 1 << 16;

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
    // Lines are formatted straight into this buffer, which goes to the file when full: no
    // stream and no lock per line.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};

// True when a base name taken from a data file may become a file name in the output folder.
bool IsSafeBaseName(std::string_view name);
