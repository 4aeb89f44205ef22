// The table parser: tab-separated text to parsed rows, and parsed rows to row objects in a cache.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "data/CellParse.h"
#include "data/OrderedMap.h"
#include "data/ParsedTable.h"
#include "data/RefBase.h"
#include "frame/EnumNames.h"
#include "platform/log/Log.h"

// A text resource as the loaders hand it over: its name ("floor") and its whole text.
struct TextResource {
    std::string name;
    std::string text;
};

// A row type: derives from RefBase, is default-constructible, and names itself ("RefFloor").
template <typename V>
concept RefRow = std::is_base_of_v<RefBase, V> && std::is_default_constructible_v<V> && requires {
    { V::typeName } -> std::convertible_to<std::string_view>;
};

class D2TableMgr {
public:
    // Parses a text resource; a missing resource (nullptr) gives an empty table.
    static ParsedTable LoadTable(const TextResource* resource, int fieldLine, int dataLine);
    // Parses a text: lines at '\n', the field line and the data lines split at tabs. Problems are logged
    // with the table name and the line; the rows read so far are kept.
    static ParsedTable LoadTableByText(std::string_view name, std::string text, int fieldLine, int dataLine);

    // Builds a row object per parsed row into the cache; a row that fails is logged and left out.
    template <typename K, RefRow V>
    static bool LoadByTable(OrderedMap<K, V>& cache, const ParsedTable& table);

    // Builds one row and stores it under its key (replacing an earlier row with that key). False, with
    // the reason in `failure`, when the row type refuses the row.
    template <typename K, RefRow V>
    static bool LoadGenericLineBySelf(OrderedMap<K, V>& cache, const RowMap& row, int rowNumber,
                                      std::string* failure = nullptr);

    // "RefRewardTime" -> "rewardtime".
    static std::string TableNameOf(std::string_view typeName);

    // The key cell as a key: integers parse (0 when absent or bad, silently), text is itself,
    // enumerations match a name or a number; any other key type is its zero value.
    template <typename K> static K KeyFromCell(const std::optional<std::string_view>& cell);

private:
    static void ReportRowError(std::string_view failure, std::string_view tableName, int rowNumber);
    static void ReportLoaded(std::string_view tableName, std::size_t count);
};

template <typename K> K D2TableMgr::KeyFromCell(const std::optional<std::string_view>& cell) {
    if constexpr (std::is_same_v<K, int>) {
        int value = 0;
        if (!cell || !CellParse::TryParseInt(*cell, value)) return 0;
        return value;
    } else if constexpr (std::is_same_v<K, std::string>) {
        return cell ? std::string(*cell) : std::string();
    } else if constexpr (NamedEnum<K>) {
        if (!cell) return K{};
        return EnumParse<K>(*cell).value_or(K{});
    } else {
        return K{};
    }
}

template <typename K, RefRow V>
bool D2TableMgr::LoadGenericLineBySelf(OrderedMap<K, V>& cache, const RowMap& row, int rowNumber,
                                       std::string* failure) {
    V value;
    const K key = KeyFromCell<K>(row.Get(value.GetFirstKeyName()));
    const bool loaded = value.LoadByLine(row, rowNumber);
    RefBase::lineValue = nullptr;
    if (!loaded) {
        if (failure != nullptr) *failure = value.Failure();
        return false;
    }
    cache.Set(key, std::move(value));
    return true;
}

template <typename K, RefRow V>
bool D2TableMgr::LoadByTable(OrderedMap<K, V>& cache, const ParsedTable& table) {
    const std::string tableName = table.Name().empty() ? TableNameOf(V::typeName) : table.Name();
    int rowNumber = 3;
    std::string failure;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (RefBase::shipped != nullptr) RefBase::shipped->textLine = table.LineNumber(i);
        if (!LoadGenericLineBySelf(cache, table.Row(i), rowNumber, &failure)) {
            ReportRowError(failure, tableName, rowNumber);
        }
        ++rowNumber;
    }
    ReportLoaded(tableName, cache.size());
    return true;
}
