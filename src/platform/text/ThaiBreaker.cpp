// ThaiBreaker: a shared libthai breaker, opened on first use.
#include "platform/text/ThaiBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#include <thai/thwchar.h>

#include <string>

#include "platform/log/Log.h"

namespace ThaiBreaker {

namespace {

// Finds Thai line breaks by handing a wide copy of the text to libthai. Breaks gets its breaker
// from Shared, which tries to open it once and keeps the result, even a null one, so the warning
// is logged once.
ThBrk* Shared() {
    static ThBrk* brk = [] {
        ThBrk* b = th_brk_new(nullptr);
        if (b == nullptr)
            Log::Warning("Text: libthai has no word dictionary; Thai lines break between letters");
        return b;
    }();
    return brk;
}

} // namespace

std::vector<int> Breaks(std::u32string_view text) {
    std::vector<int> out;
    ThBrk* brk = Shared();
    if (brk == nullptr || text.empty()) return out;
    static_assert(sizeof(thwchar_t) == sizeof(char32_t), "libthai's wide characters are code points here");
    // One extra element, left 0, ends the string for libthai.
    std::basic_string<thwchar_t> wide(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<thwchar_t>(text[i]);
    out.resize(text.size() + 1);
    const int n = th_brk_wc_find_breaks(brk, wide.data(), out.data(), out.size());
    // Cut back to the offsets actually written.
    out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return out;
}

} // namespace ThaiBreaker
