// The player's two balances, cash and diamonds: loaded once, saved on every change, announced on the bus.
#pragma once

#include "frame/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* DIAMOND_KEY = "Diamond";

    // Reads both balances; sends nothing and writes nothing.
    void Init();
    void Clear() {}

    double Gold() const { return m_gold; }
    // Saves the value (15 significant digits), holds what the save holds, then sends GoldChange with
    // [gold].
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Rounds to a whole number (ties to even), saves it, then sends DiamondChange.
    void SetDiamond(double value);

    void AddCash(double value) { SetGold(m_gold + value); }
    void AddDiamond(double value) { SetDiamond(m_diamond + value); }

private:
    friend class Singleton<CurrencyMgr>;
    CurrencyMgr() = default;

    double m_gold = 0.0;
    double m_diamond = 0.0;
};
