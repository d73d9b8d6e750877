/*
 * Measures the message ranges, then copies them into one string for ShowBox.
 */
#include "driver/user_interface.h"

void UserInterface::ShowBoxOf(std::span<const MessageSpan> texts) {
    std::size_t length = 0;
    for (const MessageSpan& part : texts)
        for (std::size_t i = part.from; i < part.to; ++i) length += (*part.list)[i].size() + 1;
    std::string text;
    text.reserve(length);
    // A flag rather than a test for empty text, so a leading empty message still gets its line
    // feed.
    bool first = true;
    for (const MessageSpan& part : texts) {
        for (std::size_t i = part.from; i < part.to; ++i) {
            if (!first) text += '\n';
            first = false;
            text += (*part.list)[i];
        }
    }
    ShowBox(text);
}
