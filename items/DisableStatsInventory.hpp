#pragma once
// Closes the item panels when the inventory they belong to is hidden.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

class DisableStatsInventory : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> gameDis;

    void OnDisable() override {
        for (const auto& obj : gameDis)
            if (obj) obj->SetActive(false);
    }
};
