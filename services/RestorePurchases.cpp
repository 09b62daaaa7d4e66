/*
 * Hides the button at Start when there is no store manager or it cannot restore; a click passes
 * the request on.
 */
#include "services/RestorePurchases.hpp"

#include "platform/engine/GameObject.hpp"
#include "services/IAPManager.hpp"

void RestorePurchases::Start() {
    if (!IAPManager::instance || !IAPManager::instance->SupportsRestore()) gameObject()->SetActive(false);
}

void RestorePurchases::ClickRestorePurchaseButton() {
    if (IAPManager::instance) IAPManager::instance->RestorePurchases();
}
