#pragma once
// Every content table of the game, read once per run from one assets folder and handed to the scene
// builders: the enemies and their clips, the maps, the achievements, the item catalogue, the forge's
// numbers, the spells, the social links and the sound table. Each table has its own loader in the subsystem
// that owns it; this class only keeps them together so a scene can be built on any set of them (a test's
// small fixture as well as the shipped files), and so F5 can read them all again.

#include "combat/EnemyContent.hpp"
#include "core/InventoryItem.hpp"
#include "frontend/AudioManager.hpp"
#include "items/ForgeContent.hpp"
#include "magic/SpellContent.hpp"
#include "services/AchievementContent.hpp"
#include "services/OpenUrlForDiamonds.hpp"
#include "world/MapContent.hpp"

#include <filesystem>
#include <memory>
#include <vector>

class ContentRegistry {
  public:
    // Reads every table under `assets` (content/, icons/, sounds/, achievements.json); throws
    // ContentError naming the file, the line and the field of the first problem.
    static ContentRegistry Load(const std::filesystem::path& assets);
    // The shipped tables, for a run that starts on its own (a test, a headless run).
    static std::shared_ptr<ContentRegistry> Shipped();

    // Reads every table of `assets` again; only when all are good do they replace these, so a bad
    // file leaves the last good content in use. Throws ContentError.
    void Reload(const std::filesystem::path& assets);

    const EnemyContent& enemies() const { return enemies_; }
    const MapContent& maps() const { return maps_; }
    const std::vector<AchievementDef>& achievements() const { return achievements_; }
    const std::vector<InventoryItem>& items() const { return items_; }
    const ForgeContent& forge() const { return forge_; }
    const SpellContent& spells() const { return spells_; }
    const std::vector<SocialLink>& links() const { return links_; }
    const std::vector<Sound>& sounds() const { return sounds_; }

    ContentRegistry(EnemyContent enemies, MapContent maps, std::vector<AchievementDef> achievements,
                    std::vector<InventoryItem> items, ForgeContent forge, SpellContent spells,
                    std::vector<SocialLink> links, std::vector<Sound> sounds);

  private:
    EnemyContent enemies_;
    MapContent maps_;
    std::vector<AchievementDef> achievements_;
    std::vector<InventoryItem> items_;
    ForgeContent forge_;
    SpellContent spells_;
    std::vector<SocialLink> links_;
    std::vector<Sound> sounds_;
};
