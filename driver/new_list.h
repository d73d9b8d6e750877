#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/file_attributes.h"
#include "driver/migration_plan.h"

// What became of the file of one entry of an old list, as the new list names it.
struct EntryBecame {
    std::optional<std::string> output;       // the output converted from it
    const std::vector<std::string>* extras;  // files written beside that output, before it
    bool carriedOver;                        // carried over as it is, under the entry's name
};

// An entry of an old list that the new list leaves out: its file failed, it names none, or it
// names one outside the installation, which is never read.
struct LeftOutEntry {
    std::string list;  // the new list
    std::string entry;
    std::string reason;  // why it names no file; empty when its file failed (listed with why)
};

// The text of the new list that replaces an old one: each entry names what its file became (a
// converted file's output, preceded by what was written beside it; a file carried over, as the
// old list named it), an entry whose file became nothing is left out (and added to leftOut), and
// what is no entry (comments, blank lines, the end and what follows it) stays in its place with
// its line ends. A list without its "$" gets one.
std::string NewListText(const PlannedList& list,
                        const std::function<EntryBecame(const ListEntry&)>& became,
                        std::vector<LeftOutEntry>& leftOut);

// What the new list is given of the old one, its successor: its owner, group and bits, or this
// process's and 0644 where the old list cannot be read.
FileAttributes NewListAttributes(const std::string& oldPath);
