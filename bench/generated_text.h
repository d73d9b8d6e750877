#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

// The files and folders of a generated game.

// A text file the generators write, counting its bytes. Throws std::runtime_error when the
// file cannot be created or written.
class GeneratedText {
  public:
    explicit GeneratedText(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")) {
        if (!m_file) throw std::runtime_error("cannot create " + path);
    }
    ~GeneratedText() {
        if (m_file) std::fclose(m_file);
    }
    GeneratedText(const GeneratedText&) = delete;
    GeneratedText& operator=(const GeneratedText&) = delete;

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        const int n = std::vfprintf(m_file, format, args);
        va_end(args);
        if (n > 0) m_bytes += static_cast<uint64_t>(n);
    }
    uint64_t Bytes() const { return m_bytes; }
    // Closes the file and returns its size.
    uint64_t Close() {
        const int closed = std::fclose(m_file);
        m_file = nullptr;
        if (closed != 0) throw std::runtime_error("cannot write a generated file");
        return m_bytes;
    }

  private:
    std::FILE* m_file;
    uint64_t m_bytes = 0;
};

// Makes a folder of the generated game; one that is there already will do.
inline void MakeDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create " + path);
}
