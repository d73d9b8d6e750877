#include "core/driver/chain_table.h"

#include <array>

#include "core/driver/file_chains.h"

namespace {

// The one place that knows every chain. A file type without a row is passed over: its files
// are not read and do not count.
std::array<std::optional<ChainRow>, kFileTypeCount> BuiltInRows() {
    std::array<std::optional<ChainRow>, kFileTypeCount> rows;
#ifdef VANTREL_HAVE_CLASSRACE
    rows[kClassFiles] = ChainRow{VersionBits(kGralm14), ConvertClassFile, true};
#endif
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
