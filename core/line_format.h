#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A printf format given as a template argument, for the lines a writer prints millions of
// times. The compiler reads its conversions once and checks every argument against them; a line
// is then formatted without looking at the format again. Only the plain conversions are
// allowed: %d (any integer that fits an int), %u (unsigned), %s (a C string or a std::string),
// %c (a char) and %%; a %d may have a width (%3d: blanks before a number of fewer characters).
// The output is what printf gives for the same format and arguments, but that a std::string is
// written whole, as it is held, without looking for its end.
template <std::size_t N>
struct LineFormat {
    consteval LineFormat(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    char chars[N] = {};
};

namespace line_format {

// One piece of a format: the literal text before a conversion (with %% made one %), and the
// conversion, or '\0' for the text after the last one.
struct Piece {
    std::size_t literalBegin = 0;
    std::size_t literalLength = 0;
    char conversion = '\0';
    std::size_t width = 0;  // the least characters a %d takes, blanks before it; 0 for none
};

template <std::size_t N>
struct Pieces {
    Piece piece[N + 1] = {};
    char literals[N + 1] = {};  // every piece's literal text, one after the other
    std::size_t count = 0;      // conversions; piece[count] is the tail
    std::size_t literalLength = 0;
    std::size_t widths = 0;  // the widths of every conversion together
};

template <LineFormat F>
consteval auto Parse() {
    constexpr std::size_t N = sizeof(F.chars);
    Pieces<N> result;
    std::size_t begin = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const char c = F.chars[i];
        if (c != '%') {
            result.literals[result.literalLength++] = c;
            continue;
        }
        char next = F.chars[++i];
        if (next == '%') {
            result.literals[result.literalLength++] = '%';
            continue;
        }
        std::size_t width = 0;
        if (next == '0') throw "LineFormat: a width pads with blanks only";
        while (next >= '0' && next <= '9') {
            width = width * 10 + static_cast<std::size_t>(next - '0');
            next = F.chars[++i];
        }
        if (next != 'd' && next != 'u' && next != 's' && next != 'c')
            throw "LineFormat: only %d, %u, %s, %c and %% are allowed";
        if (width != 0 && next != 'd') throw "LineFormat: only %d takes a width";
        if (width > 32) throw "LineFormat: a width is a few characters";
        result.widths += width;
        result.piece[result.count++] = {begin, result.literalLength - begin, next, width};
        begin = result.literalLength;
    }
    result.piece[result.count] = {begin, result.literalLength - begin, '\0'};
    return result;
}

// An argument as it is put into the line: a number, a character or a text.
template <char Conversion, class Arg>
constexpr auto Value(const Arg& arg) {
    if constexpr (Conversion == 'd') {
        static_assert(std::integral<Arg> && !std::same_as<Arg, bool> && sizeof(Arg) <= sizeof(int),
                      "%d takes an integer no wider than int");
        static_assert(std::is_signed_v<Arg> || sizeof(Arg) < sizeof(int),
                      "%d of an unsigned int would print it as negative; use %u");
        return static_cast<int>(arg);
    } else if constexpr (Conversion == 'u') {
        static_assert(std::same_as<Arg, unsigned>, "%u takes an unsigned int");
        return arg;
    } else if constexpr (Conversion == 'c') {
        static_assert(std::same_as<Arg, char>, "%c takes a char");
        return arg;
    } else {
        static_assert(std::convertible_to<const Arg&, std::string_view>,
                      "%s takes a text: a std::string or a C string");
        return std::string_view(arg);
    }
}

// The most a value can take in the line.
constexpr std::size_t MostLength(int) {
    return 11;  // "-2147483648"
}
constexpr std::size_t MostLength(unsigned) {
    return 10;
}
constexpr std::size_t MostLength(char) {
    return 1;
}
constexpr std::size_t MostLength(std::string_view text) {
    return text.size();
}

inline char* Put(char* out, int value) {
    // More than half the numbers of an area are a single digit: not worth a call.
    if (static_cast<unsigned>(value) < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + 11, value).ptr;
}
inline char* Put(char* out, unsigned value) {
    return std::to_chars(out, out + 10, value).ptr;
}
inline char* Put(char* out, char value) {
    *out = value;
    return out + 1;
}
inline char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A number at least `Width` characters wide, blanks before it.
template <std::size_t Width, class Value>
char* PutInWidth(char* out, const Value& value) {
    if constexpr (Width == 0) {
        return Put(out, value);
    } else {
        char number[11];
        const std::size_t length = static_cast<std::size_t>(Put(number, value) - number);
        if (length < Width) {
            std::memset(out, ' ', Width - length);
            out += Width - length;
        }
        std::memcpy(out, number, length);
        return out + length;
    }
}

// The line of format F with these values, at `out`, which has room for MostLength of them
// and the widths of the format.
template <LineFormat F, class... Values>
char* FormatInto(char* out, const Values&... values) {
    static constexpr auto kPieces = Parse<F>();
    auto literal = [&out](const Piece& piece) {
        if (piece.literalLength == 0) return;
        std::memcpy(out, kPieces.literals + piece.literalBegin, piece.literalLength);
        out += piece.literalLength;
    };
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((literal(kPieces.piece[I]), out = PutInWidth<kPieces.piece[I].width>(out, values)), ...);
    }
    (std::index_sequence_for<Values...>{});
    literal(kPieces.piece[sizeof...(Values)]);
    return out;
}

}  // namespace line_format
