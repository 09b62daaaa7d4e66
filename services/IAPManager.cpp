/*
 * Runs in-app purchases from start-up to payout. Start brings up the service layer, then registers
 * the products; once the store calls OnInitialized, BuyProductID can hand a product over, and the
 * result comes back later through ProcessPurchase or OnPurchaseFailed. A payout goes into the
 * inventory record first, then the screens refresh, the record is saved and the outcome is
 * reported. The controller and extension pointers are static, so IsInitialized needs no instance,
 * and OnDestroy of the live instance clears them.
 */
#include "services/IAPManager.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/DebugManager.hpp"
#include "progression/ProgressionKeys.hpp"
#include "services/InApChanger.hpp"
#include "services/InApPacksDisabler.hpp"

#include <algorithm>
#include <cstring>

namespace {

eng::DebugManager& Debug() {
    return eng::DebugManager::Current();
}

struct Bundle {
    const char* id;
    int diamonds;
};
// Both product registration and payout read this table, so a row's identifier is sold and paid
// from one place: diam_2500 matches the third row and pays 2500.
constexpr std::array<Bundle, 6> kBundles{{{IAPManager::DIAM_500, 500},
                                          {IAPManager::DIAM_1000, 1000},
                                          {IAPManager::DIAM_2500, 2500},
                                          {IAPManager::DIAM_5000, 5000},
                                          {IAPManager::DIAM_10000, 10000},
                                          {IAPManager::DIAM_25000, 25000}}};

// Gives `each` of all four kinds, so 5 adds 20 potions in total.
void AddPotions(InventorySaver& inv, int each) {
    for (int id : {IAPManager::_hpPotionId, IAPManager::_dmgPotionId, IAPManager::_missPotionId,
                   IAPManager::_critPotionId})
        inv.AddNoQuestions(id, each);
}

} // namespace

void IAPManager::Awake() {
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->DontDestroyOnLoad();
}

void IAPManager::Start() {
    // starting_ covers the time between the first request and the store's answer, when the
    // controller is still null and would not stop a second start.
    if (instance != this || m_StoreController || !store_ || starting_) return;
    starting_ = true;
    // The service layer first; the purchase store starts when it is up. A failure leaves the store
    // unstarted, and every purchase then says so.
    const eng::Ref<IAPManager> self = this;
    store_->InitializeServices("production", [self](bool ok) {
        // The answer may come after this component is gone; the Ref then tests false and nothing
        // is touched.
        if (!self) return;
        if (!ok) {
            self->starting_ = false;
            Debug().Log("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
            return;
        }
        std::vector<eng::ProductDefinition> products;
        // Packs are granted once and so are non-consumable; the bundles below are consumable,
        // which allows buying them again.
        for (const char* id : {START_PACK, ADVANCED_PACK, LEGENDARY_PACK})
            products.push_back({id, eng::ProductType::NonConsumable});
        for (const Bundle& b : kBundles)
            products.push_back({b.id, eng::ProductType::Consumable});
        self->store_->Initialize(*self.get(), std::move(products));
    });
}

void IAPManager::Update() {
    // The store's reports reach their listener here, on the main loop.
    if (instance == this && store_) store_->Poll();
}

void IAPManager::OnDestroy() {
    // A duplicate that lost the claim in Awake must not clear the pointers the live instance is
    // using.
    if (instance != this) return;
    if (store_) store_->RemoveListener(*this);
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    eng::ReleaseSingleInstance(instance, this);
}

bool IAPManager::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

// Keeps addresses only, so both objects must stay alive until OnDestroy clears the pointers.
void IAPManager::OnInitialized(eng::IStoreController& controller, eng::IExtensionProvider& extensions) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    starting_ = false;
    Debug().Log("OnInitialized: PASS");
}

void IAPManager::OnInitializeFailed(eng::InitializationFailureReason reason) {
    starting_ = false;
    Debug().Log(std::string("OnInitializeFailed InitializationFailureReason:") + eng::ReasonName(reason));
}

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Debug().Log("BuyProductID FAIL. Not initialized.");
        reported.Invoke(PurchaseOutcome::Unavailable, productId);
        return;
    }
    const eng::Product* product = m_StoreController->WithID(productId);
    if (product && product->availableToPurchase) {
        Debug().Log("Purchasing product asychronously: '" + productId + "'");
        m_StoreController->InitiatePurchase(*product);
        return;
    }
    Debug().Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    reported.Invoke(PurchaseOutcome::Unavailable, productId);
}

