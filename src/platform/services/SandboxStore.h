// SandboxStore: the store of this build: a confirmation dialog instead of a payment, and a receipt list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IStoreDialog;

// A product as the store knows it: no rewards, only what it sells and for how much.
struct StoreProduct {
    std::string id;
    bool consumable = true;
    // The price as shown ("$4.99") and what is bought ("550 diamonds"), for the dialog.
    std::string priceText;
    std::string label;
};

// A completed purchase. It stays unfinished until the game says it has granted it. A deferred one
// (pending) waits for the store to complete or refuse it, and is kept across restarts meanwhile.
struct StoreReceipt {
    std::string transactionId;
    std::string productId;
    bool finished = false;
    bool pending = false;
};

// What a confirmed purchase ends in; tests pick it, the game always completes.
enum class StoreOutcome { Complete, Fail, Pending };

// The receipt list lives in its own file beside the save, rewritten whole through a temporary file and
// a rename, so a kill leaves either the old list or the new one. A completed purchase is written to the
// list before the game hears of it, and marked finished only when the game has granted it: a game
// killed in between hears of it again from DeliverUnfinished at its next start. A deferred purchase is
// on the list too, so that one the game was killed over still completes (once) or fails afterwards.
class SandboxStore {
public:
    static constexpr const char* kReceiptFile = "store_receipts.json";

    SandboxStore() = default;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Registers the products and reads the receipt list in `folder` (empty: receipts kept in memory).
    void Init(std::vector<StoreProduct> products, const std::filesystem::path& folder);
    bool IsReady() const { return m_ready; }
    void SetDialog(IStoreDialog* dialog) { m_dialog = dialog; }
    void SetOutcome(StoreOutcome outcome) { m_outcome = outcome; }

    // Asks the dialog; a yes ends as the outcome says, a no is cancelled (reported as failed). Not ready,
    // unknown product, no dialog, or a purchase already waiting for the dialog: failed at once.
    void Purchase(std::string_view productId);
    // The deferred purchase of the product (if any) ends: completed or failed.
    void CompletePending(std::string_view productId);
    void FailPending(std::string_view productId);
    bool IsPending(std::string_view productId) const;
    std::size_t PendingCount() const;

    // The game has granted the purchase: the receipt is kept, marked finished.
    void FinishTransaction(std::string_view transactionId);
    // Raises onPurchased again for every completed receipt not yet finished.
    void DeliverUnfinished();
    // Reads the receipt list again, as a store asked to restore asks its server (the list may have been
    // written by another copy of the game on this account).
    void Restore();
    // Products of finished receipts of non-consumables: what a new save gets back.
    std::vector<std::string> OwnedNonConsumables() const;

    const std::vector<StoreReceipt>& Receipts() const { return m_receipts; }
    const StoreProduct* Find(std::string_view productId) const;
    std::filesystem::path ReceiptPath() const;

    std::function<void(const StoreReceipt&)> onPurchased;
    std::function<void(std::string_view productId)> onFailed;
    std::function<void(std::string_view productId)> onPending;

private:
    void Answer(const StoreProduct& product, bool yes);
    void Complete(const StoreProduct& product);
    void Load();
    bool Save() const;
    std::string NextTransactionId();

    std::vector<StoreProduct> m_products;
    std::vector<StoreReceipt> m_receipts;
    std::filesystem::path m_folder;
    IStoreDialog* m_dialog = nullptr;
    StoreOutcome m_outcome = StoreOutcome::Complete;
    bool m_ready = false;
    bool m_asking = false;
    std::uint64_t m_counter = 0;
};
