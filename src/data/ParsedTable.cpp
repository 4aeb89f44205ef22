// Storage of a parsed table: one flat array of cell views, so a row costs no allocation of its own.
#include "data/ParsedTable.h"

#include <algorithm>
#include <cassert>

ParsedTable::ParsedTable(std::string name, std::string text)
    : m_name(std::move(name)), m_text(std::make_unique<const std::string>(std::move(text))) {}

RowMap ParsedTable::Row(std::size_t row) const {
    assert(row < size());
    const std::size_t width = m_fields.size();
    return RowMap(m_fields, std::span<const std::string_view>(m_cells).subspan(row * width, width));
}

void ParsedTable::AddRow(std::string_view firstCell, int lineNumber,
                         std::span<const std::string_view> cells) {
    const std::size_t width = m_fields.size();
    const std::size_t kept = std::min(width, cells.size());
    m_cells.insert(m_cells.end(), cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept));
    m_cells.resize(m_cells.size() + (width - kept));
    m_firstCells.push_back(firstCell);
    m_lineNumbers.push_back(lineNumber);
    m_cellCounts.push_back(cells.size());
}
