// The theatre as the balance bot plays it: seats, their customers' payments, the pile, its reminder.
#pragma once

#include <vector>

// The seat table's seats in order, the first locked one offered for diamonds; a bought seat's customer
// walks in and, once seated, pays into the pile every 2 s of boosted time while the current world has an
// open floor: max(1, the income per second of all worlds × 0.05 × 2) × the double-income factor. The
// reminder clock runs while the player is away from the theatre and shows the tab's marker at 120 s; a
// visit collects the pile and buys, one after another, the seats the diamonds cover. While the rich
// customer's boost runs, seats 6 and 7 give way to his two seats, which pay five times a seat's amount
// on an unboosted 2 s clock; the ordinary customers walk in again when he leaves.
class TheatreModel {
public:
    // Seconds from a seat's purchase to its customer's first payment: the walk in, the turn and the sit.
    double walkIn = 4.0;

    // The seats of RefSeat (loaded); a free seat is bought at once, as on a first start.
    void Init();
    // One frame of play outside the theatre (the bot spends no frames inside).
    void Step(float dt);
    // The tab's marker: 120 s away since the last collection.
    bool MarkerShown() const;
    // The diamonds cover the seat on offer (the player has seen its price).
    bool SeatAffordable() const;
    // Collects the pile into cash, then buys seats while the diamonds cover the one on offer. The ids of
    // the seats bought.
    std::vector<int> Visit();

    int SeatsOpen() const;
    int Payments() const { return m_payments; }
    int RichPayments() const { return m_richPayments; }
    int Collections() const { return m_collections; }
    double Collected() const { return m_collected; }
    double Pile() const { return m_pile; }

private:
    struct Seat {
        int id = 0;
        double price = 0.0;
        bool open = false;
        double untilSeated = 0.0; // seconds of play until the customer sits
        float timer = 0.0f;       // boosted seconds since the last payment
    };

    static constexpr float kWaitTime = 2.0f;
    static constexpr double kAddValue = 0.05;
    static constexpr float kCountTime = 120.0f;
    static constexpr double kRichMul = 5.0;
    static constexpr int kRichSeats = 2;
    // The rich seat grows in for 0.5 s before its customer sets off.
    static constexpr double kRichWalkIn = 4.5;

    // One payment of a seated customer into the pile.
    double Payment(double mul) const;
    bool GivesWayToTheRichMan(int id) const { return id == 6 || id == 7; }

    std::vector<Seat> m_seats;
    std::vector<Seat> m_richSeats;
    bool m_richMan = false;
    int m_richPayments = 0;
    double m_pile = 0.0;
    float m_away = 0.0f;
    int m_payments = 0;
    int m_collections = 0;
    double m_collected = 0.0;
};
