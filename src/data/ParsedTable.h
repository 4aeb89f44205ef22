// The parsed form of one table text: its field names and, per data row in file order, the trimmed cells.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One data row seen as a map from field name to cell text. A view: valid while its table lives.
class RowMap {
public:
    RowMap() = default;
    RowMap(std::span<const std::string_view> fields, std::span<const std::string_view> cells)
        : m_fields(fields), m_cells(cells) {}

    // The cell of the named field (case-sensitive), or nothing when the table has no such column.
    // When a field line names a column twice, the first one counts.
    std::optional<std::string_view> Get(std::string_view field) const {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i] == field) return m_cells[i];
        }
        return std::nullopt;
    }

    std::size_t size() const { return m_fields.size(); }

private:
    std::span<const std::string_view> m_fields;
    std::span<const std::string_view> m_cells;
};

// Owns the text it was parsed from; every name and cell is a view into it, so a table is moved,
// never copied. Filled by D2TableMgr.
class ParsedTable {
public:
    ParsedTable() = default;
    ParsedTable(std::string name, std::string text);
    ParsedTable(ParsedTable&&) noexcept = default;
    ParsedTable& operator=(ParsedTable&&) noexcept = default;
    ParsedTable(const ParsedTable&) = delete;
    ParsedTable& operator=(const ParsedTable&) = delete;

    const std::string& Name() const { return m_name; }
    std::string_view Text() const { return m_text ? std::string_view(*m_text) : std::string_view(); }
    std::span<const std::string_view> Fields() const { return m_fields; }

    std::size_t size() const { return m_firstCells.size(); }
    bool empty() const { return m_firstCells.empty(); }
    // The raw, untrimmed first cell of a data row (what repeated rows are detected by).
    std::string_view FirstCell(std::size_t row) const { return m_firstCells[row]; }
    // The text line number the row came from.
    int LineNumber(std::size_t row) const { return m_lineNumbers[row]; }
    RowMap Row(std::size_t row) const;
    // The cells a data row really had, before it was padded to the field count.
    std::size_t CellCount(std::size_t row) const { return m_cellCounts[row]; }

    // Parser side.
    void SetFields(std::vector<std::string_view> fields) { m_fields = std::move(fields); }
    // Appends a row: `cells` are the line's trimmed cells, padded or cut to the field count here.
    void AddRow(std::string_view firstCell, int lineNumber, std::span<const std::string_view> cells);

private:
    std::string m_name;
    // Heap-held so that views survive moving the table (a short string would live inside the object).
    std::unique_ptr<const std::string> m_text;
    std::vector<std::string_view> m_fields;
    std::vector<std::string_view> m_cells; // m_fields.size() per row
    std::vector<std::string_view> m_firstCells;
    std::vector<int> m_lineNumbers;
    std::vector<std::size_t> m_cellCounts;
};
