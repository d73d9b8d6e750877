#pragma once

#include <cstdint>
#include <string_view>

#include "core/key_table.h"
#include "core/text_reader.h"

// The line loop that class and race files share. Each line's first word is its key: a key that
// starts with "*" makes the line a comment and "End" ends the record; a file that ends before its
// "End" line is cut short, however its last line ends, and fails where the next line should be. A
// key the table does not hold is the reader's to report (noMatch), and the line is passed over.
// makeLine(cursor, lineCount) gives what the row's action works on.
template <class Record, class Keys, class MakeLine>
void ReadRecordLines(TextReader& reader, Record& record, const Keys& keys,
                     void (*noMatch)(const Record&, std::string_view key), MakeLine makeLine) {
    uint32_t lineCount = 0;
    for (;;) {
        const char* cursor = reader.ReadLine(lineCount, true);
        const std::string_view key = NextWord(cursor);
        if (key.starts_with('*')) continue;  // comment line
        if (keys.Is(key, "End")) return;

        const auto* row = keys.Find(key);
        if (!row) {
            noMatch(record, key);
            continue;
        }
        auto line = makeLine(cursor, lineCount);
        row->action(line);
    }
}