void IAPManager::OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) {
    Debug().LogFormat("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                      product.storeSpecificId, std::string(eng::ReasonName(reason)));
    // Failed is the fallback for every reason the tests below do not name.
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    if (reason == eng::PurchaseFailureReason::UserCancelled) outcome = PurchaseOutcome::Cancelled;
    if (reason == eng::PurchaseFailureReason::DuplicateTransaction) outcome = PurchaseOutcome::AlreadyBought;
    if (reason == eng::PurchaseFailureReason::PurchasingUnavailable ||
        reason == eng::PurchaseFailureReason::ProductUnavailable)
        outcome = PurchaseOutcome::Unavailable;
    reported.Invoke(outcome, product.id());
}

// Runs for new purchases and for packs delivered again by a restore. `pack` separates the two
// cases that pay nothing: a pack already held reports AlreadyBought, an unknown identifier reports
// Failed.
eng::PurchaseProcessingResult IAPManager::ProcessPurchase(const eng::Product& purchase) {
    const std::string& id = purchase.id();
    bool granted = false;
    bool pack = false;
    if (const auto* b =
            std::find_if(kBundles.begin(), kBundles.end(), [&](const Bundle& x) { return id == x.id; });
        b != kBundles.end()) {
        AddDiamonds(BigAmount(b->diamonds));
        granted = true;
    } else if (id == START_PACK || id == ADVANCED_PACK || id == LEGENDARY_PACK) {
        pack = true;
        granted = GrantPack(id);
    } else {
        Debug().Log("Purchase Failed");
    }
    // Refreshed after the grant so the screens read the new record, and also when nothing was
    // granted.
    UpdateCurrency();
    UpdatePacks();
    UpdateChangers();
    if (granted) {
        PlaySfx("Buy");
        // Saved before the method returns Complete, because the store will not deliver the
        // purchase again after that.
        InventorySaver::Store().CreateBackUpAndSave();
        Debug().Log("Purchase is successfully done id: " + id);
        reported.Invoke(PurchaseOutcome::Granted, id);
    } else {
        // Nothing was paid out, so nothing to back up: a restore of packs the record already holds
        // must not push the player's older backups out.
        PlaySfx("Click");
        reported.Invoke(pack ? PurchaseOutcome::AlreadyBought : PurchaseOutcome::Failed, id);
    }
    // Complete in every case, so the store never delivers it again.
    return eng::PurchaseProcessingResult::Complete;
}

// Each branch tests the pack's key first and sets it after the goods are added. Presence of the
// key counts, not its value. The last branch takes the identifier as LEGENDARY_PACK without
// testing it, so callers must pass only the three pack identifiers.
bool IAPManager::GrantPack(const std::string& id) {
    InventorySaver& inv = InventorySaver::Store();
    if (id == START_PACK) {
        if (inv.HasKey(ProgressionKeys::StarterPackBought)) {
            Debug().Log("Purchase Failed StarterPack was bought earlier");
            return false;
        }
        AddDiamonds(BigAmount(1000));
        inv.AddNoQuestions(_keyId, 10);
        AddPotions(inv, 5);
        inv.AddNoQuestions(GetOreId(0), 44);
        inv.SetInt(ProgressionKeys::StarterPackBought, 1);
        return true;
    }
    if (id == ADVANCED_PACK) {
        if (inv.HasKey(ProgressionKeys::AdvancedPackBought)) {
            Debug().Log("Purchase Failed AdvancedPack_Bought was bought earlier");
            return false;
        }
        AddDiamonds(BigAmount(2500));
        AddSkillPoints(50);
        inv.AddNoQuestions(_keyId, 25);
        AddPotions(inv, 10);
        inv.AddNoQuestions(GetOreId(0), 90);
        inv.SetInt(ProgressionKeys::AdvancedPackBought, 1);
        return true;
    }
    if (inv.HasKey(ProgressionKeys::LegendaryPackBought)) {
        Debug().Log("Purchase Failed LegendaryPack_Bought was bought earlier");
        return false;
    }
    AddDiamonds(BigAmount(6000));
    AddSkillPoints(100);
    // At level 120 this looks up 170 and gives ore 84; after AddLevel it would look up 220 and
    // give 85.
    inv.AddNoQuestions(GetOreId(50), 114); // the ore of the level the pack leads to, before it is raised
    AddLevel(50);
    inv.AddNoQuestions(_keyId, 50);
    AddPotions(inv, 20);
    inv.SetInt(ProgressionKeys::LegendaryPackBought, 1);
    return true;
}

void IAPManager::RestorePurchases() {
    if (!IsInitialized()) {
        Debug().Log("RestorePurchases FAIL. Not initialized.");
        reported.Invoke(PurchaseOutcome::RestoreFailed, "");
        return;
    }
    if (!SupportsRestore() || !m_StoreExtensionProvider->CanRestoreTransactions()) {
        Debug().Log("RestorePurchases FAIL. Not supported on this platform. Current = " +
                    (store_ ? store_->PlatformName() : std::string("none")));
        reported.Invoke(PurchaseOutcome::RestoreFailed, "");
        return;
    }
    Debug().Log("RestorePurchases started ...");
    const eng::Ref<IAPManager> self = this;
    m_StoreExtensionProvider->RestoreTransactions([self](bool success) {
        Debug().Log(std::string("RestorePurchases continuing: ") + (success ? "True" : "False") +
                    ". If no further messages, no purchases available to restore.");
        // Only the log line runs if the component was destroyed while the restore was under way.
        if (self)
            self->reported.Invoke(success ? PurchaseOutcome::Restored : PurchaseOutcome::RestoreFailed, "");
    });
}

// Diamonds are stored as text and added as BigAmount, so the total is not bound by the range of
// int; a missing key counts as 0.
void IAPManager::AddDiamonds(const BigAmount& value) {
    InventorySaver& inv = InventorySaver::Store();
    const BigAmount sum = BigAmount::Parse(inv.GetString(CoreKeys::Diamonds, "0")) + value;
    inv.SetString(CoreKeys::Diamonds, sum.ToString());
}

void IAPManager::AddSkillPoints(int value) {
    InventorySaver& inv = InventorySaver::Store();
    // Summed in 64 bits because the int sum could overflow; a total past INT32_MAX is stored as
    // INT32_MAX.
    const long long sum = static_cast<long long>(inv.GetInt(CoreKeys::SkillPoint, 0)) + value;
    inv.SetInt(CoreKeys::SkillPoint, static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

void IAPManager::AddLevel(int value) {
    InventorySaver& inv = InventorySaver::Store();
    // The sum is capped at kMaxLevel: level 980 plus 50 is stored as 1000, not 1030.
    const long long level = static_cast<long long>(inv.GetInt(CoreKeys::Level, 0)) + value;
    inv.SetInt(CoreKeys::Level, static_cast<int>(std::min<long long>(level, kMaxLevel)));
}

int IAPManager::GetOreId(int levelOffset) const {
    const long long level =
        static_cast<long long>(InventorySaver::Store().GetInt(CoreKeys::Level, 0)) + levelOffset;
    // Scans from the highest threshold down, so the first hit is the best ore reached: level 120
    // passes 100 at k = 2 and gives 83. Anything from 950 up gives 100, and a negative level falls
    // through to 81.
    for (int k = static_cast<int>(_oreLevels.size()) - 1; k >= 0; --k)
        if (level >= _oreLevels[static_cast<std::size_t>(k)]) return 81 + k;
    return 81;
}

void IAPManager::UpdateCurrency() {
    for (CurrencyViewer* viewer : eng::FindObjectsOfType<CurrencyViewer>())
        viewer->UpdateCurrency();
}

void IAPManager::UpdatePacks() {
    for (InApPacksDisabler* offer : eng::FindObjectsOfType<InApPacksDisabler>())
        offer->UpdateDisabler();
}

// The base UpdateSlider puts the slider back to 1, so a refresh also drops the lot count the
// player had chosen.
void IAPManager::UpdateChangers() {
    for (InApChanger* changer : eng::FindObjectsOfType<InApChanger>())
        changer->UpdateSlider();
}
