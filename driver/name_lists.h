#pragma once

#include <string>
#include <vector>

#include "core/name_list.h"
#include "driver/conversion_settings.h"
#include "driver/user_interface.h"

// Build the race and class lists of a run from the list files or the defaults, and in an
// interactive run let the user edit them. False only when the user cancelled (the list is then
// empty).
bool GetRaceList(NameList& list, const ConversionSettings& settings, UserInterface& ui);
bool GetClassList(NameList& list, const ConversionSettings& settings, UserInterface& ui);

// Whether a run of this input version numbers its races by a race list (Gralm 1.4 and Kestrune
// 2.xx games do; older ones use the built-in names).
bool ReadsRaceList(int inputVersion);

// A warning for each race or class list of the run that is there but cannot be read: its
// built-in names are used instead, and a number in a file may then name another race or class
// than the game's.
std::vector<std::string> UnreadableListWarnings(const ConversionSettings& settings);

// Replaces the list by the names of an edited list text: one name per line (CR LF or LF line
// ends); an empty line ends the list.
void ParseListText(NameList& list, const std::string& text);
