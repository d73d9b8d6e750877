#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/messages.h"

// The readers take paths, so every input goes through a file in a private folder, and the
// outputs of a run land in a folder beside it. Both are removed after each input.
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
        theMessages.Clear();
        g_nWarnings = 0;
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
    std::string m_path;
};
