// The player's two balances, cash and diamonds: loaded once, saved on every change, announced on the bus.
#include "economy/CurrencyMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/log/Log.h"

void CurrencyMgr::Init() {
    // The game only ever writes parseable text under "Gold"; a damaged value costs the cash balance
    // alone (logged), never the diamonds or anything else.
    m_gold = 0.0;
    if (!LocalSave::GetAmount(GOLD, m_gold)) {
        m_gold = 0.0;
        Log::ErrorF("CurrencyMgr: saved Gold \"{}\" is not a number; cash starts at 0",
                    LocalSave::GetString(GOLD));
    }
    if (m_gold < 0.0) {
        Log::WarningF("CurrencyMgr: saved Gold {} is below 0; cash starts at 0", m_gold);
        m_gold = 0.0;
    }

    double diamonds = 0.0;
    if (!LocalSave::GetAmount(DIAMOND_KEY, diamonds)) {
        // Not the game's own form: read as the culture reads it (logs its own error and leaves 0).
        Util::TryDoubleParse(LocalSave::GetString(DIAMOND_KEY, "0"), diamonds);
        if (!std::isfinite(diamonds)) diamonds = diamonds > 0 ? std::numeric_limits<double>::max() : 0.0;
    }
    m_diamond = std::max(diamonds, 0.0);
}

void CurrencyMgr::SetGold(double value) {
    // A balance that would stop being a number keeps its last finite value, in play and in the save.
    if (!LocalSave::SetAmount(GOLD, value)) return;
    // The save keeps 15 significant digits: the balance in play is the one a restart reads back, so
    // a fraction beyond them (a theatre payment's) never makes a restart change the cash.
    double saved = value;
    if (!LocalSave::GetAmount(GOLD, saved, value)) saved = value;
    m_gold = saved;
    Send::SendMsg(SendType::GoldChange, {m_gold});
}

void CurrencyMgr::SetDiamond(double value) {
    // std::nearbyint rounds ties to even in the default rounding mode: 2.5 -> 2, 3.5 -> 4.
    if (!std::isfinite(value)) {
        Log::ErrorF("CurrencyMgr: not saving {} under \"{}\"; the last finite value stays", value,
                    DIAMOND_KEY);
        return;
    }
    m_diamond = std::nearbyint(value);
    if (m_diamond == 0.0) m_diamond = 0.0; // no "-0" in the save

    LocalSave::SetString(DIAMOND_KEY, fmt::format("{:.0f}", m_diamond));
    Send::SendMsg(SendType::DiamondChange);
}
