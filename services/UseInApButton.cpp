/*
 * Looks up the button's product by id and starts its purchase, doing nothing when no store manager
 * exists.
 */
#include "services/UseInApButton.hpp"

#include "services/IAPManager.hpp"

void UseInApButton::UseButton(int id) {
    if (id < 0 || id >= static_cast<int>(IAPManager::kButtonProducts.size()) || !IAPManager::instance) return;
    IAPManager::instance->BuyProductID(IAPManager::kButtonProducts[static_cast<std::size_t>(id)]);
}
