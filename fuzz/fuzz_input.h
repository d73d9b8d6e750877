#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// A private folder for the outputs of a chain, removed after each input.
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

  private:
    MessagesCleared m_cleared;
    std::string m_path;
};
