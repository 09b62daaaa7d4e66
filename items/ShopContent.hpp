#pragma once
// The shop's authored offers (assets/content/shop.json): the offers of the potion, helper and chest
// sections, the ad offers, and the price of the armory's gear. The gear itself comes from the
// catalogue: the seven pieces of the player's material, and in the armory also those of the next one.

#include "core/InventoryItem.hpp"

#include <array>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

struct ShopOffer {
    int id = 0;
    std::string itemCost = "0";
    int mult = 1;
    bool diamonds = false;
    int maxItems = INT_MAX;
    int level = 0; // locked below this level
    // A daily limit: after `canBuy` purchases the offer closes until the next 09:00 local time.
    // `daily` is the prefix of its stored keys; empty for an offer without a limit.
    std::string daily;
    int canBuy = 0;
};

struct ShopAdOffer {
    std::string section;
    int itemId = 0;
    int pairItemId = 0; // a pack for an ad: one each of itemId and pairItemId, amount unused
    int amount = 1;
    std::string namer; // the cooldown's storage key
    float reloadTime = 0.0f;
};

class ShopContent {
  public:
    static constexpr std::size_t kSectionOffers = 11; // offers of a section beside its ad offer

    int gearMult = 1;     // level-price multiplier of the gear of the player's material
    int nextGearMult = 1; // and of the next material's
    std::vector<ShopOffer> potions, helpers, chests;
    std::vector<ShopAdOffer> adOffers;

    static std::filesystem::path DefaultFile();
    // Throws ContentError naming the file and field.
    static ShopContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static ShopContent Load(const std::filesystem::path& file);

    // The material of the gear a player of `level` can wear: the highest whose helmet's level it has.
    static Material GearMaterial(const std::vector<InventoryItem>& catalogue, int level);
    // The catalogue ids of material m's gear, in Type order; 0 where the catalogue has none.
    static std::array<int, kTypeCount> GearOf(const std::vector<InventoryItem>& catalogue, Material m);
};
