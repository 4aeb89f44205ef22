// The balance bot's theatre: the seat payments and the pile on the game's own income and currencies.
#include "tools/balance/TheatreModel.h"

#include <algorithm>

#include "data/RefSeat.h"
#include "economy/CurrencyMgr.h"
#include "economy/Purchase.h"
#include "economy/WorldMgr.h"

void TheatreModel::Init() {
    m_seats.clear();
    for (const auto& [id, row] : RefSeat::cacheMap) {
        Seat seat;
        seat.id = id;
        seat.price = row.price;
        seat.open = row.price <= 0.0;
        seat.untilSeated = walkIn;
        m_seats.push_back(seat);
    }
    m_richSeats.assign(kRichSeats, Seat{});
    m_richMan = false;
    m_richPayments = 0;
    m_pile = 0.0;
    m_away = 0.0f;
    m_payments = 0;
    m_collections = 0;
    m_collected = 0.0;
}

double TheatreModel::Payment(double mul) const {
    const WorldMgr& worlds = WorldMgr::Instance();
    const double gain = std::max(1.0, worlds.GetALLFactorysPerSecondIncome() * kAddValue * kWaitTime);
    return gain * worlds.GetDoubleIncome() * mul;
}

void TheatreModel::Step(float dt) {
    m_away = std::min(kCountTime, m_away + dt);
    WorldMgr& worlds = WorldMgr::Instance();
    // He comes with his boost and goes with it; the seats he took are walked to again afterwards.
    if (worlds.RichMan != m_richMan) {
        m_richMan = worlds.RichMan;
        for (Seat& rich : m_richSeats) {
            rich = Seat{};
            rich.open = m_richMan;
            rich.untilSeated = kRichWalkIn;
        }
        for (Seat& seat : m_seats) {
            if (seat.open && GivesWayToTheRichMan(seat.id)) {
                seat.untilSeated = walkIn;
                seat.timer = 0.0f;
            }
        }
    }
    // The customers walk whatever the world; they pay only while the current world has an open floor.
    const bool paying = worlds.GetUnlockFloorNum() > 0;
    auto step = [&](Seat& seat, float mul, double payMul) {
        if (!seat.open) return false;
        if (seat.untilSeated > 0.0) {
            seat.untilSeated -= static_cast<double>(dt * mul);
            return false;
        }
        if (!paying) return false;
        seat.timer += dt * mul;
        if (seat.timer < kWaitTime) return false;
        seat.timer = 0.0f;
        m_pile += Payment(payMul);
        return true;
    };
    const float mul = worlds.GetBoost();
    for (Seat& seat : m_seats) {
        if (m_richMan && GivesWayToTheRichMan(seat.id)) continue;
        if (step(seat, mul, 1.0)) ++m_payments;
    }
    for (Seat& rich : m_richSeats) {
        if (step(rich, 1.0f, kRichMul)) ++m_richPayments;
    }
}

bool TheatreModel::MarkerShown() const {
    return m_away >= kCountTime;
}

bool TheatreModel::SeatAffordable() const {
    for (const Seat& seat : m_seats) {
        if (!seat.open) return seat.price <= CurrencyMgr::Instance().Diamond();
    }
    return false;
}

std::vector<int> TheatreModel::Visit() {
    CurrencyMgr::Instance().AddCash(m_pile);
    m_collected += m_pile;
    m_pile = 0.0;
    m_away = 0.0f;
    ++m_collections;
    std::vector<int> bought;
    for (Seat& seat : m_seats) {
        if (seat.open) continue;
        // Only the first locked seat is on offer; the next one shows once it is bought.
        if (Purchase::Pay(CurrencyType::Diamond, seat.price) != BuyResult::Done) break;
        seat.open = true;
        seat.untilSeated = walkIn;
        bought.push_back(seat.id);
    }
    return bought;
}

int TheatreModel::SeatsOpen() const {
    return static_cast<int>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.open; }));
}
