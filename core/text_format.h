#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// printf into the room given, where most texts fit without a copy; a text that does not fit is
// made in `whole` at its exact size instead. The answer is the text's length (below roomSize:
// the text lies in the room, with its zero; otherwise it is in `whole`), or negative when the
// format cannot be used, and then neither holds it.
int FormatTextInto(char* room, std::size_t roomSize, std::string& whole, const char* format,
                   va_list args);

// printf into a string of its own; empty when the format cannot be used.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
