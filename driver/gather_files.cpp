#include "driver/gather_files.h"

#include <dirent.h>

#include <cstdint>
#include <cstring>

#include "core/file_paths.h"
#include "core/list_files.h"
#include "core/text_reader.h"
#include "driver/sort_by_name.h"

bool GatherFiles(FileList& files, const ConversionSettings& settings) {
    switch (settings.selection) {
        case Selection::SingleFile:
            files.push_back(settings.inputPath);
            return true;
        case Selection::UseList:
            return ReadFileList(files, settings.inputPath);
        case Selection::AllInDir:
            return ScanDirectory(files, settings.inputPath, settings.inputExtension);
        case Selection::Given:
            for (const FileJob& job : settings.givenFiles) files.push_back(job.input);
            return !files.empty();
    }
    return false;
}

bool ReadFileList(FileList& files, const std::string& listPath) {
    TextReader in;
    if (!in.Open(listPath)) return false;
    std::string base = GetDirectory(listPath);
    if (base.back() != '/') base += '/';

    uint32_t lineCount = 0;
    while (const char* line = in.ReadLineOrEnd(lineCount, true)) {
        if (line[0] == '$') break;
        if (line[0] == '*') continue;
        // A NUL ends the line's text: a line it empties names nothing, and the bytes after it
        // are never looked at.
        if (line[0] != '\0' && std::strchr(line + 1, '.')) files.push_back(base + line);
    }
    return !files.empty();
}

namespace {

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

bool HasExtension(const char* name, const std::string& wanted) {
    const char* dot = std::strrchr(name, '.');
    if (wanted.empty()) return dot == nullptr;
    return dot && EqualIgnoringCase(dot + 1, wanted);
}

}  // namespace

std::string ExtensionText(const std::string& extension) {
    std::size_t dot = extension.find('.');
    return dot == std::string::npos ? extension : extension.substr(dot + 1);
}

bool NameTakenFor(const std::string& name, const std::string& extension) {
    return !name.empty() && name[0] != '.' && HasExtension(name.c_str(), ExtensionText(extension));
}

bool ScanDirectory(FileList& files, const std::string& directory, const std::string& extension) {
    std::string wanted = ExtensionText(extension);

    DIR* listing = ::opendir(directory.c_str());
    if (!listing) return false;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        if (HasExtension(entry->d_name, wanted)) names.emplace_back(entry->d_name);
    }
    ::closedir(listing);

    // Sorted, so that a run over the same directory converts in the same order every time.
    SortByName(names);
    const std::string folder = WithoutTrailingSlashes(directory);
    for (const std::string& name : names) files.push_back(JoinPath(folder, name));
    return !files.empty();
}
