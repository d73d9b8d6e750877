#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/line_format.h"

// An output file written whole or not at all: the bytes go to a temporary file beside the
// target, and Commit renames it over the target only when every byte was written and the
// close succeeded. Until then any earlier file of that name stays untouched.
//
// In a dry run (a check of the input files) no file is created, replaced or even begun: Open
// still refuses a bad base name and an output folder that could not be written to, the bytes
// go nowhere, and Commit succeeds when the rename could have been made.
class OutputFile {
  public:
    // A file the user asked for beside the run's outputs (a report) is written even in a dry run.
    enum class DryRun { Honoured, Ignored };

    explicit OutputFile(DryRun dryRun = DryRun::Honoured) : m_dryRun(dryRun) {}
    ~OutputFile();  // an uncommitted file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens dir + "/" + baseName + extension. A base name holding "/" or a control character
    // is refused, like a file that cannot be created: logs "Cannot open %s for writing" with
    // the path as formed and returns false.
    bool Open(const std::string& dir, const std::string& baseName, const std::string& extension);

    const std::string& Path() const { return m_path; }

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Printf for the lines written millions of times: the format is read by the compiler, which
    // also checks the arguments (see LineFormat). out.Print<"#%d\n">(vnum).
    template <LineFormat Format, class... Args>
    void Print(const Args&... args);
    void Write(std::string_view text);
    // Writes the text without its carriage returns.
    void WriteStripped(std::string_view text);

    // Renames the finished file into place. On any failure logs "Cannot write %s", removes the
    // temporary file and returns false.
    bool Commit();

    // Turns the dry run on or off for every output file of the process.
    static void SetDryRun(bool dryRun);
    static bool IsDryRun();
    // The path of the last file committed (or, in a dry run, that would have been), empty
    // after ForgetLastCommitted. The driver reads it to tell which file an input became.
    static const std::string& LastCommittedPath();
    static void ForgetLastCommitted();

  private:
    template <LineFormat Format, class... Values>
    void PrintValues(const Values&... values);
    void Discard();
    bool DryRunApplies() const;
    // Writes the buffered bytes to the file; a failed write marks the file as failed.
    void Flush();
    void Append(const char* data, std::size_t size);

    static constexpr std::size_t kBufferSize = 1 << 16;

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
    // Lines are formatted straight into this buffer, which goes to the file when full: no
    // stream and no lock per line.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_openDry = false;  // opened in a dry run: nothing behind it
    DryRun m_dryRun;
};

// True when a base name taken from a data file may become a file name in the output folder.
bool IsSafeBaseName(std::string_view name);

template <LineFormat Format, class... Args>
void OutputFile::Print(const Args&... args) {
    static constexpr auto kPieces = line_format::Parse<Format>();
    static_assert(kPieces.count == sizeof...(Args), "one argument for every conversion");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        PrintValues<Format>(line_format::Value<kPieces.piece[I].conversion>(args)...);
    }
    (std::index_sequence_for<Args...>{});
}

template <LineFormat Format, class... Values>
void OutputFile::PrintValues(const Values&... values) {
    if (m_fd < 0) return;
    static constexpr std::size_t kLiteralLength = line_format::Parse<Format>().literalLength;
    const std::size_t most = kLiteralLength + (line_format::MostLength(values) + ... + 0);
    if (most > kBufferSize - m_used) {
        Flush();
        if (most > kBufferSize) {
            std::string line(most, '\0');
            line.resize(static_cast<std::size_t>(
                line_format::FormatInto<Format>(line.data(), values...) - line.data()));
            Append(line.data(), line.size());
            return;
        }
    }
    char* const at = m_buffer.get() + m_used;
    m_used += static_cast<std::size_t>(line_format::FormatInto<Format>(at, values...) - at);
}
