#pragma once
// The item catalogue (`allItems` of the save store), read from assets/content/items.json and
// checked once at load: 180 entries, entry i has id i, entry 0 is the empty item, and the ids the
// code relies on (ores, potions, helpers, chests, key) hold what the code expects. A bad file throws
// ContentError naming the file and the field ("/items/17/stats/damage").
#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ItemCatalogue {
  public:
    static std::filesystem::path DefaultFile();

    // When iconDir is given, every icon must exist there as <icon>.svg.
    static std::vector<InventoryItem>
    Load(const std::filesystem::path& file,
         const std::optional<std::filesystem::path>& iconDir = std::nullopt);
    // The shipped catalogue, with icons checked against assets/icons.
    static std::vector<InventoryItem> LoadDefault();
    static std::vector<InventoryItem>
    Parse(const std::string& file, const std::string& text,
          const std::optional<std::filesystem::path>& iconDir = std::nullopt);
};
