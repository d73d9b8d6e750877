#include "core/driver/chain_table.h"

#include <array>

#include "core/driver/file_chains.h"

namespace {

// The one place that knows every chain: per file type, the input versions its chain reads,
// the chain (file_chains.h), and whether the messages of a file that went through without
// error are written to the log. A type without a row is passed over: its files are not read
// and do not count.
std::array<std::optional<ChainRow>, kFileTypeCount> BuiltInRows() {
    std::array<std::optional<ChainRow>, kFileTypeCount> rows;
    rows[kAreaFiles] = ChainRow{VersionBits(kGralm14), ConvertAreaFile, true};
    rows[kClassFiles] = ChainRow{VersionBits(kGralm14), ConvertClassFile, true};
    rows[kRaceFiles] = ChainRow{VersionBits(kGralm14), ConvertRaceFile, true};
    // A skill or herb table's messages are shown after it, not logged: what its loader had
    // to say about each section is already in the log.
    const uint32_t skillVersions = VersionBits(kGralm102a, kGralm14, kKestrune1);
    rows[kSkillFiles] = ChainRow{skillVersions, ConvertSkillFile, false};
    rows[kHerbFiles] = ChainRow{skillVersions, ConvertSkillFile, false};
    rows[kPlayerFiles] = ChainRow{VersionBits(kGralm102a, kKestrune1), ConvertPlayerFile, true};
    return rows;
}

std::array<std::optional<ChainRow>, kFileTypeCount>& Rows() {
    static std::array<std::optional<ChainRow>, kFileTypeCount> rows = BuiltInRows();
    return rows;
}

}  // namespace

std::optional<ChainRow> FindChainRow(int fileType) {
    if (fileType < 0 || fileType >= kFileTypeCount) return std::nullopt;
    return Rows()[static_cast<std::size_t>(fileType)];
}

ScopedChainRow::ScopedChainRow(int fileType, std::optional<ChainRow> row)
    : m_fileType(fileType), m_saved(Rows().at(static_cast<std::size_t>(fileType))) {
    Rows()[static_cast<std::size_t>(fileType)] = row;
}

ScopedChainRow::~ScopedChainRow() {
    Rows()[static_cast<std::size_t>(m_fileType)] = m_saved;
}
