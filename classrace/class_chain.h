#pragma once

// The class file chain: load, convert, write.
#include "classrace/class_convert.h"
#include "classrace/class_reader.h"
#include "classrace/class_writer.h"
