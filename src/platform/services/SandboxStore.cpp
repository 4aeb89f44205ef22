// SandboxStore: a confirmation dialog instead of a payment; receipts kept in their own file.
#include "platform/services/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/services/IStoreDialog.h"

// Imitates a store: Purchase asks the player through a dialog, and Answer completes, fails or
// defers the purchase as m_outcome says. A change to the receipts is saved before the game hears
// of it and taken back in memory if Save fails. A completed receipt goes out through onPurchased
// and counts as unfinished until FinishTransaction gets its id; DeliverUnfinished hands out those
// still open. The products are set before Load runs, because Load leaves out receipts whose
// product Find does not know.
void SandboxStore::Init(std::vector<StoreProduct> products, const std::filesystem::path& folder) {
    m_products = std::move(products);
    m_folder = folder;
    m_receipts.clear();
    Load();
    m_ready = true;
}

// An empty folder gives an empty path, which means receipts are kept in memory only: Load reads
// nothing and Save reports success.
std::filesystem::path SandboxStore::ReceiptPath() const {
    return m_folder.empty() ? std::filesystem::path{} : m_folder / kReceiptFile;
}

// The pointer leads into m_products, so it holds only until Init replaces the list.
const StoreProduct* SandboxStore::Find(std::string_view productId) const {
    for (const StoreProduct& p : m_products)
        if (p.id == productId) return &p;
    return nullptr;
}

void SandboxStore::Purchase(std::string_view productId) {
    const StoreProduct* product = m_ready ? Find(productId) : nullptr;
    // One dialog at a time for the whole store. A deferred purchase blocks only its own product,
    // until CompletePending or FailPending settles it.
    if (product == nullptr || m_dialog == nullptr || m_asking || IsPending(productId)) {
        Log::WarningF("Store: purchase of {} refused ({})", productId,
                      !m_ready              ? "store not ready"
                      : product == nullptr  ? "unknown product"
                      : m_dialog == nullptr ? "no dialog"
                                            : "already in progress");
        if (onFailed) onFailed(productId);
        return;
    }
    // Set before Confirm, because the dialog may answer inside the call; set afterwards, it would
    // stay true and block later purchases.
    m_asking = true;
    const std::string id = product->id;
    // The answer may come much later, so it carries the id and looks the product up again in case
    // Init has replaced the list. It also holds this store's pointer, so the store must outlive an
    // open dialog.
    const bool shown = m_dialog->Confirm(*product, [this, id](bool yes) {
        m_asking = false;
        if (const StoreProduct* p = Find(id)) Answer(*p, yes);
    });
    // A dialog that returns false must not call the answer as well, or the purchase would be
    // reported twice.
    if (!shown) {
        m_asking = false;
        if (onFailed) onFailed(id);
    }
}

void SandboxStore::Answer(const StoreProduct& product, bool yes) {
    if (!yes) {
        Log::InfoF("Store: purchase of {} cancelled", product.id);
        if (onFailed) onFailed(product.id);
        return;
    }
    // The configured outcome matters only after the player has said yes; a cancel ends above as a
    // failure.
    switch (m_outcome) {
    case StoreOutcome::Complete:
        Complete(product);
        break;
    case StoreOutcome::Fail:
        Log::InfoF("Store: purchase of {} failed", product.id);
        if (onFailed) onFailed(product.id);
        break;
    case StoreOutcome::Pending: {
        // The two flags are finished and pending. The receipt stays in the list and on disk until
        // CompletePending or FailPending is called for the product.
        m_receipts.push_back({NextTransactionId(), product.id, false, true});
        // A deferral the store cannot keep would be forgotten by the next start: it fails now instead.
        if (!Save()) {
            // Save does not change the list, so the last entry is still the one just added.
            m_receipts.pop_back();
            if (onFailed) onFailed(product.id);
            break;
        }
        Log::InfoF("Store: purchase of {} deferred ({})", product.id, m_receipts.back().transactionId);
        if (onPending) onPending(product.id);
        break;
    }
    }
}

namespace {
auto PendingOf(std::vector<StoreReceipt>& receipts, std::string_view productId) {
    return std::find_if(receipts.begin(), receipts.end(),
                        [&](const StoreReceipt& r) { return r.pending && r.productId == productId; });
}
} // namespace

bool SandboxStore::IsPending(std::string_view productId) const {
    return std::any_of(m_receipts.begin(), m_receipts.end(),
                       [&](const StoreReceipt& r) { return r.pending && r.productId == productId; });
}

std::size_t SandboxStore::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_receipts.begin(), m_receipts.end(), [](const StoreReceipt& r) { return r.pending; }));
}

void SandboxStore::CompletePending(std::string_view productId) {
    auto it = PendingOf(m_receipts, productId);
    if (it == m_receipts.end()) return;
    // Changed before saving because Save writes the whole list as it stands in memory.
    it->pending = false;
    // Completed on disk before the game hears of it; not written, it stays deferred.
    if (!Save()) {
        it->pending = true;
        return;
    }
    // A copy, because the onPurchased handler may start another purchase, and a growing list would
    // leave the iterator dangling.
    const StoreReceipt receipt = *it;
    Log::InfoF("Store: deferred purchase of {} completed ({})", receipt.productId, receipt.transactionId);
    if (onPurchased) onPurchased(receipt);
}

