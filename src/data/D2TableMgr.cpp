// Table text parsing: string_view splitting over the one owned copy of the text, no regex.
#include "data/D2TableMgr.h"

#include <unordered_set>
#include <vector>

namespace {

// Splits at tabs into `out` (cleared first), keeping empty cells; trims each cell when asked.
void SplitTabs(std::string_view line, bool trim, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view piece =
            line.substr(start, tab == std::string_view::npos ? line.size() - start : tab - start);
        out.push_back(trim ? CellParse::Trim(piece) : piece);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
}

} // namespace

ParsedTable D2TableMgr::LoadTable(const TextResource* resource, int fieldLine, int dataLine) {
    if (resource == nullptr) return ParsedTable();
    return LoadTableByText(resource->name, resource->text, fieldLine, dataLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view name, std::string text, int fieldLine,
                                        int dataLine) {
    ParsedTable table{std::string(name), std::move(text)};
    const std::string_view all = table.Text();

    std::vector<std::string_view> cells;
    cells.reserve(32);
    std::unordered_set<std::string_view> firstCells;
    bool haveFields = false;
    std::size_t fieldCount = 0;
    int lineNumber = 0;

    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view piece = all.substr(pos, end - pos);
        pos = end + 1;
        // A CR of a CR LF ending is not part of the line: a file saved with CR LF parses exactly like
        // one with LF only, blank lines included.
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (piece.empty()) continue; // empty pieces are dropped before lines are counted
        ++lineNumber;
        if (CellParse::Trim(piece).empty()) continue; // a blank-looking line keeps its number

        if (lineNumber == fieldLine) {
            SplitTabs(piece, true, cells);
            if (cells.empty()) {
                Log::ErrorF("ParseTable fieldCnt <= 0, name:{0}", name);
                return table;
            }
            table.SetFields(cells);
            fieldCount = cells.size();
            haveFields = true;
            continue;
        }
        if (lineNumber < dataLine) continue;
        if (!haveFields) {
            Log::ErrorF("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, name);
            return table;
        }

        SplitTabs(piece, false, cells);
        if (cells.size() <= 1 && fieldCount > cells.size()) {
            Log::ErrorF("这是一个空行,表:{0} , 行:{1}", name, lineNumber);
            continue;
        }
        const std::string_view firstCell = cells.front();
        if (!firstCells.insert(firstCell).second) {
            Log::ErrorF("ParseTable An item with the same key has already been added. Key: {1}, name:{0}, "
                        "first cell:{1}, line:{2}",
                        name, firstCell, lineNumber);
            continue;
        }
        for (std::string_view& cell : cells)
            cell = CellParse::Trim(cell);
        table.AddRow(firstCell, lineNumber, cells);
    }
    return table;
}

std::string D2TableMgr::TableNameOf(std::string_view typeName) {
    if (typeName.starts_with("Ref")) typeName.remove_prefix(3);
    std::string name(typeName);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

void D2TableMgr::ReportRowError(std::string_view failure, std::string_view tableName, int rowNumber) {
    if (!failure.empty()) Log::Error(failure);
    Log::ErrorF("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", tableName, rowNumber);
}

void D2TableMgr::ReportLoaded(std::string_view tableName, std::size_t count) {
    Log::InfoF("LoadTable:<{0}> end !!! cnt:{1}", tableName, count);
}
