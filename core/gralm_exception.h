#pragma once

#include <cstdint>
#include <exception>

// The one exception of the converter. Whatever gave up a file has already logged why; the code
// only tells a reader of the code which kind of fault raised it (100 field reader and section
// dispatcher, 103 skill slot table, 111..117 area sections, 200 log file).
class CGralmException : public std::exception {
  public:
    explicit CGralmException(uint32_t code) : m_nCode(code) {}
    const char* what() const noexcept override { return "CGralmException"; }

    uint32_t m_nCode;
};

[[noreturn]] void ThrowGralmException(uint32_t code);
