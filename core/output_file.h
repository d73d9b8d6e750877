#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_attributes.h"
#include "core/line_format.h"
#include "core/unplaced_file.h"

// Where a run's writers put their files. A plain path names a folder written for real.
struct OutputFolder {
    OutputFolder(std::string folderPath, bool check = false, OutputGuard* outputGuard = nullptr)
        : path(std::move(folderPath)), checkOnly(check), guard(outputGuard) {}
    OutputFolder(const char* folderPath) : OutputFolder(std::string(folderPath)) {}

    std::string path;
    // A check: names and folders are judged as a real run would, but nothing is created or
    // replaced.
    bool checkOnly = false;
    OutputGuard* guard = nullptr;  // none: every file may take its place
    // The folder is made before a real run writes into it (a migration's new tree), so a check
    // judges a folder that is not there yet by the nearest folder above it that is.
    bool madeBeforeWriting = false;
    // The owner, group, permission bits, ACLs and attributes the file gets, whatever the umask
    // (a migration keeps its input's, which outlive the file's writing); none: those of any new
    // file. Until it has them the file is private to the process.
    const FileAttributes* attributes = nullptr;
    // Where what the file could not be given of them is told (see ApplyAttributes).
    std::vector<std::string>* notKept = nullptr;
    // The base names are those of files found in a folder (a migration's files carried over), not
    // names read from a data file: whatever a folder can hold is taken as it is.
    bool namesFoundInAFolder = false;
};

// What a check can tell without creating anything: the folder takes new files (or, made before
// writing, could be made where it is to go).
bool FolderTakesNewFiles(const std::string& folder, bool madeBeforeWriting = false);

// An output file written whole or not at all: the bytes go to a temporary file in the target's
// folder (UnplacedFile), and Commit puts it in the target's place only when every byte was
// written. Until then any earlier file of that name stays untouched.
//
// In a check of the input files no file is created, replaced or even begun: Open still refuses
// a bad base name and an output folder that could not be written to, the bytes go nowhere, and
// Commit succeeds when the file could have taken its place.
class OutputFile {
  public:
    static constexpr std::size_t kBufferSize = 1 << 16;

    OutputFile() = default;
    ~OutputFile();  // an uncommitted file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens folder + "/" + baseName + extension. A base name holding "/" or a control character
    // is refused, like a file that cannot be created: logs "Cannot open %s for writing" with
    // the path as formed and returns false.
    bool Open(const OutputFolder& folder, const std::string& baseName,
              const std::string& extension);

    const std::string& Path() const { return m_path; }

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Printf for the lines written millions of times: the format is read by the compiler, which
    // also checks the arguments (see LineFormat). out.Print<"#%d\n">(vnum).
    template <LineFormat Format, class... Args>
    void Print(const Args&... args);
    void Write(std::string_view text);
    // Writes the text without its carriage returns.
    void WriteStripped(std::string_view text);

    // Puts the finished file into place, or hands it to the folder's guard to be placed later (the
    // answer is then true). A place the guard refuses, or that the system does not let the file
    // take (a folder stands there), logs "Cannot open %s for writing" and the reason; any other
    // failure logs "Cannot write %s". Either way the temporary file is removed and the answer is
    // false.
    bool Commit();

  private:
    template <LineFormat Format, class... Values>
    void PrintValues(const Values&... values);
    void Discard();
    // Writes the buffered bytes to the file; a failed write marks the file as failed.
    void Flush();
    // A write that wrote nothing (0 bytes is a full disk) fails the file, with its error number.
    void WriteFailed(int error);
    void Append(const char* data, std::size_t size);

    std::string m_path;
    UnplacedFile m_file;
    int m_fd = -1;  // the temporary file's, while bytes go to it
    bool m_failed = false;
    int m_writeError = 0;  // the error number of the write that failed
    const FileAttributes* m_attributes = nullptr;
    std::vector<std::string>* m_notKept = nullptr;
    // Lines are formatted straight into this buffer, which goes to the file when full: no
    // stream and no lock per line.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    OutputGuard* m_guard = nullptr;
};

// True when a base name taken from a data file may become a file name in the output folder: not
// empty or blank, and without "/", control characters or DEL.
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
    static constexpr auto kPieces = line_format::Parse<Format>();
    const std::size_t most =
        kPieces.literalLength + kPieces.widths + (line_format::MostLength(values) + ... + 0);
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
