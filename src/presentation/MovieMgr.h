// MovieMgr: the movie theatre: its set, its seats and rich seats, the money pile and the reminder to visit.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedMap.h"
#include "frame/HookSlot.h"
#include "frame/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class MsgArg;
class RichSeatView;
class SeatView;
class Text;
class Transform;

// One theatre for all worlds. Its seats keep paying whatever scene is shown; the pile waits, saved, until
// the player taps it in the theatre. Without its set ("Prefab/Movie/Movie") there is no theatre: the
// manager says so once in the log and every call does nothing.
class MovieMgr : public Singleton<MovieMgr> {
public:
    static constexpr const char* MONEYNUM = "MoneyNum";
    static constexpr const char* MONEYPRICE = "MoneyPrice";
    static constexpr const char* HASCLICK = "HasClick";
    static constexpr const char* kMoviePath = "Prefab/Movie/Movie";

    // Whether the online reward window is open (a tap then belongs to it, not to the pile). Filled by
    // the composition root.
    static inline HookSlot<bool()> rewardWindowOpen{"MovieMgr.rewardWindowOpen"};

    ~MovieMgr();

    // Takes and places the set, reads the pile, builds the seats and listens.
    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    // Per-frame step on the frame time; Step is the same with a given frame time.
    void Update();
    void Step(float dt);

    // One payment on the pile (saved), and the pile's text.
    void AddMoney(double price);
    // The pile piece the next payment lands on (nullptr without pieces).
    Transform* GetMoney() const;
    // Shows the piece a bill has landed on, unless a collection came in between.
    void SetMoneyActive(Transform* target);
    // Counts the collections: a bill paid before the last one lands on a pile that is gone.
    int PileGeneration() const { return m_pileGeneration; }
    void FreshMoney();
    // Pays the pile out as cash and empties it.
    void CollectMoney();
    // A character of the pool group "Char" at the entrance, shown.
    GameObject* GetCustomer();
    GameObject* GetCustomer(std::string_view name);
    // Offers the first locked seat for purchase (none while the rich customer holds it).
    void FreshSeat();
    // The player has stayed away long enough for the top bar to mark the theatre.
    bool MoiveCountCheck() const { return curTime >= countTime; }
    // The game reset: the pile is lost, bought seats stay.
    void Reset();

    // Message handlers.
    void UnlockAll();
    void SeatSingleUnlock();
    void OnRichManOpen();
    void OnRichManClose();

    bool Exists() const { return movie.Get() != nullptr; }
    Transform* MovieRoot() const;
    bool HasClick() const { return m_HasClick; }
    void SetHasClick(bool value);
    void SetMoneyNum(int value);
    void SetMoneyPrice(double value);
    bool HasBills() const { return m_hasBills; }
    bool HasEarnPopups() const { return m_hasPopups; }
    bool FingerShown() const;
    // Seats bought, customers walking or seated now, non-empty collections since start-up.
    int UnlockedSeatCount() const;
    int CustomerCount() const;
    int Collections() const { return m_collections; }
    SeatView* GetSeat(int seatID) const;

    ObjPtr<GameObject> movie;
    Vector3 startPos{3.467f, 0.919f, -3.62f};
    ObjPtr<Transform> Seat;
    ObjPtr<Transform> customerPos;
    ObjPtr<Text> txtMoney;
    ObjPtr<Transform> money;
    ObjPtr<GameObject> finger;
    ObjPtr<Transform> richSeat;
    std::vector<ObjPtr<GameObject>> moneyList;
    int m_MoneyNum = 0;
    double m_MoneyPrice = 0.0;
    bool m_HasClick = false;
    OrderedMap<int, std::unique_ptr<SeatView>> seatDic;
    std::vector<std::unique_ptr<RichSeatView>> richSeatList;
    std::array<int, 2> richSeatID{6, 7};
    float curTime = 0.0f;
    float countTime = 120.0f;
    bool isReset = false;

private:
    friend class Singleton<MovieMgr>;
    MovieMgr();

    void SeatInit();
    void MoneyInit();
    void RichSeatInit();
    void TapCheck();
    void PlayHitMoney();
    bool IsRichSeat(int seatID) const;
    // "Movie_" + one of the three tags.
    static const std::string& Key(std::string_view tag);

    bool m_msgRegistered = false;
    bool m_hasBills = false;
    bool m_hasPopups = false;
    bool m_hasHitMoney = false;
    bool m_hasCustomers = false;
    bool m_hasRichMan = false;
    int m_collections = 0;
    int m_pileGeneration = 0;
};
