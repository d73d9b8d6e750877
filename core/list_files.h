#pragma once

#include <string>
#include <string_view>

#include "core/name_list.h"

// The files looked for beside the input: the race and class lists and the skill table.
enum class ListFileKind { ClassList, RaceList, SkillTable };

// The name of a kind's file and the folder beside the input's folder that may hold it; a game
// installation keeps each in that folder.
struct ListFileName {
    const char* fileName;      // "class.lst"
    const char* folderBeside;  // "classes"
};

constexpr ListFileName ListFileNameOf(ListFileKind kind) {
    switch (kind) {
        case ListFileKind::ClassList:
            return {"class.lst", "classes"};
        case ListFileKind::RaceList:
            return {"race.lst", "races"};
        case ListFileKind::SkillTable:
            return {"skills.dat", "system"};
    }
    return {"", ""};
}

inline constexpr int kDefaultRaceCount = 11;
inline constexpr int kDefaultClassCount = 8;
extern const char* const DefaultRaces[kDefaultRaceCount];
extern const char* const DefaultClasses[kDefaultClassCount];

// The source text a List Entry shows for lists that did not come from a file.
inline constexpr const char* kDefaultListSource = "Default for Gralm Version 1";

// The folder that holds a path: the text before its last "/". A path that names an existing
// directory is its own folder, and a bare file name lies in ".".
std::string GetDirectory(const std::string& path);

// The folder above a folder, written without a trailing "/" (".." of "." is "..").
std::string ParentDirectory(const std::string& folder);

// True when something of that name exists, a file or a directory.
bool FileExists(const std::string& path);

// The list file of the kind for an input path: first in the input's folder, then in the
// kind's folder beside it ("races", "classes" or "system"). Empty when there is none.
std::string FindListFile(ListFileKind kind, const std::string& inputPath);

// Appends the names of the kind's list file to the (empty) list. True when the file was found,
// opened and gave at least one name. A read fault inside the file is raised.
bool ReadListFile(ListFileKind kind, NameList& list, const std::string& inputPath);
// The same of a list's bytes in memory, read exactly as a file holding them would be: true when
// they gave at least one name.
bool ReadListFileBytes(NameList& list, std::string_view bytes);
