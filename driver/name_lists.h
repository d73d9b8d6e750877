#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/name_list.h"
#include "driver/user_interface.h"

// Where a run's race and class lists are looked for, and how they are taken.
struct ListPlace {
    int inputVersion;
    std::string inputPath;  // the lists are found beside it (FindListFile)
    bool interactive;       // the user edits each list before the run
};

// Build the race and class lists of a run from the list files or the defaults, and in an
// interactive run let the user edit them. False only when the user cancelled (the list is then
// empty).
bool GetRaceList(NameList& list, const ListPlace& place, UserInterface& ui);
bool GetClassList(NameList& list, const ListPlace& place, UserInterface& ui);

// Whether a run of this input version numbers its races by a race list, as the version's row
// says (Gralm 1.4 and Kestrune 2.xx games do; older ones use the built-in names).
bool ReadsRaceList(int inputVersion);

// A warning for each race or class list of the run that is there but cannot be read: its
// built-in names are used instead, and a number in a file may then name another race or class
// than the game's.
std::vector<std::string> UnreadableListWarnings(const ListPlace& place);

// Writes each warning of UnreadableListWarnings to the log as a block of its own, before any file
// of the run (a check, which writes no log, shows it in a box), and counts it in `warnings` as it
// is given: a log that cannot be written raises CGralmException, and the warning it would not
// take still counts.
void WarnOfUnreadableLists(const ListPlace& place, bool checkOnly, CLogFile& log, UserInterface& ui,
                           uint32_t& warnings);

// The race and class lists of a plan's runs (a migration's, one kind's): each list file is read,
// and shown to the user, once per rule that reads it, and every run that finds the same list
// takes the same names. The
// players' race list is kept apart from the others', as the user is asked it apart.
class NameListShelf {
  public:
    // The lists for a run of the place; nullptr when the user cancelled the list.
    const NameList* Races(const ListPlace& place, bool forPlayers, UserInterface& ui);
    const NameList* Classes(const ListPlace& place, UserInterface& ui);

  private:
    using GetList = bool (*)(NameList&, const ListPlace&, UserInterface&);
    // The list of the key, got the first time it is asked for.
    const NameList* Shelved(std::string key, GetList get, const ListPlace& place,
                            UserInterface& ui);

    std::map<std::string, NameList> m_lists;  // by list, file found and rule
};

// Replaces the list by the names of an edited list text: one name per line (CR LF or LF line
// ends); an empty line ends the list.
void ParseListText(NameList& list, const std::string& text);
