// Names of enumeration values, for save keys and table cells that spell an enumeration by name.
#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> items{...};`
// and `static constexpr std::string_view typeName = "E";`.
template <typename E> struct EnumNames;

template <typename E>
concept NamedEnum = requires {
    EnumNames<E>::items;
    EnumNames<E>::typeName;
};

template <NamedEnum E> constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::items) {
        if (v == value) return name;
    }
    return {};
}

// ASCII letters compared without case; other bytes must match exactly.
constexpr bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A name matched ignoring case, or a decimal number that is one of the values; nothing otherwise.
template <NamedEnum E> std::optional<E> EnumParse(std::string_view text) {
    for (const auto& [v, name] : EnumNames<E>::items) {
        if (AsciiEqualsIgnoreCase(name, text)) return v;
    }
    int number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text.front() == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec == std::errc() && ptr == last && first != last) {
        for (const auto& [v, name] : EnumNames<E>::items) {
            if (static_cast<int>(v) == number) return v;
        }
    }
    return std::nullopt;
}

#define REELSTACK_ENUM_NAMES(E, ...)                                                                         \
    template <> struct EnumNames<E> {                                                                        \
        static constexpr std::string_view typeName = #E;                                                     \
        static constexpr auto items = std::to_array<std::pair<E, std::string_view>>({__VA_ARGS__});          \
    }
