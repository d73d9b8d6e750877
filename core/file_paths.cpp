/*
 * Splits, joins and compares paths by their "/" alone, so "." and ".." parts stay as they are;
 * Rerooted leans on LiesInside to cut only at the end of a whole folder name.
 */
#include "core/file_paths.h"

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder gets a slash too: "" and "c" give "/c", which puts back together what
    // FolderPart and NamePart make of "/c".
    const bool slash = folder.empty() || folder.back() != '/';
    std::string path;
    path.reserve(folder.size() + (slash ? 1 : 0) + name.size());
    path += folder;
    if (slash) path += '/';
    path += name;
    return path;
}

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool LiesInside(const std::string& path, const std::string& folder) {
    // The root already ends in a slash; a second one would make "//", which "/a" does not start
    // with.
    const std::string prefix = folder == "/" ? folder : folder + "/";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

std::string Rerooted(const std::string& path, const std::string& from, const std::string& to) {
    if (to.empty()) return path;
    if (path == from) return to;
    if (!LiesInside(path, from)) return path;
    // What follows the folder begins with its "/", which the root has at its end.
    return to + path.substr(from == "/" ? 0 : from.size());
}
