#include "core/bit_vector.h"

#include <charconv>

#include "core/text_reader.h"

void CBitVector::Read(const char*& cursor) {
    for (int i = 0; i < 4; ++i) {
        m_words[i] = static_cast<uint32_t>(ParseNumber(cursor));
        if (*cursor != '&') break;
        ++cursor;
    }
}

std::string CBitVector::ToString() const {
    int last = 0;
    for (int i = 1; i < 4; ++i)
        if (m_words[i] != 0) last = i;
    // At most four signed 32-bit numbers and three "&": 47 characters. Written once per flag
    // set of every record, so without the C library's formatter.
    char text[4 * 12];
    char* end = text;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) *end++ = '&';
        end = std::to_chars(end, text + sizeof text, static_cast<int32_t>(m_words[i])).ptr;
    }
    return std::string(text, end);
}

std::string CBitVector::ToNames(const char* const* names, int count) const {
    std::string text;
    for (int bit = 0; bit < count && bit < 128; ++bit) {
        if (!IsSet(bit)) continue;
        if (!text.empty()) text += ' ';
        text += names[bit];
    }
    return text;
}
