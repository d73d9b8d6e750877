#pragma once

#include <string>

#include "core/name_list.h"
#include "driver/conversion_settings.h"
#include "driver/user_interface.h"

// Build the race and class lists of a run from the list files or the defaults, and in an
// interactive run let the user edit them. False only when the user cancelled (the list is then
// empty).
bool GetRaceList(NameList& list, const ConversionSettings& settings, UserInterface& ui);
bool GetClassList(NameList& list, const ConversionSettings& settings, UserInterface& ui);

// Replaces the list by the names of an edited list text: one name per line (CR LF or LF line
// ends); an empty line ends the list.
void ParseListText(NameList& list, const std::string& text);
