// Base of every table row type: the row's number, the row being read, and the typed cell readers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ParsedTable.h"
#include "frame/EnumNames.h"

class RefBase {
public:
    virtual ~RefBase() = default;

    // The row's number as counted by the loader (parsed rows from 3, not text lines).
    int line = 0;
    // The row map being read; set while one row is loaded and cleared after it.
    static inline const RowMap* lineValue = nullptr;

    // While the game's own tables load, each problem that makes a table unfit to play on is added
    // here once, naming the file, the text line and the column (a missing column once per table,
    // not once per row).
    struct ShippedCheck {
        std::string file; // "refdata/floor.txt"
        int textLine = 0; // the text line of the row being read
        std::vector<std::string> problems;
    };
    static inline ShippedCheck* shipped = nullptr;

    // The name of the key column.
    virtual std::string_view GetFirstKeyName() const { return "refbase"; }
    // Stores the row map and number; row types call this first and then read their columns.
    // Returns false, with Failure() saying why, when the row cannot be used at all.
    virtual bool LoadByLine(const RowMap& row, int lineNumber);

    const std::string& Failure() const { return m_failure; }

protected:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    RefBase(RefBase&&) = default;
    RefBase& operator=(RefBase&&) = default;

    // The row type's own name ("RefFloor"), used in the reader errors.
    virtual std::string_view TypeName() const { return "RefBase"; }

    // Cell readers: only meaningful inside LoadByLine. Each logs and falls back to its default on a
    // missing column; see the .cpp for the empty and bad cases.
    int GetInt(std::string_view column) const;
    float GetFloat(std::string_view column) const;
    std::string GetString(std::string_view column) const;
    bool GetBool(std::string_view column) const;
    template <NamedEnum E> E GetEnum(std::string_view column) const;

    // Marks the row as unusable; returns false so LoadByLine can `return Fail(...)`.
    bool Fail(std::string message);

private:
    // The cell of the column in lineValue, or nothing (logging the reader error) when it is absent.
    std::optional<std::string_view> CellOrReport(std::string_view column) const;
    void ReportCell(std::string_view column, std::string_view text) const;
    // Adds a problem to `shipped` when a number cell holds no finite number.
    void CheckNumber(std::string_view column, const std::optional<std::string_view>& cell) const;
    void ReportEnum(std::string_view column, std::string_view enumName, std::string_view text) const;

    std::string m_failure;
};

template <NamedEnum E> E RefBase::GetEnum(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    if (!cell) {
        ReportEnum(column, EnumNames<E>::typeName, {});
        return E{};
    }
    if (cell->empty()) return E{};
    if (auto value = EnumParse<E>(*cell)) return *value;
    ReportEnum(column, EnumNames<E>::typeName, *cell);
    return E{};
}
