/*
 * Subscribes at Start to the purchase manager's reports and turns each outcome into a caption on a
 * panel.
 */
#include "scenes/StoreNotice.hpp"

#include "scenes/StoreCaption.hpp"

void StoreNotice::Start() {
    // There is no later retry: without a manager at this moment no report reaches the notice.
    if (!IAPManager::instance) return;
    reports_ = IAPManager::instance->reported.Listen(
        [this](PurchaseOutcome outcome, const std::string&) { Show(outcome); });
}

void StoreNotice::Show(PurchaseOutcome outcome) {
    if (!panel) return;
    // Set before the panel opens, so the previous outcome's words are not shown.
    ShowCaption(text.get(), Caption(outcome));
    panel->SetActive(true);
}

const char* StoreNotice::Caption(PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::Granted:
        return "store_granted";
    case PurchaseOutcome::AlreadyBought:
        return "store_already";
    case PurchaseOutcome::Cancelled:
        return "store_cancelled";
    case PurchaseOutcome::Failed:
        return "store_failed";
    case PurchaseOutcome::Unavailable:
        return "store_unavailable";
    case PurchaseOutcome::Restored:
        return "store_restored";
    case PurchaseOutcome::RestoreFailed:
        return "store_restore_failed";
    }
    // Reached only by a value outside the listed outcomes.
    return "store_failed";
}
