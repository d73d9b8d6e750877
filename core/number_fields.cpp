/*
 * Reads numbers left to right until one fails: "12 -7x 3" with a count of 4 gives 12, -7, 0, 0 and
 * returns 2.
 */
#include "core/number_fields.h"

int ScanNumbers(const char* text, int32_t* values, int count) {
    int read = 0;
    for (; read < count; ++read) {
        const char* digits = SkipBlanks(text);
        const bool negative = *digits == '-';
        if (*digits == '+' || *digits == '-') ++digits;
        if (*digits < '0' || *digits > '9') break;
        uint32_t value = 0;  // wraps like ParseNumber
        while (*digits >= '0' && *digits <= '9')
            value = value * 10u + static_cast<uint32_t>(*digits++ - '0');
        // Negated while unsigned, so -2147483648 comes out without signed overflow.
        values[read] = static_cast<int32_t>(negative ? 0u - value : value);
        text = digits;
    }
    for (int missing = read; missing < count; ++missing) values[missing] = 0;
    return read;
}
