#pragma once
// Every content table of the game, read once per run from one assets folder and handed to the scene
// builders: the enemies and their clips, the maps, the achievements, the item catalogue, the forge's
// numbers, the spells, the particle emitters, the social links, the sound table, the caves, the daily
// rewards, the chests, the pickaxes, the shop's offers, the level-up rewards, the potion buttons and the
// tutorial. Each table has its own loader in the subsystem that owns it; this class only keeps them together
// so a scene can be built on any set of them (a test's small fixture as well as the shipped files), and so F5
// can read them all again.

#include "frontend/ContentTables.hpp"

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

    const EnemyContent& enemies() const { return t_.enemies; }
    const MapContent& maps() const { return t_.maps; }
    const std::vector<AchievementDef>& achievements() const { return t_.achievements; }
    const std::vector<InventoryItem>& items() const { return t_.items; }
    const ForgeContent& forge() const { return t_.forge; }
    const SpellContent& spells() const { return t_.spells; }
    const ParticleContent& particles() const { return t_.particles; }
    const std::vector<SocialLink>& links() const { return t_.links; }
    const std::vector<Sound>& sounds() const { return t_.sounds; }
    const CaveContent& caves() const { return t_.caves; }
    const DailyContent& daily() const { return t_.daily; }
    const ChestContent& chests() const { return t_.chests; }
    const PickAxeContent& pickaxes() const { return t_.pickaxes; }
    const ShopContent& shop() const { return t_.shop; }
    const RebirthContent& rebirth() const { return t_.rebirth; }
    const std::vector<LevelRegard>& levelRewards() const { return t_.levelRewards; }
    const PotionContent& potions() const { return t_.potions; }
    const TutorialContent& tutorial() const { return t_.tutorial; }
    // All of them, to copy and change one (a test's fixture).
    const ContentTables& tables() const { return t_; }

    explicit ContentRegistry(ContentTables tables) : t_(std::move(tables)) {}

  private:
    ContentTables t_;
};
