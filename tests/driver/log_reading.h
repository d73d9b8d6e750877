#pragma once

#include <string>
#include <vector>

// What one flush wrote to "Vantrel.log": the message lines that follow one header.
using LogBlock = std::vector<std::string>;

// The blocks of a log file, each message without its indent and line end. A missing file has
// no blocks.
std::vector<LogBlock> ReadLogBlocks(const std::string& path);
