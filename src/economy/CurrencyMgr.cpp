// The player's two balances, cash and diamonds: loaded once, saved on every change, announced on the bus.
#include "economy/CurrencyMgr.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/log/Log.h"

namespace {
// The whole text must be a number in the invariant form the game writes ("1234.5", "1.5E+20").
bool ParseAmount(std::string_view text, double& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && std::isfinite(out);
}
} // namespace

void CurrencyMgr::Init() {
    // The game only ever writes parseable text under "Gold"; a damaged value costs the cash balance
    // alone (logged), never the diamonds or anything else.
    const std::string gold = LocalSave::GetString(GOLD, "0");
    m_gold = 0.0;
    if (!ParseAmount(gold, m_gold)) {
        m_gold = 0.0;
        Log::ErrorF("CurrencyMgr: saved Gold \"{}\" is not a number; cash starts at 0", gold);
    }

    const std::string diamond = LocalSave::GetString(DIAMOND_KEY, "0");
    double diamonds = 0.0;
    Util::TryDoubleParse(diamond, diamonds); // logs its own error and leaves 0
    m_diamond = diamonds;
}

void CurrencyMgr::SetGold(double value) {
    m_gold = value;
    LocalSave::SetString(GOLD, Util::DoubleToString(m_gold));
    Send::SendMsg(SendType::GoldChange, {m_gold});
}

void CurrencyMgr::SetDiamond(double value) {
    // std::nearbyint rounds ties to even in the default rounding mode: 2.5 -> 2, 3.5 -> 4.
    m_diamond = std::nearbyint(value);
    if (m_diamond == 0.0) m_diamond = 0.0; // no "-0" in the save

    LocalSave::SetString(DIAMOND_KEY, fmt::format("{:.0f}", m_diamond));
    Send::SendMsg(SendType::DiamondChange);
}
