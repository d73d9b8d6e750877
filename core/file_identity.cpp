#include "core/file_identity.h"

#include <filesystem>
#include <system_error>

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> LinkIdentityOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return IdentityOf(info);
}

FileIdentity IdentityOf(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino};
}

std::string NormalisedPath(const std::string& path) {
    // Made absolute first: a relative path whose first part is not there would come back
    // relative, and never compare equal to the same place spelled from the root.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return std::filesystem::path(path).lexically_normal().string();
    std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
    if (error) normal = absolute.lexically_normal();
    return normal.string();
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto first = IdentityOf(a);
    const auto second = IdentityOf(b);
    if (first && second) return *first == *second;
    return NormalisedPath(a) == NormalisedPath(b);
}
