#pragma once
// The battle's potion buttons as data (assets/content/potions.json): which kind each button drinks, its
// catalogue item, the key of its remaining time, its cooldown and size, and the free potion offer's rest.
// A bad file throws ContentError naming the file, the line and the field.

#include "timers/PoitionUse.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct PotionSlotDef {
    PoitionUse::Kind kind = PoitionUse::Kind::Hp;
    int item = 0;
    std::string key;
    float reloadTime = 0.0f;
    bool small = false;
    bool epic = false;
};

class PotionContent {
  public:
    static constexpr std::size_t kSlots = 4; // the battle screen has four potion buttons

    std::vector<PotionSlotDef> slots;
    std::string offerKey;
    float offerReloadTime = 0.0f;

    static PotionContent Parse(const std::string& file, const std::string& text);
    static PotionContent Load(const std::filesystem::path& file);
};
