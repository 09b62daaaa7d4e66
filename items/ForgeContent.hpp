#pragma once
// The forge's authored numbers (assets/content/forge.json): ore per recipe by equipment type, the gold
// price steps of more inventory places, and the ore offered for an ad. Recipes themselves come from the
// catalogue: material m's recipe k is the wearable of that material and of Type k.

#include "core/InventoryItem.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class ForgeContent {
  public:
    std::array<int, kTypeCount> craftCost{};
    std::vector<std::string> slotPrices; // at most eight
    int adAmount = 0;
    float adReloadTime = 0.0f;

    static std::filesystem::path DefaultFile();
    // Throw ContentError naming the file, the line and the field.
    static ForgeContent Parse(const std::string& file, const std::string& text);
    static ForgeContent Load(const std::filesystem::path& file);

    // Recipe k of material m: the catalogue id of the wearable of that material and Type k, or 0.
    static int RecipeItem(const std::vector<InventoryItem>& catalogue, Material m, Type t);
};
