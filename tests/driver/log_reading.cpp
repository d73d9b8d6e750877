/*
 * Splits a log into blocks by the form of its lines: an indented line is a message of the latest
 * header, and other text starts a new block.
 */
#include "tests/driver/log_reading.h"

#include <filesystem>

#include "tests/support/test_files.h"

std::vector<LogBlock> ReadLogBlocks(const std::string& path) {
    std::vector<LogBlock> blocks;
    if (!std::filesystem::exists(path)) return blocks;
    std::string bytes = ReadFile(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // After a last line without "\r\n" this passes the size, which ends the loop.
        start = end + 2;
        if (line.empty()) continue;  // the blank line before each header
        if (line.rfind("    ", 0) == 0) {
            if (!blocks.empty()) blocks.back().push_back(line.substr(4));
        } else {
            blocks.emplace_back();  // a header
        }
    }
    return blocks;
}
