/*
 * A first print also measures the text; only one too long for the room is printed again, into a
 * string.
 */
#include "core/text_format.h"

#include <cstdio>

int FormatTextInto(char* room, std::size_t roomSize, std::string& whole, const char* format,
                   va_list args) {
    va_list again;
    // The first vsnprintf uses args up.
    va_copy(again, args);
    const int length = std::vsnprintf(room, roomSize, format, args);
    if (length >= 0 && static_cast<std::size_t>(length) >= roomSize) {
        whole.resize(static_cast<std::size_t>(length));
        // The + 1 lets the closing zero land on the string's own terminator.
        std::vsnprintf(whole.data(), whole.size() + 1, format, again);
    }
    va_end(again);
    return length;
}

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text;
    // With size 0, even an empty text (0 >= 0) takes the second print.
    FormatTextInto(nullptr, 0, text, format, args);
    va_end(args);
    return text;
}
