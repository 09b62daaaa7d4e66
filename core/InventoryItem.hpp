#pragma once
// One entry of the item catalogue: authored data, loaded with the game and never changed at run
// time. An item's id is its index in the catalogue.
#include <string>
#include <vector>

// The equipment places, in the order of the first seven places of the save record.
enum class Type : int { Helmet = 0, Male = 1, Pants = 2, Artifact = 3, Weapon = 4, Ring = 5, Diadem = 6 };
inline constexpr int kTypeCount = 7;

// What an item is made of; the ore of material m has id 81 + m.
enum class Material : int {
    Copper = 0,
    Tin,
    Iron,
    Lead,
    Silver,
    Gold,
    Platinum,
    Tungsten,
    Crimtane,
    Titanium,
    Fossil,
    Obsidian,
    Cobalt,
    Cryptolite,
    Adamantite,
    Mithril,
    Orichalcum,
    Chlorophyte,
    Pretos,
    Diamond,
};
inline constexpr int kMaterialCount = 20;

// What a worn item adds. Big amounts are decimal text; bad text counts as 0 where it is summed.
struct ItemStats {
    std::string health = "0";
    std::string damage = "0";
    int accur = 0;    // critical-chance bonus, percentage points
    int critMult = 0; // critical-multiplier bonus, percentage points
    std::string defence = "0";
};

struct ItemColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct InventoryItem {
    std::string name = "New Item";
    std::string icon;  // sprite name; empty for no picture
    bool suit = false; // wearable: never stacks, one piece per place
    bool ore = false;
    bool diamond = false; // a stack sells for diamonds instead of gold
    int level = 0;
    Type type = Type::Helmet;
    Material material = Material::Iron;
    ItemStats stats;
    std::string he = "0", da = "0", de = "0";
    std::string pay = "0"; // sale price of one item, decimal text
    ItemColor color;
    // One entry per language index (0 Russian, 1 English, 2 Ukrainian, 3 Hindi).
    std::vector<std::string> Description{"Введите описание", "Enter a description", "Введіть опис"};
    std::vector<std::string> Names{"Rus", "Eng", "Ua", "Ind"};
};

// Fixed ids the code relies on.
namespace ItemIds {
inline constexpr int Empty = 0;
inline constexpr int FirstOre = 81; // + Material
inline constexpr int HealthPotion = 101;
inline constexpr int DamagePotion = 102;
inline constexpr int MissPotion = 103;
inline constexpr int CritPotion = 104;
inline constexpr int FirstHelper = 153; // 153..156
inline constexpr int FirstChest = 157;  // 157..165
inline constexpr int LastChest = 165;
inline constexpr int Key = 179;
inline constexpr int Count = 180;
constexpr int Ore(Material m) {
    return FirstOre + static_cast<int>(m);
}
} // namespace ItemIds
