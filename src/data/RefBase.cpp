// The cell readers of table rows and their error texts (the designers read these in the log).
#include "data/RefBase.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include <fmt/format.h>

#include "data/CellParse.h"
#include "platform/log/Log.h"

// Turns the cells of one table row into typed values, logging what it cannot use and carrying on
// with a default. LoadByLine comes first: it keeps a pointer to the caller's row map, so that map
// must outlive the reads, and it clears the last failure. The readers then go through
// CellOrReport, and while `shipped` is set, missing columns and non-finite numbers are also
// collected there. A row type rejects its row by returning Fail.
bool RefBase::LoadByLine(const RowMap& row, int lineNumber) {
    lineValue = &row;
    line = lineNumber;
    m_failure.clear();
    return true;
}

bool RefBase::Fail(std::string message) {
    m_failure = std::move(message);
    return false;
}

void RefBase::ReportCell(std::string_view column, std::string_view text) const {
    Log::ErrorF("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", TypeName(), line, column, text);
}

void RefBase::ReportEnum(std::string_view column, std::string_view enumName, std::string_view text) const {
    Log::ErrorF("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", column, enumName, text);
}

namespace {

// Callers check `shipped` for null first. Repeats are found by comparing the whole text, so a
// message without a line number is stored once however many rows raise it.
void AddShippedProblem(std::string text) {
    auto& problems = RefBase::shipped->problems;
    if (std::find(problems.begin(), problems.end(), text) == problems.end())
        problems.push_back(std::move(text));
}

// A number cell whose text is no finite number: "nan", "inf", or digits past the type's range.
bool NonFiniteText(std::string_view cell) {
    cell = CellParse::Trim(cell);
    // from_chars takes no leading plus, so the sign is dropped before both the word tests and the
    // parse.
    if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) cell.remove_prefix(1);
    if (AsciiEqualsIgnoreCase(cell, "nan") || AsciiEqualsIgnoreCase(cell, "inf") ||
        AsciiEqualsIgnoreCase(cell, "infinity"))
        return true;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Out of range also covers numbers too small to hold, so a negative exponent is excluded:
    // "1e999" gives true, "1e-999" gives false.
    return ec == std::errc::result_out_of_range && ptr == cell.data() + cell.size() &&
           cell.find_first_of("eE") != std::string_view::npos && cell.find("e-") == std::string_view::npos &&
           cell.find("E-") == std::string_view::npos;
}

} // namespace

std::optional<std::string_view> RefBase::CellOrReport(std::string_view column) const {
    assert(lineValue != nullptr && "cell readers are only used inside LoadByLine");
    std::optional<std::string_view> found = lineValue != nullptr ? lineValue->Get(column) : std::nullopt;
    if (!found) ReportCell(column, {});
    // The log line above repeats for each row; this entry does not.
    if (!found && shipped != nullptr) {
        AddShippedProblem(
            fmt::format("{}: the column {} is missing from the field line (line 2)", shipped->file, column));
    }
    return found;
}

void RefBase::CheckNumber(std::string_view column, const std::optional<std::string_view>& cell) const {
    if (shipped == nullptr || !cell || !NonFiniteText(*cell)) return;
    AddShippedProblem(fmt::format("{} line {}, column {}: \"{}\" is not a finite number", shipped->file,
                                  shipped->textLine, column, *cell));
}

int RefBase::GetInt(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    // This only records a problem; the value returned is decided by the parse below.
    CheckNumber(column, cell);
    int value = 0;
    if (!cell || !CellParse::TryParseInt(*cell, value)) return 0;
    return value;
}

float RefBase::GetFloat(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    CheckNumber(column, cell);
    float value = 0.0f;
    if (!cell || !CellParse::TryParseFloat(*cell, value)) return 0.0f;
    return value;
}

std::string RefBase::GetString(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    return !cell ? std::string() : std::string(*cell);
}

bool RefBase::GetBool(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    // An empty cell is a silent false, while a text such as "1" is logged and then read as false.
    if (!cell || cell->empty()) return false;
    if (AsciiEqualsIgnoreCase(*cell, "true")) return true;
    if (AsciiEqualsIgnoreCase(*cell, "false")) return false;
    ReportCell(column, *cell);
    return false;
}
