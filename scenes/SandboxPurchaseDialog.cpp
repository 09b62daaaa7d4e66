/*
 * Connects the sandbox store to a panel: Awake hands the store a callback that leads to Ask, the
 * reply goes back through Answer, and OnDestroy takes the callback away again.
 */
#include "scenes/SandboxPurchaseDialog.hpp"

#include "scenes/StoreCaption.hpp"
#include "services/IAPManager.hpp"

void SandboxPurchaseDialog::Awake() {
    if (!sandbox) return;
    current = this;
    const eng::Ref<SandboxPurchaseDialog> self = this;
    sandbox->confirm = [self](const eng::Product& p) {
        if (self) self->Ask(p);
    };
}

void SandboxPurchaseDialog::OnDestroy() {
    // If a newer dialog has taken over, the callback is now its own, and clearing it here would
    // cut it off.
    if (!sandbox || current != this) return;
    current = nullptr;
    if (sandbox->awaiting()) sandbox->Answer(eng::SandboxPurchaseStore::Reply::Cancel);
    sandbox->confirm = nullptr;
}

void SandboxPurchaseDialog::Ask(const eng::Product& p) {
    const auto [key, args] = ProductName(p.id());
    ShowCaption(product.get(), key, args);
    if (panel) panel->SetActive(true);
}

void SandboxPurchaseDialog::Answer(eng::SandboxPurchaseStore::Reply reply) {
    // Hidden before the store hears the reply, so a question raised by that reply is not hidden
    // again.
    if (panel) panel->SetActive(false);
    if (sandbox) sandbox->Answer(reply);
}

std::pair<std::string, std::vector<std::string>> SandboxPurchaseDialog::ProductName(const std::string& id) {
    if (id == IAPManager::START_PACK) return {"store_pack_start", {}};
    if (id == IAPManager::ADVANCED_PACK) return {"store_pack_advanced", {}};
    if (id == IAPManager::LEGENDARY_PACK) return {"store_pack_legendary", {}};
    // "diam_N": N diamonds.
    const std::string prefix = "diam_";
    // "diam_500" gives the argument "500"; an unknown id is passed whole.
    if (id.rfind(prefix, 0) == 0) return {"store_diamonds", {id.substr(prefix.size())}};
    return {"store_diamonds", {id}};
}