void SandboxStore::FailPending(std::string_view productId) {
    auto it = PendingOf(m_receipts, productId);
    if (it == m_receipts.end()) return;
    const StoreReceipt receipt = *it;
    m_receipts.erase(it);
    if (!Save()) {
        // Put back at the end, so the order can change: failing the first of A, B, C leaves B, C,
        // A when the write does not succeed.
        m_receipts.push_back(receipt);
        return;
    }
    Log::InfoF("Store: deferred purchase of {} failed", receipt.productId);
    if (onFailed) onFailed(receipt.productId);
}

void SandboxStore::Complete(const StoreProduct& product) {
    // Starts unfinished, so DeliverUnfinished hands it out again if the game stops before calling
    // FinishTransaction.
    StoreReceipt receipt{NextTransactionId(), product.id, false, false};
    m_receipts.push_back(receipt);
    // The receipt is on disk before the game hears of the purchase, or the game hears nothing: a
    // purchase that cannot be recorded is not made.
    if (!Save()) {
        m_receipts.pop_back();
        if (onFailed) onFailed(product.id);
        return;
    }
    Log::InfoF("Store: purchase of {} completed ({})", product.id, receipt.transactionId);
    if (onPurchased) onPurchased(receipt);
}

void SandboxStore::FinishTransaction(std::string_view transactionId) {
    for (StoreReceipt& r : m_receipts) {
        // An unknown or already finished id changes nothing and does not rewrite the file.
        if (r.transactionId != transactionId || r.finished) continue;
        r.finished = true;
        // Not written: it stays unfinished and is heard of again at the next start.
        if (!Save()) r.finished = false;
        return;
    }
}

void SandboxStore::DeliverUnfinished() {
    // A copy: the game finishes receipts while it hears of them.
    const std::vector<StoreReceipt> receipts = m_receipts;
    // Deferred receipts are held back, since their purchase has not completed. An unfinished one
    // is handed out again on every call.
    for (const StoreReceipt& r : receipts)
        if (!r.finished && !r.pending && onPurchased) onPurchased(r);
}

void SandboxStore::Restore() {
    // Without a file there is nothing to read back, and clearing the list would lose the receipts
    // held in memory.
    if (!m_ready || ReceiptPath().empty()) return;
    // Load appends to the list, so without this each receipt would appear twice.
    m_receipts.clear();
    Load();
    Log::InfoF("Store: {} receipts restored", m_receipts.size());
}

// Lists each product once, in the order of its first finished receipt: finished receipts for A, B
// and A give A, B. A purchase counts only after FinishTransaction.
std::vector<std::string> SandboxStore::OwnedNonConsumables() const {
    std::vector<std::string> owned;
    for (const StoreReceipt& r : m_receipts) {
        const StoreProduct* p = Find(r.productId);
        if (r.finished && p != nullptr && !p->consumable &&
            std::find(owned.begin(), owned.end(), r.productId) == owned.end())
            owned.push_back(r.productId);
    }
    return owned;
}

std::string SandboxStore::NextTransactionId() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::string id;
    // The counter separates ids made in the same millisecond: from 3, two purchases at 5000 end in
    // 5000-4 and 5000-5. The loop moves on if a receipt already has the id, as can happen when the
    // clock is set back between runs.
    do {
        id = fmt::format("sandbox-{}-{}", ms, ++m_counter);
    } while (std::any_of(m_receipts.begin(), m_receipts.end(),
                         [&](const StoreReceipt& r) { return r.transactionId == id; }));
    return id;
}

void SandboxStore::Load() {
    const std::filesystem::path path = ReceiptPath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed or empty text gives a discarded value. That is not an
    // array, so it ends in the warning below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_array()) {
        Log::WarningF("Store: the receipt list {} is not a JSON list; starting with none", path.string());
        return;
    }
    for (const nlohmann::json& e : j) {
        // Each contains test comes before the lookup, because reading a missing key of a constant
        // object is not allowed. The pending field may be absent, as Save writes it only when it
        // is true.
        const bool wellFormed =
            e.is_object() && e.contains("transactionId") && e["transactionId"].is_string() &&
            e.contains("productId") && e["productId"].is_string() && e.contains("finished") &&
            e["finished"].is_boolean() && (!e.contains("pending") || e["pending"].is_boolean());
        // A receipt left out here is missing from memory, and therefore also from the file after
        // the next Save.
        if (!wellFormed || Find(e["productId"].get<std::string>()) == nullptr) {
            Log::WarningF("Store: a receipt of {} is damaged or of no product; left out", path.string());
            continue;
        }
        m_receipts.push_back({e["transactionId"].get<std::string>(), e["productId"].get<std::string>(),
                              e["finished"].get<bool>(), e.value("pending", false)});
    }
}

bool SandboxStore::Save() const {
    const std::filesystem::path path = ReceiptPath();
    // Success, so that purchases work in a store that has no folder.
    if (path.empty()) return true;
    nlohmann::json j = nlohmann::json::array();
    for (const StoreReceipt& r : m_receipts) {
        nlohmann::json e = {
            {"transactionId", r.transactionId}, {"productId", r.productId}, {"finished", r.finished}};
        if (r.pending) e["pending"] = true;
        j.push_back(std::move(e));
    }
    const std::string text = j.dump(1);
    std::filesystem::path temp = path;
    // The list is written beside the real file and renamed over it at the end, so a stop halfway
    // leaves the old list whole.
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fflush passes the C buffer to the system and fsync passes it to the disk. Both come before
    // the rename, so the real name does not point at data still waiting to be written.
    if (ok) ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // fclose stands first in the condition so that the file is closed even after a failed write;
    // its own error counts too.
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        Log::ErrorF("Store: could not write the receipt list {}", path.string());
        // This reuses ec, which no longer matters: the save has failed whether or not the
        // temporary file can be removed.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
