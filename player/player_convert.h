#pragma once

#include <memory>

#include "core/name_list.h"
#include "player/player_records.h"

// Turns an old character into the new model for input versions Gralm 1.02a and Kestrune 1.xx,
// consuming it. Other input versions give no record. The interactive setting is not used.
std::unique_ptr<CCharacterV2> ConvertPlayerData(std::unique_ptr<CCharacterV1> character,
                                                int inputVersion, bool interactive,
                                                const NameList& races, const NameList& classes);
