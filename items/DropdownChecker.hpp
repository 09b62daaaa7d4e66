#pragma once
// The forge's material list: twenty materials in Material order, opened at the player's material
// (level / 50), with localized option texts; the selected material's recipes go into the recipe slots.

#include "core/InventoryItem.hpp"
#include "items/CraftItemSlot.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Dropdown.hpp"

#include <array>
#include <string>
#include <vector>

// One material's recipes: entry k is what recipe slot k makes.
struct SubList {
    std::string name;
    std::vector<const InventoryItem*> list;
};

class DropdownChecker : public eng::Component {
  public:
    static constexpr int kLevelsPerMaterial = 50;
    static const std::array<const char*, kMaterialCount> RusOre, UaOre, IndOre;

    std::vector<eng::Ref<CraftItemSlot>> craftItems;
    std::vector<SubList> oreSats; // by option (Material order)
    std::vector<eng::Ref<eng::GameObject>> locks;
    eng::Ref<eng::Dropdown> dropdown;

    void Start() override;
    // Loads the selected material's recipes into the slots.
    void OnChanged();
};
