#pragma once

#include <cstdint>
#include <optional>

#include "core/driver/file_chain.h"

// How the driver treats one file type: which input versions its chain reads, the chain, and
// whether the messages of a file that went through without error are written to the log
// (the skill and herb tables show them in a box only).
struct ChainRow {
    uint32_t inputVersions;  // one bit per format version, see VersionBits
    FileChain chain;
    bool logAfterGoodFile;

    bool Reads(int version) const {
        return version >= 0 && version < kVersionCount && (inputVersions >> version) & 1u;
    }
};

template <typename... Versions>
constexpr uint32_t VersionBits(Versions... versions) {
    return ((1u << versions) | ... | 0u);
}

// The row of a file type, or nothing when no chain converts that type.
std::optional<ChainRow> FindChainRow(int fileType);

// Puts a row of its own in place of a file type's row while it lives (tests use it).
class ScopedChainRow {
  public:
    ScopedChainRow(int fileType, std::optional<ChainRow> row);
    ~ScopedChainRow();
    ScopedChainRow(const ScopedChainRow&) = delete;
    ScopedChainRow& operator=(const ScopedChainRow&) = delete;

  private:
    int m_fileType;
    std::optional<ChainRow> m_saved;
};
