#pragma once
// The in-app purchase store the game sells its products through. A phone build puts its platform's
// store behind IPurchaseStore; the desktop build uses SandboxPurchaseStore. The store reports to one
// listener, and every report reaches it from Poll(), which the game calls from its main loop: on the
// main thread, never inside the call that started the operation.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ProductType { Consumable, NonConsumable };

// A product as the game configures it.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store knows it.
struct Product {
    ProductDefinition definition;
    std::string storeSpecificId; // the store's own name for it
    bool availableToPurchase = false;

    const std::string& id() const { return definition.id; }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

// What the listener answers to a delivered purchase: Complete, and the store never delivers it again;
// Pending, and the store delivers it again at its next start until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

class IStoreController {
  public:
    virtual ~IStoreController() = default;
    // nullptr when the store has no product of that identifier.
    virtual const Product* WithID(std::string_view id) const = 0;
    virtual void InitiatePurchase(const Product& product) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// The store's extras. Restoring earlier purchases on request: the stores that restore by themselves
// have no such operation (CanRestoreTransactions false).
class IExtensionProvider {
  public:
    virtual ~IExtensionProvider() = default;
    virtual bool CanRestoreTransactions() const = 0;
    // Earlier one-time purchases arrive again through ProcessPurchase, then `done` reports whether the
    // store could look them up.
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IPurchaseStore {
  public:
    virtual ~IPurchaseStore() = default;
    // Starts the platform's service layer for `environment`; `done` reports whether it started.
    virtual void InitializeServices(const std::string& environment, std::function<void(bool ok)> done) = 0;
    // Starts the store with the game's products; the listener hears OnInitialized or OnInitializeFailed.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) = 0;
    // The listener goes away: nothing more reaches it.
    virtual void RemoveListener(IStoreListener& listener) = 0;
    // Whether this platform's store restores purchases on request (see IExtensionProvider).
    virtual bool SupportsRestore() const = 0;
    virtual std::string PlatformName() const = 0;
    // Delivers the queued reports in the order they were made.
    virtual void Poll() = 0;
};

} // namespace eng
