#include "core/bit_vector.h"

#include <cstdio>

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
    std::string text;
    char number[16];
    for (int i = 0; i <= last; ++i) {
        if (i > 0) text += '&';
        std::snprintf(number, sizeof number, "%d", static_cast<int32_t>(m_words[i]));
        text += number;
    }
    return text;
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
