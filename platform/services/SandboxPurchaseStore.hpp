#pragma once
// The desktop build's purchase store: a sandbox in which no money is ever taken. Every purchase waits
// for the player's answer in a confirmation dialog (buy, cancel or fail), which the game shows through
// `confirm` and answers with Answer(). The one-time products bought are remembered in a file of the
// data folder, so a restore can deliver them again; without a folder they last for the run.

#include "platform/services/PurchaseStore.hpp"

#include <deque>
#include <filesystem>
#include <optional>
#include <set>

namespace eng {

class SandboxPurchaseStore final : public IPurchaseStore, public IStoreController, public IExtensionProvider {
  public:
    static constexpr const char* OwnedFileName = "store-sandbox.txt";
    static constexpr const char* kStorePrefix = "sandbox."; // a product's store-specific identifier

    enum class Reply { Buy, Cancel, Fail };

    SandboxPurchaseStore() = default;
    explicit SandboxPurchaseStore(std::filesystem::path dataDir);

    // Shows the confirmation of `product`; empty when no dialog can be shown, and purchases then fail.
    std::function<void(const Product& product)> confirm;
    // The player's answer to the open confirmation; ignored when none is open.
    void Answer(Reply reply);
    // The product whose confirmation is open, or nullptr.
    const Product* awaiting() const;

    // Test switches.
    bool failServices = false;
    bool failInitialize = false;

    // The one-time products bought in the sandbox, by identifier.
    const std::set<std::string>& owned() const { return owned_; }
    bool initialized() const { return listener_ != nullptr && initialized_; }

    // IPurchaseStore
    void InitializeServices(const std::string& environment, std::function<void(bool ok)> done) override;
    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) override;
    void RemoveListener(IStoreListener& listener) override;
    bool SupportsRestore() const override { return true; }
    std::string PlatformName() const override { return "DesktopSandbox"; }
    void Poll() override;

    // IStoreController
    const Product* WithID(std::string_view id) const override;
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;

    // IExtensionProvider
    bool CanRestoreTransactions() const override { return true; }
    void RestoreTransactions(std::function<void(bool success)> done) override;

  private:
    void Deliver(const std::string& id);
    void Fail(const std::string& id, PurchaseFailureReason reason);
    void Queue(std::function<void()> report) { queue_.push_back(std::move(report)); }
    void ReadOwned();
    void WriteOwned() const;

    std::optional<std::filesystem::path> dir_;
    IStoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<Product> products_;
    std::set<std::string> owned_;
    std::set<std::string> unconfirmed_; // delivered, answered Pending
    std::optional<std::string> awaiting_;
    std::deque<std::function<void()>> queue_;
};

} // namespace eng
