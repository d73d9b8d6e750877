#pragma once

// The race file chain: load, convert with the class list, write.
#include "classrace/race_convert.h"
#include "classrace/race_reader.h"
#include "classrace/race_writer.h"
