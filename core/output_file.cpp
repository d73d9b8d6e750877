#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

#include "core/messages.h"

namespace {

// New files get the usual permissions (0666 less the umask), not mkstemp's private 0600.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

bool g_dryRun = false;
std::string g_lastCommittedPath;

// What a dry run can tell without creating anything: the folder takes new files.
bool FolderTakesNewFiles(const std::string& dir) {
    const std::string folder = dir.empty() ? "/" : dir;
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A directory in the target's place makes the final rename fail.
bool TargetCanBeReplaced(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

void OutputFile::SetDryRun(bool dryRun) {
    g_dryRun = dryRun;
}

bool OutputFile::IsDryRun() {
    return g_dryRun;
}

const std::string& OutputFile::LastCommittedPath() {
    return g_lastCommittedPath;
}

void OutputFile::ForgetLastCommitted() {
    g_lastCommittedPath.clear();
}

bool OutputFile::DryRunApplies() const {
    return g_dryRun && m_dryRun == DryRun::Honoured;
}

bool IsSafeBaseName(std::string_view name) {
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_openDry = false;
}

bool OutputFile::Open(const std::string& dir, const std::string& baseName,
                      const std::string& extension) {
    Discard();
    m_failed = false;
    m_path = dir + "/" + baseName + extension;
    if (DryRunApplies()) {
        m_openDry = IsSafeBaseName(baseName) && FolderTakesNewFiles(dir);
        if (m_openDry) return true;
    } else if (IsSafeBaseName(baseName)) {
        // The temporary file lies beside the target, so the final rename stays on one file system.
        std::string pattern = dir + "/." + baseName + extension + ".XXXXXX";
        int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::fchmod(fd, NewFileMode());
            m_file = ::fdopen(fd, "w");
            if (m_file) {
                m_tempPath = std::move(pattern);
                std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
                return true;
            }
            ::close(fd);
            ::unlink(pattern.c_str());
        }
    }
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    return false;
}

void OutputFile::Printf(const char* format, ...) {
    if (!m_file) return;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(m_file, format, args) < 0) m_failed = true;
    va_end(args);
}

void OutputFile::Write(std::string_view text) {
    if (!m_file || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
}

void OutputFile::WriteStripped(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        Write(text.substr(start, i - start));
        start = i + 1;
    }
    Write(text.substr(start));
}

bool OutputFile::Commit() {
    if (m_openDry) {
        m_openDry = false;
        if (!TargetCanBeReplaced(m_path)) {
            theMessages.PushFormat("Cannot write %s", m_path.c_str());
            return false;
        }
        g_lastCommittedPath = m_path;
        return true;
    }
    if (!m_file) return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file);
    int closed = std::fclose(m_file);
    m_file = nullptr;
    ok = ok && closed == 0 && ::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        theMessages.PushFormat("Cannot write %s", m_path.c_str());
        Discard();
        return false;
    }
    m_tempPath.clear();
    g_lastCommittedPath = m_path;
    return true;
}
