/*
 * Finds the list file that goes with an input path and reads names from it. GetDirectory turns the
 * path into a folder, FindListFile tries two places from there, and ReadListFile opens what it
 * found. A file and bytes in memory both end in ReadNames, so they are parsed alike. A failed
 * lookup or open gives false with the list untouched.
 */
#include "core/list_files.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/file_paths.h"
#include "core/text_reader.h"

const char* const DefaultRaces[kDefaultRaceCount] = {
    "Human",     "Elf",      "Dwarf",      "Halfling", "Pixie", "_Vampire_",
    "Half-Ogre", "Half-Orc", "Half-Troll", "Half-Elf", "Gith",
};

const char* const DefaultClasses[kDefaultClassCount] = {
    "Mage", "Cleric", "Thief", "Warrior", "Vampire", "Druid", "Ranger", "Augurer",
};

namespace {

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Appends the names of the list the reader has open.
bool ReadNames(TextReader& in, NameList& list) {
    // The end of the file ends the list as "$" does, whatever its last line end.
    uint32_t lineCount = 0;
    while (const char* line = in.ReadLineOrEnd(lineCount, true)) {
        if (line[0] == '$') break;
        if (line[0] == '*') continue;
        // A line names a file: the entry is its name before the first ".".
        const char* dot = std::strchr(line, '.');
        // "Human.x" gives "Human"; a line without a dot, or one that starts with it, adds nothing,
        // so no entry is empty.
        if (dot && dot != line) list.emplace_back(line, static_cast<std::size_t>(dot - line));
    }
    // Names that were in the list before count too, so it must come in empty for this to tell of
    // the file.
    return !list.empty();
}

}  // namespace

std::string GetDirectory(const std::string& path) {
    if (path.empty()) return ".";
    if (IsDirectory(path)) return WithoutTrailingSlashes(path);
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return WithoutTrailingSlashes(path.substr(0, slash));
}

std::string ParentDirectory(const std::string& folder) {
    // Only the text is worked on: "a/b/.." becomes "a/", which loses its slash below, and "a/.."
    // becomes ".".
    std::string parent = std::filesystem::path(folder + "/..").lexically_normal().string();
    if (parent.empty()) return ".";
    return WithoutTrailingSlashes(parent);
}

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string FindListFile(ListFileKind kind, const std::string& inputPath) {
    ListFileName name = ListFileNameOf(kind);
    std::string folder = GetDirectory(inputPath);

    std::string beside = JoinPath(folder, name.fileName);
    if (FileExists(beside)) return beside;

    // For "area/x.are" this can be "area/../races/race.lst"; the system resolves the "..", so from
    // a linked folder it leads beside the link's target.
    std::string nextFolder =
        JoinPath(folder, std::string("../") + name.folderBeside + "/" + name.fileName);
    if (FileExists(nextFolder)) return nextFolder;
    return "";
}

bool ReadListFile(ListFileKind kind, NameList& list, const std::string& inputPath) {
    std::string path = FindListFile(kind, inputPath);
    if (path.empty()) return false;
    TextReader in;
    if (!in.Open(path)) return false;
    return ReadNames(in, list);
}

bool ReadListFileBytes(NameList& list, std::string_view bytes) {
    TextReader in;
    in.OpenBytes(bytes);
    return ReadNames(in, list);
}
