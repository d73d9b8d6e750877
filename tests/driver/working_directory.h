#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// Runs a test from another working directory; relative paths are the point of some tests.
class ScopedWorkingDirectory {
  public:
    explicit ScopedWorkingDirectory(const std::string& path)
        : m_saved(std::filesystem::current_path()) {
        if (::chdir(path.c_str()) != 0) throw std::runtime_error("cannot enter " + path);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(m_saved); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  private:
    std::filesystem::path m_saved;
};
