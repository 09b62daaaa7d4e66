/*
 * Simulates a store by turning requests into closures on queue_, which Poll runs later.
 * InitiatePurchase opens a confirmation, Answer closes it, and the outcome is queued as a delivery
 * or a failure. Deliver hands the product to the listener and remembers in unconfirmed_ what was
 * answered Pending. Queued closures capture this, so the object must stay in place while they
 * wait.
 */
#include "platform/services/SandboxPurchaseStore.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <system_error>

namespace eng {

SandboxPurchaseStore::SandboxPurchaseStore(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
    ReadOwned();
}

void SandboxPurchaseStore::InitializeServices(const std::string& /*environment*/,
                                              std::function<void(bool ok)> done) {
    Queue([this, done = std::move(done)] {
        // failServices is read when the report runs, not when it is queued.
        if (done) done(!failServices);
    });
}

void SandboxPurchaseStore::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
    // Only the address is kept, so the listener must call RemoveListener before it is destroyed.
    listener_ = &listener;
    initialized_ = false;
    products_.clear();
    for (ProductDefinition& d : products) {
        Product p;
        // Reads d.id before the next line moves d away.
        p.storeSpecificId = kStorePrefix + d.id;
        p.definition = std::move(d);
        p.availableToPurchase = true;
        products_.push_back(std::move(p));
    }
    Queue([this] {
        if (!listener_) return;
        if (failInitialize || products_.empty()) {
            listener_->OnInitializeFailed(failInitialize ? InitializationFailureReason::PurchasingUnavailable
                                                         : InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the callback, so the listener can start a purchase from inside OnInitialized.
        initialized_ = true;
        listener_->OnInitialized(*this, *this);
        // What the game took but did not finish with comes again, as a phone's store does.
        for (const std::string& id : std::set<std::string>(unconfirmed_))
            Deliver(id);
    });
}

void SandboxPurchaseStore::RemoveListener(IStoreListener& listener) {
    // A listener that has already been replaced cannot detach its successor.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    initialized_ = false;
    awaiting_.reset();
}

void SandboxPurchaseStore::Poll() {
    // Reports made while these run wait for the next call.
    std::deque<std::function<void()>> now;
    // Running from a local queue also keeps the loop valid, since a report that pushes to queue_
    // would invalidate its iterators.
    now.swap(queue_);
    for (auto& report : now)
        report();
}

const Product* SandboxPurchaseStore::WithID(std::string_view id) const {
    // The pointer leads into products_, so it is good only until the next Initialize.
    for (const Product& p : products_)
        if (p.id() == id) return &p;
    return nullptr;
}

const Product* SandboxPurchaseStore::awaiting() const {
    return awaiting_ ? WithID(*awaiting_) : nullptr;
}

void SandboxPurchaseStore::InitiatePurchase(const Product& product) {
    const std::string id = product.id();
    // The caller's product serves only for its identifier; type and availability come from the
    // store's own list. Each refusal below is queued, so the caller hears of it at a later Poll.
    const Product* known = WithID(id);
    if (!initialized()) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    if (awaiting_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    if (!known || !known->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
    if (known->definition.type == ProductType::NonConsumable && owned_.contains(id))
        return Fail(id, PurchaseFailureReason::DuplicateTransaction);
    if (!confirm) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    // Set before confirm runs, so a dialog may call Answer straight away.
    awaiting_ = id;
    confirm(*known);
}

void SandboxPurchaseStore::Answer(Reply reply) {
    if (!awaiting_) return;
    const std::string id = *awaiting_;
    // Cleared first, so a second answer to the same dialog does nothing.
    awaiting_.reset();
    const Product* product = WithID(id);
    if (!product) return;
    switch (reply) {
    case Reply::Buy:
        if (product->definition.type == ProductType::NonConsumable) {
            // Ownership is recorded before the delivery is queued, so if the game stops before the
            // next Poll, a restore can still deliver the product. Consumables are not recorded.
            owned_.insert(id);
            WriteOwned();
        }
        Queue([this, id] { Deliver(id); });
        break;
    case Reply::Cancel:
        Fail(id, PurchaseFailureReason::UserCancelled);
        break;
    case Reply::Fail:
        Fail(id, PurchaseFailureReason::PaymentDeclined);
        break;
    }
}

void SandboxPurchaseStore::ConfirmPendingPurchase(const Product& product) {
    unconfirmed_.erase(product.id());
}

void SandboxPurchaseStore::RestoreTransactions(std::function<void(bool success)> done) {
    Queue([this, done = std::move(done)] {
        if (!initialized()) {
            if (done) done(false);
            return;
        }
        // Loops over a copy, so a purchase answered inside a callback does not join this round.
        // Owned products missing from the current list are skipped but stay owned.
        for (const std::string& id : std::set<std::string>(owned_))
            if (WithID(id)) Deliver(id);
        if (done) done(true);
    });
}

void SandboxPurchaseStore::Deliver(const std::string& id) {
    const Product* product = WithID(id);
    if (!listener_ || !product) return;
    // Changes unconfirmed_, which is why Initialize loops over a copy of it. A product answered
    // Complete on redelivery leaves the set.
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Pending)
        unconfirmed_.insert(id);
    else
        unconfirmed_.erase(id);
}

void SandboxPurchaseStore::Fail(const std::string& id, PurchaseFailureReason reason) {
    Queue([this, id, reason] {
        if (!listener_) return;
        if (const Product* product = WithID(id)) {
            listener_->OnPurchaseFailed(*product, reason);
            return;
        }
        // The listener still needs a Product to hear about an unknown identifier. This one lives
        // only for the duration of the call.
        Product unknown;
        unknown.definition.id = id;
        unknown.storeSpecificId = kStorePrefix + id;
        listener_->OnPurchaseFailed(unknown, reason);
    });
}

// Needs dir_ to be set, as the constructor that calls it ensures. A missing file simply leaves
// owned_ empty.
void SandboxPurchaseStore::ReadOwned() {
    std::ifstream in(*dir_ / OwnedFileName);
    std::string line;
    while (std::getline(in, line)) {
        // Accepts lines ending in CR LF, so the identifier matches without the CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) owned_.insert(line);
    }
}

void SandboxPurchaseStore::WriteOwned() const {
    if (!dir_) return;
    // A new file beside the old one, then renamed over it: a crash leaves one or the other.
    const std::filesystem::path file = *dir_ / OwnedFileName;
    // Kept in the same folder so that the rename stays within one file system.
    const std::filesystem::path temp = *dir_ / (std::string(OwnedFileName) + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const std::string& id : owned_)
            out << id << '\n';
        // Flushed before the check, because a write error may show only once the buffer is written
        // out. The stream then closes at the end of the block, before the rename.
        out.flush();
        if (!out) {
            std::cerr << "sandbox store: could not write " << temp << '\n';
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) std::cerr << "sandbox store: could not replace " << file << ": " << ec.message() << '\n';
}

} // namespace eng
