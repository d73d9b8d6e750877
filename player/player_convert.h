#pragma once

#include <memory>

#include "core/name_list.h"
#include "player/player_records.h"

// Turns an old character (Gralm 1.02a or Kestrune 1.xx) into the new model, consuming it; no
// character gives none.
std::unique_ptr<CCharacterV2> ConvertPlayerData(std::unique_ptr<CCharacterV1> character,
                                                const NameList& races, const NameList& classes);
