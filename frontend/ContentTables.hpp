#pragma once
// The game's content tables side by side, each as its own loader reads it. ContentRegistry keeps one set;
// a test that builds a scene on its own small tables copies the shipped set and replaces the ones it
// means to change.

#include "combat/EnemyContent.hpp"
#include "core/InventoryItem.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/TutorialContent.hpp"
#include "idle/CaveContent.hpp"
#include "idle/DailyContent.hpp"
#include "items/ChestContent.hpp"
#include "items/ForgeContent.hpp"
#include "items/PickAxeContent.hpp"
#include "items/ShopContent.hpp"
#include "magic/ParticleContent.hpp"
#include "magic/SpellContent.hpp"
#include "progression/LevelRegards.hpp"
#include "progression/RebirthContent.hpp"
#include "services/AchievementContent.hpp"
#include "services/OpenUrlForDiamonds.hpp"
#include "timers/PotionContent.hpp"
#include "world/MapContent.hpp"

#include <vector>

struct ContentTables {
    EnemyContent enemies;
    MapContent maps;
    std::vector<AchievementDef> achievements;
    std::vector<InventoryItem> items;
    ForgeContent forge;
    SpellContent spells;
    ParticleContent particles;
    std::vector<SocialLink> links;
    std::vector<Sound> sounds;
    CaveContent caves;
    DailyContent daily;
    ChestContent chests;
    PickAxeContent pickaxes;
    ShopContent shop;
    RebirthContent rebirth;
    std::vector<LevelRegard> levelRewards; // one entry per level 0..LevelRegards::kMaxLevel
    PotionContent potions;
    TutorialContent tutorial; // empty: no scene takes part in the tutorial
};
