#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/number_fields.h"
#include "core/text_reader.h"

// Most lines of the data files start with a key word that says what the rest of the line holds.
// A reader keeps its keys in one KeyTable of {key, action} rows and looks each line's key up
// once; what a key that no row holds means (a warning, a lost object) stays the reader's own.

// How the keys of a format match the first word of a line.
enum class KeyCase {
    Exact,  // only in the letter case the table gives
    Any,    // in any mix of letter case ("GOLD" is "Gold")
};

namespace key_table_detail {

// Only ASCII letters fold, whatever the locale: the keys are ASCII words.
constexpr unsigned char Fold(KeyCase match, char c) {
    if (match == KeyCase::Any && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<unsigned char>(c);
}

constexpr int Compare(KeyCase match, std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(match, a[i]);
        const unsigned char y = Fold(match, b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace key_table_detail

// True when the two words are the same key under the matching rule.
constexpr bool SameKey(KeyCase match, std::string_view a, std::string_view b) {
    return key_table_detail::Compare(match, a, b) == 0;
}

// One key and what a line that starts with it does. Line is what the reader hands its actions:
// usually a KeyLine (below), or one that carries more of the reader's state.
template <class Line>
struct KeyRow {
    std::string_view key;
    void (*action)(Line&);
};

// A reader's keys, sorted when the program is built and found among those of the same first
// letter; a key listed twice under the matching rule stops the build:
//
//     constexpr KeyRow<Line> kRows[] = {{"Gold", NumberInto<&Record::Gold>}, ...};
//     constexpr KeyTable kKeys(KeyCase::Any, kRows);
template <class Line, std::size_t N>
class KeyTable {
  public:
    // Keys are short words; a longer one stops the build, a longer word matches none.
    static constexpr std::size_t kMaxKey = 24;

    consteval KeyTable(KeyCase match, const KeyRow<Line> (&rows)[N]) : m_match(match) {
        std::copy(rows, rows + N, m_rows.begin());
        std::sort(m_rows.begin(), m_rows.end(),
                  [match](const KeyRow<Line>& a, const KeyRow<Line>& b) {
                      return key_table_detail::Compare(match, a.key, b.key) < 0;
                  });
        for (std::size_t i = 1; i < N; ++i)
            if (key_table_detail::Compare(match, m_rows[i - 1].key, m_rows[i].key) == 0)
                throw "a key is listed twice";
        // The keys as a line's word is compared with them: folded once, here.
        for (std::size_t i = 0; i < N; ++i) {
            if (m_rows[i].key.empty()) throw "a key is empty";
            if (m_rows[i].key.size() > kMaxKey) throw "a key is too long";
            m_keys[i].size = static_cast<uint8_t>(m_rows[i].key.size());
            for (std::size_t c = 0; c < m_keys[i].size; ++c)
                m_keys[i].text[c] =
                    static_cast<char>(key_table_detail::Fold(match, m_rows[i].key[c]));
        }
        // The rows of the keys that start with byte b are m_start[b] .. m_start[b + 1] - 1.
        std::size_t row = 0;
        for (std::size_t b = 0; b < 256; ++b) {
            m_start[b] = static_cast<uint16_t>(row);
            while (row < N && static_cast<unsigned char>(m_keys[row].text[0]) == b) ++row;
        }
        m_start[256] = static_cast<uint16_t>(N);
    }

    // The row of the key, or nullptr when the table holds none.
    const KeyRow<Line>* Find(std::string_view word) const {
        if (word.empty() || word.size() > kMaxKey) return nullptr;
        // Only the few keys of the word's first letter are compared, lengths first: this runs
        // for every line of every file. Files mostly spell a key as the table does, so that is
        // tried before the word is folded.
        const unsigned char first = key_table_detail::Fold(m_match, word[0]);
        const std::size_t from = m_start[first];
        const std::size_t to = m_start[first + 1];
        for (std::size_t i = from; i < to; ++i)
            if (m_rows[i].key == word) return &m_rows[i];
        if (m_match == KeyCase::Exact) return nullptr;
        char folded[kMaxKey];
        for (std::size_t c = 0; c < word.size(); ++c)
            folded[c] = static_cast<char>(key_table_detail::Fold(KeyCase::Any, word[c]));
        const std::string_view foldedWord(folded, word.size());
        for (std::size_t i = from; i < to; ++i)
            if (m_keys[i].size == word.size() && m_keys[i].View() == foldedWord) return &m_rows[i];
        return nullptr;
    }

    // True when the word is the given key under this table's rule: for the keys a reader acts
    // on itself ("End").
    bool Is(std::string_view word, std::string_view key) const {
        return SameKey(m_match, word, key);
    }

  private:
    struct FoldedKey {
        char text[kMaxKey] = {};
        uint8_t size = 0;
        constexpr std::string_view View() const { return {text, size}; }
    };

    KeyCase m_match;
    std::array<KeyRow<Line>, N> m_rows{};
    std::array<FoldedKey, N> m_keys{};  // m_keys[i] is m_rows[i].key as compared
    std::array<uint16_t, 257> m_start{};
};

// What an action works on: the file, the rest of the line after the key (the action moves the
// cursor on as it reads), the file's line counter and the record being filled.
template <class Record>
struct KeyLine {
    TextReader& file;
    const char* cursor;
    uint32_t& lineCount;
    Record& record;
};

// The field a path of members leads to from a record: one member (&Record::Gold), or a part of
// the record and a member of that part (&Record::PlayerData, &PlayerData::Favor).
template <auto Member, auto... Rest>
constexpr auto& FieldOf(auto& record) {
    if constexpr (sizeof...(Rest) == 0)
        return record.*Member;
    else
        return FieldOf<Rest...>(record.*Member);
}

// The actions of the commonest rows: a number into a field of the record, kept in the field's
// width; one number into each element of an array field; a tilde string into a string field.
template <auto... Path>
inline constexpr auto NumberInto =
    [](auto& line) { ReadNumber(line.cursor, FieldOf<Path...>(line.record)); };

template <auto... Path>
inline constexpr auto NumbersInto =
    [](auto& line) { ReadNumbers(line.cursor, FieldOf<Path...>(line.record)); };

template <auto... Path>
inline constexpr auto StringInto = [](auto& line) {
    FieldOf<Path...>(line.record) = line.file.TildeString(line.cursor, line.lineCount);
};
