#include "core/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/file_access.h"
#include "core/messages.h"
#include "core/text_format.h"

namespace {

// Each thread keeps the buffer of its last output file for its next one: freeing a block this
// large makes the allocator tidy up its free lists, which cost a run of many small files more
// than all their other allocations together.
thread_local std::unique_ptr<char[]> t_spareBuffer;

std::unique_ptr<char[]> TakeBuffer() {
    if (t_spareBuffer) return std::move(t_spareBuffer);
    return std::make_unique_for_overwrite<char[]>(OutputFile::kBufferSize);
}

// A name longer than file systems take would only fail when the file takes its place. (A file
// system that takes fewer bytes still fails there, with the system's reason.)
bool NameFits(const std::string& name) {
    return name.size() <= NAME_MAX;
}

bool IsWritableFolder(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool FolderTakesNewFiles(const std::string& dir, bool madeBeforeWriting) {
    if (!madeBeforeWriting) return IsWritableFolder(dir.empty() ? "/" : dir);
    // A folder still to be made can be made when the nearest one above it that is there takes
    // new entries; anything else in the way (a file of that name) makes it impossible.
    std::filesystem::path folder(dir.empty() ? "/" : dir);
    struct stat info {};
    while (::lstat(folder.c_str(), &info) != 0 && errno == ENOENT) {
        std::filesystem::path above = folder.parent_path();
        if (above.empty()) above = ".";
        if (above == folder) break;
        folder = std::move(above);
    }
    return IsWritableFolder(folder.string());
}

bool IsSafeBaseName(std::string_view name) {
    // An empty or blank name would give a hidden file (".race") that the next such file replaces.
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 32 || byte == 127) return false;
    }
    return true;
}

OutputFile::~OutputFile() {
    Discard();
    if (m_buffer && !t_spareBuffer) t_spareBuffer = std::move(m_buffer);
}

void OutputFile::Discard() {
    m_file.Discard();
    m_fd = -1;
    m_used = 0;
}

bool OutputFile::Open(const OutputFolder& folder, const std::string& baseName,
                      const std::string& extension) {
    Discard();
    m_failed = false;
    m_writeError = 0;
    const std::string& dir = folder.path;
    m_path = dir + "/" + baseName + extension;
    m_guard = folder.guard;
    m_attributes = folder.attributes;
    m_notKept = folder.notKept;
    const bool safe = folder.namesFoundInAFolder
                          ? !baseName.empty() && baseName.find('/') == std::string::npos
                          : IsSafeBaseName(baseName);
    const bool nameFits = safe && NameFits(baseName + extension);
    if (folder.checkOnly) {
        if (nameFits && FolderTakesNewFiles(dir, folder.madeBeforeWriting)) {
            m_file.CreateDry(m_path);
            return true;
        }
    } else if (nameFits && m_file.Create(dir, m_path, m_attributes ? 0600 : 0666)) {
        // A file that is to have another file's attributes is private until it has them.
        m_fd = m_file.Descriptor();
        if (!m_buffer) m_buffer = TakeBuffer();
        m_used = 0;
        return true;
    }
    const int error = errno;
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    theMessages.MarkFailure();
    // A name of the file's own that is refused says it all; a place that takes no file says why.
    if (nameFits) {
        std::string why = folder.checkOnly ? WhyNotWritable(m_path) : WhyNotWritable(m_path, error);
        if (!why.empty())
            theMessages.SetFailureReason("Cannot open " + m_path + " for writing: " + why);
    }
    return false;
}

void OutputFile::WriteFailed(int error) {
    m_failed = true;
    m_writeError = error;
}

void OutputFile::Flush() {
    std::size_t done = 0;
    while (done < m_used && !m_failed) {
        ssize_t n = ::write(m_fd, m_buffer.get() + done, m_used - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            WriteFailed(n < 0 ? errno : ENOSPC);
    }
    m_used = 0;
}

void OutputFile::Append(const char* data, std::size_t size) {
    if (size > kBufferSize - m_used) {
        Flush();
        if (size > kBufferSize) {
            // A text larger than the buffer goes to the file at once, in the buffer's place.
            std::size_t done = 0;
            while (done < size && !m_failed) {
                ssize_t n = ::write(m_fd, data + done, size - done);
                if (n > 0)
                    done += static_cast<std::size_t>(n);
                else if (!(n < 0 && errno == EINTR))
                    WriteFailed(n < 0 ? errno : ENOSPC);
            }
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, data, size);
    m_used += size;
}

void OutputFile::Printf(const char* format, ...) {
    if (m_fd < 0) return;
    va_list args;
    va_start(args, format);
    // Formatted once, in place, when the line fits in what is left of the buffer.
    const std::size_t room = kBufferSize - m_used;
    std::string text;
    const int length = FormatTextInto(m_buffer.get() + m_used, room, text, format, args);
    va_end(args);
    if (length < 0)
        m_failed = true;
    else if (static_cast<std::size_t>(length) < room)
        m_used += static_cast<std::size_t>(length);
    else
        Append(text.data(), text.size());
}

void OutputFile::Write(std::string_view text) {
    if (m_fd < 0 || text.empty()) return;
    Append(text.data(), text.size());
}

void OutputFile::WriteStripped(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) break;
        Write(text.substr(start, cr - start));
        start = cr + 1;
    }
    Write(text.substr(start));
}

bool OutputFile::Commit() {
    if (!m_file.IsMade()) return false;
    if (!m_file.IsDry()) {
        Flush();
        m_fd = -1;  // no more bytes go to the file
        if (m_failed || !m_file.Finish(m_attributes, m_notKept))
            return m_file.Fail(m_failed ? m_writeError : 0);
    }
    // A guard that places files in the run's order takes the whole file over, to place it later.
    if (m_guard && m_guard->TakeOver(m_file)) return true;
    return m_file.Place(m_guard);
}
