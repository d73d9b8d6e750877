#include "driver/gather_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/file_paths.h"
#include "core/list_files.h"
#include "core/text_reader.h"
#include "driver/folder_listing.h"

bool GatherFiles(FileList& files, const ConversionSettings& settings) {
    switch (settings.selection) {
        case Selection::SingleFile:
            files.push_back(settings.inputPath);
            return true;
        case Selection::UseList:
            return ReadFileList(files, settings.inputPath);
        case Selection::AllInDir:
            return ScanDirectory(files, settings.inputPath, settings.inputExtension);
    }
    return false;
}

namespace {

// A line emptied by a zero names nothing, whatever the bytes after the zero.
bool IsListEntry(const char* line) {
    return line[0] != '\0' && line[0] != '*' && std::strchr(line + 1, '.') != nullptr;
}

// The entries of the list the reader has open, each in the folder of listPath.
bool ReadEntries(FileList& files, TextReader& in, const std::string& listPath) {
    std::string base = GetDirectory(listPath);
    if (base.back() != '/') base += '/';

    uint32_t lineCount = 0;
    while (const char* line = in.ReadLineOrEnd(lineCount, true)) {
        if (line[0] == '$') break;
        if (IsListEntry(line)) files.push_back(base + line);
    }
    return !files.empty();
}

// The lines of the list the reader has open, whose bytes are those.
void ReadLines(ListFileLines& list, TextReader& in, std::string_view bytes) {
    // The lines are read as ReadFileList reads them, and their bytes taken from the file as it is:
    // the reader passes over blank lines and turns CR LF into LF.
    if (const std::size_t feed = bytes.find('\n'); feed != std::string::npos)
        list.lineEnd = feed > 0 && bytes[feed - 1] == '\r' ? "\r\n" : "\n";
    const auto keep = [&](std::size_t from, std::size_t to, std::string name = "") {
        if (to > from)
            list.lines.push_back(
                {std::move(name), false, std::string(bytes.substr(from, to - from))});
    };

    uint32_t lineCount = 0;
    std::size_t start = 0;
    while (const char* line = in.ReadLineOrEnd(lineCount, true)) {
        const std::size_t end = std::min<std::size_t>(in.Tell(), bytes.size());
        if (line[0] == '$') {
            list.ended = true;
            break;
        }
        // The line's own bytes begin after the blank lines passed over before it.
        std::size_t text = end;
        if (text > start && bytes[text - 1] == '\n') --text;
        std::size_t own = text;
        while (own > start && bytes[own - 1] != '\n') --own;
        keep(start, own);
        if (IsListEntry(line)) {
            std::string lineEnd;
            if (text < end) lineEnd = text > own && bytes[text - 1] == '\r' ? "\r\n" : "\n";
            list.lines.push_back({line, true, std::move(lineEnd)});
        } else {
            keep(own, end, line[0] == '*' ? "" : line);
        }
        start = end;
    }
    keep(start, bytes.size());
}

}  // namespace

bool ReadFileList(FileList& files, const std::string& listPath) {
    TextReader in;
    if (!in.Open(listPath)) return false;
    return ReadEntries(files, in, listPath);
}

bool ReadFileListBytes(FileList& files, std::string_view bytes, const std::string& listPath) {
    TextReader in;
    in.OpenBytes(bytes);
    return ReadEntries(files, in, listPath);
}

bool ReadListFileLines(ListFileLines& list, const std::string& listPath) {
    TextReader in;
    if (!in.Open(listPath)) return false;
    std::ifstream file(listPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ReadLines(list, in, bytes);
    return true;
}

void ReadListFileLinesBytes(ListFileLines& list, std::string_view bytes) {
    TextReader in;
    in.OpenBytes(bytes);
    ReadLines(list, in, bytes);
}

namespace {

// Folds only the letters A to Z, whatever the locale; other bytes must match exactly. Equal
// lengths are established first, so one index serves both texts.
bool EqualIgnoringCase(const char* a, const std::string& b) {
    std::size_t length = std::strlen(a);
    if (length != b.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The last "." counts: "town.old.are" has the extension "are". With nothing wanted, "town" matches
// but "town." does not, because it contains a dot.
bool HasExtension(const char* name, const std::string& wanted) {
    const char* dot = std::strrchr(name, '.');
    if (wanted.empty()) return dot == nullptr;
    return dot && EqualIgnoringCase(dot + 1, wanted);
}

}  // namespace

// Both ".are" and "are" give "are". A text with a further dot, such as "tar.gz" from ".tar.gz",
// matches no name, since HasExtension compares only what follows the last dot.
std::string ExtensionText(const std::string& extension) {
    std::size_t dot = extension.find('.');
    return dot == std::string::npos ? extension : extension.substr(dot + 1);
}

// Without the test for an empty name, "" would be taken for an empty extension. ScanDirectory
// applies the same rule in its own loop, so the two must change together.
bool NameTakenFor(const std::string& name, const std::string& extension) {
    return !name.empty() && name[0] != '.' && HasExtension(name.c_str(), ExtensionText(extension));
}

bool ScanDirectory(FileList& files, const std::string& directory, const std::string& extension) {
    const std::string wanted = ExtensionText(extension);
    int error = 0;
    // Sorted, so that a run over the same directory converts in the same order every time.
    const auto entries = ListFolder(directory, error, [&](const char* name) {
        return name[0] != '.' && HasExtension(name, wanted);
    });
    if (!entries) return false;
    const std::string folder = WithoutTrailingSlashes(directory);
    for (const FolderEntry& entry : *entries) files.push_back(JoinPath(folder, entry.name));
    return !files.empty();
}
