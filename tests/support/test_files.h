#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/messages.h"

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a name inside the directory.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Names of the entries of a directory, sorted.
std::vector<std::string> ListDir(const std::string& path);

// The directory of the test fixtures and golden files of the source tree.
std::string SourcePath(const std::string& relative);

// The log blocks a message stack holds, each as its texts.
inline std::vector<std::vector<std::string>> LogBlocksOf(const CMessageStack& messages) {
    std::vector<std::vector<std::string>> blocks;
    for (const MessageSpan& block : messages.LogBlocks())
        blocks.push_back(block.list->Strings(block.from, block.to));
    return blocks;
}

// A message list of the texts.
inline MessageList ListOf(const std::vector<std::string>& texts) {
    MessageList list;
    for (const std::string& text : texts) list.Push(text);
    return list;
}

// Clears this thread's message list and warning counter around a test.
struct MessageScope {
    MessageScope() {
        theMessages.Clear();
        g_nWarnings = 0;
    }
    ~MessageScope() {
        theMessages.Clear();
        g_nWarnings = 0;
    }
};
