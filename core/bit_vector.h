#pragma once

#include <cstdint>
#include <string>

// A set of 128 flags in four 32-bit words, word 0 first; bit n lives in word n / 32.
class CBitVector {
  public:
    CBitVector() = default;
    explicit CBitVector(uint32_t word0) : m_words{word0, 0, 0, 0} {}

    void ClearAll() { m_words[0] = m_words[1] = m_words[2] = m_words[3] = 0; }
    void SetBit(int n) { m_words[n / 32] |= 1u << (n % 32); }
    void RemoveBit(int n) { m_words[n / 32] &= ~(1u << (n % 32)); }
    bool IsSet(int n) const { return (m_words[n / 32] >> (n % 32)) & 1u; }

    uint32_t Word(int i) const { return m_words[i]; }
    void SetWord(int i, uint32_t value) { m_words[i] = value; }

    // Reads up to four words joined by "&" from the cursor; words not read keep their value.
    void Read(const char*& cursor);
    // The words up to the last non-zero one, signed decimal, joined by "&": 0, 0&2, 7.
    std::string ToString() const;
    // The names of the set bits among bits 0 .. count-1, one blank between two.
    std::string ToNames(const char* const* names, int count) const;

    bool operator==(const CBitVector&) const = default;

  private:
    uint32_t m_words[4] = {0, 0, 0, 0};
};
