// IAPManager: the catalogue of real-money products, the purchase entry, and the grant of each purchase.
#include "features/IAPManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "economy/CurrencyMgr.h"
#include "features/NotAdsMgr.h"
#include "frame/AdManager.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Sells the catalogue's products and turns the store's receipts into rewards. Start builds the
// list, sets the store callbacks and opens the store; OnGameReady then lets grants through and
// asks for the unfinished receipts again. Each receipt passes through OnStorePurchased, which
// rewards it, saves its transaction id as a mark, finishes it at the store and announces it. The
// marks are a JSON list in the local save, and they keep a receipt that is delivered twice from
// being rewarded twice.
std::vector<IAPData> BuildCatalogue() {
    // Rows follow the field order of IAPData. The reward strings must match those tested in
    // StoreLabel and OnPurchaseRewardUserEvent: an unknown one would be labelled "no ads forever"
    // and grant nothing.
    return {
        {"vostreminiap1", 0, 1.99f, "$1.99", "Diamond", 200, "diamond_13"},
        {"vostreminiap2", 0, 4.99f, "$4.99", "Diamond", 550, "diamond_14"},
        {"vostreminiap3", 0, 9.99f, "$9.99 ", "Diamond", 1150, "diamond_15"},
        {"vostreminiap4", 0, 19.99f, "$19.99", "Diamond", 2400, "diamond_16"},
        {"vostreminiap5", 0, 49.99f, "$49.99", "Diamond", 6000, "diamond_17"},
        {"vostreminiap6", 0, 99.99f, "$99.99", "Diamond", 13000, "diamond_18"},
        {"vostreminnoads7", 0, 4.99f, "$4.99", "NoAdsLimit7", 1, "ads06"},
        {"vostreminnoadsplus", 1, 9.99f, "$9.99", "NoAdsPlus", 1, "ads06"},
    };
}

// Needed because a price text may carry padding: "$9.99 " becomes "$9.99". Only spaces are cut,
// and a text of nothing but spaces gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// What the store's own dialog names when the game draws none of its own.
std::string StoreLabel(const IAPData& d) {
    if (d.rewardType == "Diamond") return std::to_string(d.rewardNum) + " diamonds";
    if (d.rewardType == "NoAdsLimit7") return "no ads for 7 days";
    return "no ads forever";
}

std::vector<std::string> ReadGranted() {
    const std::string text = LocalSave::GetString(IAPManager::GRANTED_KEY, "");
    if (text.empty()) return {};
    // With exceptions turned off, broken text yields a discarded value that is no array, so it
    // ends in the warning below and an empty list instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    if (j.is_array())
        for (const nlohmann::json& e : j)
            if (e.is_string()) ids.push_back(e.get<std::string>());
    // A size difference means some elements were not strings: from ["a", 5, "b"] two ids of three
    // are kept, and the warning is logged.
    if (!j.is_array() || ids.size() != j.size())
        Log::WarningF("{} is not a list of transaction ids; read as far as it is one",
                      IAPManager::GRANTED_KEY);
    return ids;
}

void WriteGranted(const std::vector<std::string>& ids) {
    LocalSave::SetString(IAPManager::GRANTED_KEY, nlohmann::json(ids).dump());
}

} // namespace

void IAPManager::Start() {
    if (IAPList.empty()) IAPList = BuildCatalogue();
    // The callbacks are set before CheckIAPInit opens the store, so an event raised while it opens
    // already finds its handler.
    m_store.onPurchased = [this](const StoreReceipt& r) { OnStorePurchased(r); };
    m_store.onFailed = [this](std::string_view id) {
        ++m_failed;
        Send::SendMsg(SendType::PurchaseFail, {std::string(id)});
    };
    m_store.onPending = [](std::string_view) { Send::SendMsg(SendType::PurchasePending); };
    CheckIAPInit();
}

void IAPManager::CheckIAPInit() {
    // Makes a repeated call harmless: a store that is ready is not opened a second time.
    if (m_store.IsReady()) return;
    std::vector<StoreProduct> products;
    for (const IAPData& d : IAPList)
        products.push_back({d.id, d.productType == 0, Trimmed(d.desc), StoreLabel(d)});
    const std::filesystem::path db = PrefStore::Current().DatabasePath();
    m_store.Init(std::move(products), db.empty() ? std::filesystem::path{} : db.parent_path());
}

