#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/messages.h"

// What an input made the readers say is cleared after it, with its warnings, so that the next
// input starts as the first did.
struct MessagesCleared {
    MessagesCleared() = default;
    ~MessagesCleared() {
        theMessages.Clear();
        g_nWarnings = 0;
    }
    MessagesCleared(const MessagesCleared&) = delete;
    MessagesCleared& operator=(const MessagesCleared&) = delete;
};

// A private folder for what goes through files: the outputs of a chain, and the inputs of a
// whole run, which finds its files by their paths. It is removed after each input.
class FuzzFolder {
  public:
    FuzzFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
        std::filesystem::create_directory(m_path + "/out");
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::string& Path() const { return m_path; }
    std::string Output() const { return m_path + "/out"; }

    std::string Write(const std::string& name, const uint8_t* data, std::size_t size) const {
        std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

  private:
    MessagesCleared m_cleared;
    std::string m_path;
};
