// IAPManager: the store products the game sells for real money, and what each completed purchase grants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/services/SandboxStore.h"

enum class IAPRewardType : int { NoAdsPlus = 0, NoAdsLimit7 = 1, Diamond = 2 };

struct IAPData {
    std::string id;
    int productType = 0; // 0 consumable, 1 non-consumable
    float defaultPrice = 0.0f;
    std::string desc; // the price text shown on buttons
    std::string rewardType;
    int rewardNum = 0;
    std::string iconStr;
};

// A purchase is granted exactly once: the transaction ids already granted are saved with the rewards
// (IAP_GRANTED_TX), and the store's receipt is finished only after the save holds both. A receipt the
// store still holds unfinished at start (the game was killed before granting) is granted then, unless
// the save shows it was granted already.
class IAPManager : public Singleton<IAPManager> {
public:
    static constexpr const char* GRANTED_KEY = "IAP_GRANTED_TX";

    // Builds the catalogue and opens the store on its receipts in the save folder (none: in memory).
    void Start();
    // With the wallets loaded: grants what the store completed but the game never granted, and gives a
    // new save back the permanent products its receipts hold.
    void OnGameReady();
    void CheckIAPInit();
    void Purchase(std::string_view productID);
    const IAPData* GetIAPData(std::string_view productID) const;
    const std::vector<IAPData>& GetIAPList() const { return IAPList; }
    // Gives back the permanent products the receipts hold and the save lacks; how many it gave.
    int RestorePurchase();

    void OnPurchaseRewardUserEvent(const IAPData& data, int num);

    SandboxStore& Store() { return m_store; }
    // Purchases granted in this run.
    int Granted() const { return m_granted; }
    // Purchases failed or cancelled in this run.
    int Failed() const { return m_failed; }
    int Pending() const { return static_cast<int>(m_store.PendingCount()); }
    int ReceiptCount() const { return static_cast<int>(m_store.Receipts().size()); }

    std::vector<IAPData> IAPList;

private:
    friend class Singleton<IAPManager>;
    IAPManager() = default;

    void OnStorePurchased(const StoreReceipt& receipt);
    int RestoreOwned();
    bool WasGranted(std::string_view transactionId) const;
    void MarkGranted(std::string_view transactionId);

    SandboxStore m_store;
    bool m_ready = false;
    int m_granted = 0;
    int m_failed = 0;
};
