/*
 * Builds the text of a new list by walking the old one line by line and asking a callback what
 * became of each entry's file, and picks the attributes for the new list file from the old one.
 */
#include "driver/new_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "core/file_paths.h"

std::string NewListText(const PlannedList& list,
                        const std::function<EntryBecame(const ListEntry&)>& became,
                        std::vector<LeftOutEntry>& leftOut) {
    std::string text;
    std::size_t next = 0;
    for (const ListFileLine& line : list.old.lines) {
        if (!line.entry) {
            text += line.bytes;
            continue;
        }
        // Only entry lines advance next, so list.entries must hold one element for each of them,
        // in the same order.
        const ListEntry& entry = list.entries[next++];
        const EntryBecame file = became(entry);
        if (file.output) {
            // A help file written from the area's own help section comes just before it.
            if (file.extras)
                for (const std::string& extra : *file.extras)
                    text += NamePart(extra) + list.old.lineEnd;
            text += NamePart(*file.output) + line.bytes;
        } else if (file.carriedOver) {
            text += entry.text + line.bytes;
        } else {
            leftOut.push_back({list.newPath, entry.text, entry.noFile});
        }
    }
    if (!list.old.ended) {
        // The "$" needs a line of its own: with "\n" as line end, "a.are" becomes "a.are\n$\n",
        // and an empty text just "$\n".
        if (!text.empty() && text.back() != '\n') text += list.old.lineEnd;
        text += "$" + list.old.lineEnd;
    }
    return text;
}

FileAttributes NewListAttributes(const std::string& oldPath) {
    FileAttributes attributes;
    attributes.owner = ::geteuid();
    attributes.group = ::getegid();
    attributes.mode = 0644;
    // With O_NOFOLLOW a symbolic link is not opened, so the defaults above stay.
    const int old = ::open(oldPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (old >= 0) {
        if (std::optional<FileAttributes> its = AttributesOf(old)) attributes = std::move(*its);
        ::close(old);
    }
    return attributes;
}
