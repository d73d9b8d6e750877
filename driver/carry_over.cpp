#include "driver/carry_over.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "core/file_changes.h"
#include "core/file_paths.h"
#include "core/messages.h"

namespace {

std::string Why(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

OutputFolder NewTreeFolder(const std::string& path, const FileAttributes& attributes,
                           OutputGuard& guard, bool checkOnly, std::vector<std::string>& notKept) {
    OutputFolder folder(FolderPart(path), checkOnly, &guard);
    folder.madeBeforeWriting = true;
    // The file has its owner and bits before it takes its place: a private file is never seen
    // open to all, nor a set-ID one run as someone it did not belong to.
    folder.attributes = &attributes;
    folder.notKept = &notKept;
    folder.namesFoundInAFolder = true;
    return folder;
}

// Writes whatever `fill` puts into the file at path, with the permission bits of mode, through
// OutputFile, which keeps it whole or leaves nothing. fill gives the message that says why it
// could not, if it could not.
template <typename Fill>
std::optional<std::string> WriteThrough(const std::string& path, const FileAttributes& attributes,
                                        OutputGuard& guard, bool checkOnly,
                                        std::vector<std::string>& notKept, Fill fill) {
    FileMessageScope scope;  // what OutputFile has to say is this file's alone
    OutputFile out;
    std::optional<std::string> why;
    if (out.Open(NewTreeFolder(path, attributes, guard, checkOnly, notKept), NamePart(path), "")) {
        why = fill(out);
        if (!why && !out.Commit()) why = scope.Take().messages.FailureText();
    } else {
        why = scope.Take().messages.FailureText();
    }
    if (why && why->empty()) why = "Cannot write " + path;
    return why;
}

// The copy becomes a second name of the file carried over before it under another name, as in the
// old tree. False when it has no such name, or the second name cannot be made (it is then copied).
bool LinkedToEarlierName(const struct stat& info, const std::string& to, HardLinks& links,
                         bool checkOnly) {
    if (info.st_nlink < 2) return false;
    const auto earlier = links.find(IdentityOf(info));
    if (earlier == links.end()) return false;
    return checkOnly || ::link(earlier->second.c_str(), to.c_str()) == 0;
}
std::function<void(const std::string&)> g_whileCarrying;

}  // namespace

void SetCarryOverReadHookForTest(std::function<void(const std::string& from)> hook) {
    g_whileCarrying = std::move(hook);
}

std::optional<std::string> CarryOverFile(const std::string& from, const std::string& to,
                                         OutputGuard& guard, bool checkOnly, HardLinks& links,
                                         std::vector<std::string>& notKept) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Why("Cannot read " + from, errno);
    struct stat info {};
    std::optional<FileAttributes> attributes;
    if (::fstat(in, &info) != 0 || !(attributes = AttributesOf(in))) {
        const int error = errno;
        ::close(in);
        return Why("Cannot read " + from, error);
    }
    if (info.st_nlink > 1 && !guard.Refusal(to) &&
        LinkedToEarlierName(info, to, links, checkOnly)) {
        ::close(in);
        guard.Placed(to);
        return std::nullopt;
    }
    // A copy of a file that changed while it was read is never put in place: the file is read
    // again from its start until it holds still, or fails.
    std::optional<std::string> why;
    for (int reread = 0;; ++reread) {
        bool changed = false;
        std::vector<std::string> lacking;  // of this copy alone
        why = WriteThrough(to, *attributes, guard, checkOnly, lacking, [&](OutputFile& out) {
            std::optional<std::string> readError;
            if (checkOnly) return readError;
            std::vector<char> buffer(1 << 16);
            for (;;) {
                const ssize_t n = ::read(in, buffer.data(), buffer.size());
                if (n == 0) break;
                if (n < 0) {
                    if (errno == EINTR) continue;
                    readError = Why("Cannot read " + from, errno);
                    break;
                }
                out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            }
            if (g_whileCarrying) g_whileCarrying(from);
            struct stat after {};
            changed = ::fstat(in, &after) == 0 && ChangedMeanwhile(info, after);
            if (changed) readError = ChangedWhileReadMessage(from);
            return readError;
        });
        if (!changed) {
            notKept.insert(notKept.end(), lacking.begin(), lacking.end());
            break;
        }
        if (reread == kRereadsOfAChangingFile || ::lseek(in, 0, SEEK_SET) != 0 ||
            ::fstat(in, &info) != 0)
            break;
    }
    ::close(in);
    if (why) return why;
    if (info.st_nlink > 1) links.emplace(IdentityOf(info), to);
    if (checkOnly) return why;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    if (::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return Why(to + " lacks the time of " + from, errno);
    return std::nullopt;
}

std::optional<std::string> CarryOverLink(const std::string& from, const std::string& to,
                                         OutputGuard& guard, bool checkOnly,
                                         std::vector<std::string>& notKept) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return Why("Cannot read the link " + from, errno);
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
    if (length < 0) return Why("Cannot read the link " + from, errno);
    // A link that changed while it was read would be cut; it is read again as it is now.
    if (static_cast<std::size_t>(length) == target.size())
        return "Cannot read the link " + from + ": it changed while it was read";
    target.resize(static_cast<std::size_t>(length));

    if (std::optional<std::string> refused = guard.Refusal(to)) return refused;
    if (checkOnly) {
        if (!FolderTakesNewFiles(FolderPart(to), true)) return "Cannot make the link " + to;
    } else {
        if (::symlink(target.c_str(), to.c_str()) != 0)
            return Why("Cannot make the link " + to, errno);
        if (const std::optional<FileAttributes> owner = LinkAttributesOf(from))
            ApplyLinkOwner(to, *owner, notKept);
        const timespec times[2] = {info.st_atim, info.st_mtim};
        if (::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return Why(to + " lacks the time of " + from, errno);
    }
    guard.Placed(to);
    return std::nullopt;
}

std::optional<std::string> WriteNewFile(const std::string& path, std::string_view text,
                                        const FileAttributes& attributes, OutputGuard& guard,
                                        bool checkOnly, std::vector<std::string>& notKept) {
    return WriteThrough(path, attributes, guard, checkOnly, notKept, [&](OutputFile& out) {
        out.Write(text);
        return std::optional<std::string>();
    });
}
