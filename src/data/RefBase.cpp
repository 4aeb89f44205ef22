// The cell readers of table rows and their error texts (the designers read these in the log).
#include "data/RefBase.h"

#include <cassert>

#include "data/CellParse.h"
#include "platform/log/Log.h"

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

std::optional<std::string_view> RefBase::CellOrReport(std::string_view column) const {
    assert(lineValue != nullptr && "cell readers are only used inside LoadByLine");
    std::optional<std::string_view> found = lineValue != nullptr ? lineValue->Get(column) : std::nullopt;
    if (!found) ReportCell(column, {});
    return found;
}

int RefBase::GetInt(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
    int value = 0;
    if (!cell || !CellParse::TryParseInt(*cell, value)) return 0;
    return value;
}

float RefBase::GetFloat(std::string_view column) const {
    const std::optional<std::string_view> cell = CellOrReport(column);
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
    if (!cell || cell->empty()) return false;
    if (AsciiEqualsIgnoreCase(*cell, "true")) return true;
    if (AsciiEqualsIgnoreCase(*cell, "false")) return false;
    ReportCell(column, *cell);
    return false;
}
