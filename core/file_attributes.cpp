#include "core/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr const char* kCapability = "security.capability";

// The namespaces a copy keeps, as `cp -a` keeps them; SELinux labels and other security
// attributes belong to the system the file lies on.
bool Kept(std::string_view name) {
    return name.starts_with("user.") || name.starts_with("trusted.") || name == kAccessAcl ||
           name == kDefaultAcl;
}

// The names of the file's extended attributes, each ended by a zero; nothing when it has none
// or the file system keeps none.
std::string NamesOf(int fd) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0) return "";
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return names;
        }
        if (errno != ERANGE) return "";  // grew meanwhile: asked again
    }
    return "";
}

std::optional<std::string> ValueOf(int fd, const char* name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

std::string IdText(const char* what, unsigned long id) {
    return std::string(what) + " " + std::to_string(id) + " not kept";
}

}  // namespace

bool FileAttributes::HasExtended(const std::string& name) const {
    for (const auto& [each, value] : extended)
        if (each == name) return true;
    return false;
}

std::optional<FileAttributes> AttributesOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    FileAttributes attributes;
    attributes.owner = info.st_uid;
    attributes.group = info.st_gid;
    attributes.mode = info.st_mode & 07777;
    const std::string names = NamesOf(fd);
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (name == kCapability) {
            attributes.hadCapability = true;
        } else if (Kept(name)) {
            // An attribute the process may not read (trusted. ones, without the right) is one
            // it could not give the copy either.
            if (std::optional<std::string> value = ValueOf(fd, name.c_str()))
                attributes.extended.emplace_back(name, std::move(*value));
        }
    }
    return attributes;
}

std::optional<FileAttributes> LinkAttributesOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    FileAttributes attributes;
    attributes.owner = info.st_uid;
    attributes.group = info.st_gid;
    return attributes;
}

bool ApplyAttributes(int fd, const FileAttributes& from, std::vector<std::string>& notKept) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    if (info.st_uid != from.owner || info.st_gid != from.group) {
        // Owner and group at once where the process may; otherwise the group alone, which a
        // user may give a file of theirs when they belong to it.
        if (::fchown(fd, from.owner, from.group) != 0 && info.st_gid != from.group)
            (void)::fchown(fd, static_cast<uid_t>(-1), from.group);
        // Looked at again: a file system may take the call and keep its own owner.
        if (::fstat(fd, &info) != 0) return false;
    }
    const bool ownerKept = info.st_uid == from.owner;
    const bool groupKept = info.st_gid == from.group;
    mode_t mode = from.mode;
    if (!ownerKept) {
        notKept.push_back(IdText("owner", from.owner));
        mode &= ~static_cast<mode_t>(S_ISUID);
    }
    if (!groupKept) {
        notKept.push_back(IdText("group", from.group));
        mode &= ~static_cast<mode_t>(S_ISGID | S_IRWXG);
    }

    // Every ACL is set, or taken away, explicitly: a default ACL of the folder the copy is made in
    // would otherwise give it rights the file never had.
    mode_t current = info.st_mode & 07777;
    for (const auto& [name, value] : from.extended) {
        current = static_cast<mode_t>(-1);  // an ACL sets the group's bits from its mask
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            notKept.push_back(name + " not kept: " + std::strerror(errno));
    }
    auto unset = [&](const char* acl) {
        return from.HasExtended(acl) || ::fremovexattr(fd, acl) == 0 || errno == ENODATA ||
               errno == ENOTSUP || errno == EOPNOTSUPP;
    };
    if (!unset(kAccessAcl) || (S_ISDIR(info.st_mode) && !unset(kDefaultAcl))) return false;
    if (from.hadCapability) notKept.push_back(std::string(kCapability) + " not carried");

    // Set last: a change of owner or group has cleared the set-ID bits.
    return current == mode || ::fchmod(fd, mode) == 0;
}

void ApplyLinkOwner(const std::string& path, const FileAttributes& from,
                    std::vector<std::string>& notKept) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    if (info.st_uid == from.owner && info.st_gid == from.group) return;
    if (::lchown(path.c_str(), from.owner, from.group) != 0 && info.st_gid != from.group)
        (void)::lchown(path.c_str(), static_cast<uid_t>(-1), from.group);
    if (::lstat(path.c_str(), &info) != 0) return;
    if (info.st_uid != from.owner) notKept.push_back(IdText("owner", from.owner));
    if (info.st_gid != from.group) notKept.push_back(IdText("group", from.group));
}
