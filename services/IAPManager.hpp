#pragma once
// The in-app store: one per process, it survives scene loads. It starts the platform's purchase store,
// starts purchases for the store's buttons and grants the goods when the purchase store reports a
// completed purchase: six diamond bundles, bought any number of times, and three packs granted once.

#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/services/PurchaseStore.hpp"

#include <array>
#include <string>

// What the player is told about a purchase or a restore.
enum class PurchaseOutcome {
    Granted,       // the goods of `product` are in the record
    AlreadyBought, // a pack delivered again: nothing was paid out
    Cancelled,     // the player cancelled; nothing taken, nothing granted
    Failed,        // the store refused or failed; nothing granted
    Unavailable,   // the store is not started (yet), or does not sell the product
    Restored,      // a restore finished (every earlier pack has been delivered before this)
    RestoreFailed,
};

class IAPManager : public eng::Component, public eng::IStoreListener {
  public:
    static inline IAPManager* instance = nullptr;
    static inline eng::IStoreController* m_StoreController = nullptr;
    static inline eng::IExtensionProvider* m_StoreExtensionProvider = nullptr;

    static constexpr const char* START_PACK = "start_pack";
    static constexpr const char* ADVANCED_PACK = "advanced_pack";
    static constexpr const char* LEGENDARY_PACK = "legendary_pack";
    static constexpr const char* DIAM_500 = "diam_500";
    static constexpr const char* DIAM_1000 = "diam_1000";
    static constexpr const char* DIAM_2500 = "diam_2500";
    static constexpr const char* DIAM_5000 = "diam_5000";
    static constexpr const char* DIAM_10000 = "diam_10000";
    static constexpr const char* DIAM_25000 = "diam_25000";

    static constexpr int _hpPotionId = 101;
    static constexpr int _dmgPotionId = 102;
    static constexpr int _missPotionId = 103;
    static constexpr int _critPotionId = 104;
    static constexpr int _keyId = 179;
    // The level from which each ore (81 + k) is paid.
    static constexpr std::array<int, 20> _oreLevels{0,   50,  100, 150, 200, 250, 300, 350, 400, 450,
                                                    500, 550, 600, 650, 700, 750, 800, 850, 900, 950};
    static constexpr int kMaxLevel = 1000;

    // The products of the store's buttons, by button id 0 to 8.
    static constexpr std::array<const char*, 9> kButtonProducts{DIAM_500,   DIAM_1000,     DIAM_2500,
                                                                DIAM_5000,  DIAM_10000,    DIAM_25000,
                                                                START_PACK, ADVANCED_PACK, LEGENDARY_PACK};

    IAPManager() = default;
    // The store must outlive the component; nullptr runs without one (every purchase then fails).
    explicit IAPManager(eng::IPurchaseStore* store) : store_(store) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    static bool IsInitialized();
    // Whether this platform's store restores purchases on request.
    bool SupportsRestore() const { return store_ && store_->SupportsRestore(); }

    // Purchase-store callbacks.
    void OnInitialized(eng::IStoreController& controller, eng::IExtensionProvider& extensions) override;
    void OnInitializeFailed(eng::InitializationFailureReason reason) override;
    eng::PurchaseProcessingResult ProcessPurchase(const eng::Product& purchase) override;
    void OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) override;

    // Grants.
    void AddDiamonds(const BigAmount& value);
    void AddSkillPoints(int value);
    void AddLevel(int value);
    int GetOreId(int levelOffset) const;

    // The screens after any change of diamonds, packs or level.
    static void UpdateCurrency();
    static void UpdatePacks();
    static void UpdateChangers();

    // Every purchase and restore ends in one report, with the product's identifier (empty for a restore).
    eng::Event<PurchaseOutcome, const std::string&> reported;

  private:
    // Grants a pack unless its key marks it as granted; false when it was.
    bool GrantPack(const std::string& id);

    eng::IPurchaseStore* store_ = nullptr;
    bool starting_ = false;
};
