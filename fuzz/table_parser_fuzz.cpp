// libFuzzer target: arbitrary bytes as a table text, through the parser and the row loaders of a few
// row types (integer, enumeration and text keys; the strict seat price), and the text formatting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellParse.h"
#include "data/D2TableMgr.h"
#include "data/RefFloor.h"
#include "data/RefLanguage.h"
#include "data/RefRewardTime.h"
#include "data/RefSeat.h"
#include "platform/log/Log.h"

namespace {

template <typename K, typename V> void LoadInto(OrderedMap<K, V>& cache, const ParsedTable& table) {
    cache.Clear();
    D2TableMgr::LoadByTable(cache, table);
    // Every row that landed is findable under its key, and the walk visits each key once.
    if (cache.size() > table.size()) std::abort();
    for (const auto& [key, row] : cache) {
        if (cache.Find(key) != &row) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetEcho(Log::Echo::Quiet);
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedTable table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RowMap row = table.Row(i);
        if (row.size() != table.Fields().size()) std::abort();
        for (std::string_view field : table.Fields()) {
            if (!row.Get(field)) std::abort();
        }
    }
    LoadInto(RefFloor::cacheMap, table);
    LoadInto(RefSeat::cacheMap, table);
    LoadInto(RefRewardTime::cacheMap, table);
    LoadInto(RefLanguage::cacheMap, table);

    // The same bytes as a translation pattern and as cells.
    const std::vector<std::string> args = {"a", "bb"};
    (void)RefLanguage::FormatArgs(text, args);
    for (const auto& [key, row] : RefLanguage::cacheMap)
        (void)RefLanguage::GetValueParam(key, args);
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    (void)CellParse::TryParseInt(text, i);
    (void)CellParse::TryParseFloat(text, f);
    if (CellParse::TryParseDoubleStrict(text, d) && !(d - d == 0.0)) std::abort(); // finite only
    const std::string_view trimmed = CellParse::Trim(text);
    if (trimmed.size() > text.size()) std::abort();
    return 0;
}
