#pragma once
// The forge (scene 5): the material list opened at the player's material, the seven recipes of the
// chosen material with the ore held and needed, the confirmation panel with its craft button, and the
// not-enough-ore and full-inventory notices.

#include "frontend/ContentRegistry.hpp"
#include "items/CraftItemSlot.hpp"
#include "items/DropdownChecker.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"

#include <vector>

class ForgeScene : public eng::Component {
  public:
    static constexpr int kIndex = 5;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static ForgeScene* Find();

    eng::Ref<DropdownChecker> materials;
    eng::Ref<eng::Dropdown> dropdown;
    std::vector<eng::Ref<CraftItemSlot>> recipes;
    std::vector<eng::Ref<eng::GameObject>> recipeRows;
    eng::Ref<eng::GameObject> craftPanel, noOre, inventoryFull, crafted, homeButton;
    eng::Ref<eng::Button> craftButton;
};
