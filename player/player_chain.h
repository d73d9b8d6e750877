#pragma once

// The player file chain: load, convert, write.
#include "player/player_convert.h"
#include "player/player_reader.h"
#include "player/player_writer.h"