void IAPManager::OnGameReady() {
    // Must come before DeliverUnfinished, because OnStorePurchased drops every receipt while this
    // is false.
    m_ready = true;
    m_store.DeliverUnfinished();
    RestoreOwned();
}

int IAPManager::RestorePurchase() {
    m_store.Restore();
    return RestoreOwned();
}

int IAPManager::RestoreOwned() {
    int restored = 0;
    for (const std::string& id : m_store.OwnedNonConsumables()) {
        const IAPData* data = GetIAPData(id);
        // Only the permanent product is given back here. The IsRemoveAD test keeps a save that
        // already has it from being counted and announced again.
        if (data == nullptr || data->rewardType != "NoAdsPlus" || AdManager::IsRemoveAD()) continue;
        Log::InfoF("Store: {} restored from the receipts", id);
        AdManager::RemoveAd();
        ++restored;
        Send::SendMsg(SendType::RemoveAd);
    }
    return restored;
}

void IAPManager::Purchase(std::string_view productID) {
    m_store.Purchase(productID);
}

// The pointer leads into IAPList, so it is valid only until that vector is changed. An unknown id
// gives null.
const IAPData* IAPManager::GetIAPData(std::string_view productID) const {
    for (const IAPData& d : IAPList)
        if (d.id == productID) return &d;
    return nullptr;
}

bool IAPManager::WasGranted(std::string_view transactionId) const {
    const std::vector<std::string> ids = ReadGranted();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void IAPManager::MarkGranted(std::string_view transactionId) {
    std::vector<std::string> ids = ReadGranted();
    ids.emplace_back(transactionId);
    WriteGranted(ids);
}

void IAPManager::OnStorePurchased(const StoreReceipt& receipt) {
    // Before the wallets are loaded a grant would be overwritten by them; OnGameReady hears it again.
    if (!m_ready) return;
    const IAPData* data = GetIAPData(receipt.productId);
    if (data == nullptr) return;
    // A mark on a receipt that is delivered again means an earlier pass granted it but did not get
    // it finished, so only the finishing is left to do.
    if (WasGranted(receipt.transactionId)) {
        m_store.FinishTransaction(receipt.transactionId);
        return;
    }
    // The reward and the mark go into the save together before the store lets the receipt go: a kill
    // after them finds the mark at the next start, a kill before them finds the receipt unfinished.
    OnPurchaseRewardUserEvent(*data, 1);
    MarkGranted(receipt.transactionId);
    ++m_granted;
    SDKBundle::TrackPurchaseEvent(data->id, data->defaultPrice, data->rewardType, "Shop",
                                  receipt.transactionId);
    m_store.FinishTransaction(receipt.transactionId);
    // A finished receipt is never heard of again, so its mark is no longer needed.
    const auto& receipts = m_store.Receipts();
    // The mark is dropped only once the store itself lists the receipt as finished. If finishing
    // did not take, the receipt may be delivered again, and without the mark it would be rewarded
    // a second time.
    const bool finished = std::any_of(receipts.begin(), receipts.end(), [&](const StoreReceipt& r) {
        return r.transactionId == receipt.transactionId && r.finished;
    });
    if (finished) {
        // Read afresh rather than reused, so the list includes the id that MarkGranted has just
        // added.
        std::vector<std::string> ids = ReadGranted();
        std::erase(ids, receipt.transactionId);
        WriteGranted(ids);
    }
    // Sent last, when the reward is in place and the receipt settled, so listeners can refresh
    // from the final state.
    Send::SendMsg(SendType::PurchaseSuccess, {data->id, 1});
}

void IAPManager::OnPurchaseRewardUserEvent(const IAPData& data, int num) {
    if (data.rewardType == "Diamond") {
        // The cast comes before the multiplication, so the product is computed in double and
        // cannot overflow an int: 550 times 2 adds 1100.
        CurrencyMgr::Instance().AddDiamond(static_cast<double>(data.rewardNum) * num);
    } else if (data.rewardType == "NoAdsLimit7") {
        // SetLimit counts from the present moment and replaces the earlier end: a pass bought with
        // three days left runs seven days, not ten. It also cuts anything above its own longest
        // pass, so a large num does not stretch it further.
        NotAdsMgr::Instance().SetLimit(7.0 * num);
        Send::SendMsg(SendType::RemoveAd);
    } else if (data.rewardType == "NoAdsPlus") {
        AdManager::RemoveAd();
        Send::SendMsg(SendType::RemoveAd);
    }
}
