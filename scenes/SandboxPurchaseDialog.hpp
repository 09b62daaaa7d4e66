#pragma once
// The confirmation every purchase of the sandbox store asks for (assets/ui/sandbox_store.json): the
// product, the reminder that no money is taken, and buy, cancel or fail. While it lives it is the
// sandbox's way to ask; a purchase still waiting when it goes is cancelled.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/services/SandboxPurchaseStore.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <utility>
#include <vector>

class SandboxPurchaseDialog : public eng::Component {
  public:
    eng::SandboxPurchaseStore* sandbox = nullptr; // outlives the scene
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> product;

    // The dialog the sandbox asks through: the newest (a rebuilt scene's comes before the old one goes).
    static inline SandboxPurchaseDialog* current = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Ask(const eng::Product& p);
    void Answer(eng::SandboxPurchaseStore::Reply reply);

    // The caption key and its arguments that name a product to the player.
    static std::pair<std::string, std::vector<std::string>> ProductName(const std::string& id);
};
