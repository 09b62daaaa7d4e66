/*
 * Reads the content tables from one assets folder into a single ContentTables value and wraps it
 * in a registry. Load does all the reading; Shipped and Reload are built on it and differ only in
 * where the result goes. A loader that throws ends Load before any registry exists.
 */
#include "frontend/ContentRegistry.hpp"

#include "items/ItemCatalogue.hpp"

ContentRegistry ContentRegistry::Load(const std::filesystem::path& assets) {
    const std::filesystem::path content = assets / "content", icons = assets / "icons";
    // The map table is checked against the enemies, so those come first.
    EnemyContent enemies = EnemyContent::Load(content, icons);
    MapContent maps = MapContent::Load(content / "maps.json", enemies);
    // The enemies are moved in only after the maps were checked against them. Designated
    // initializers must keep the member order of ContentTables.
    return ContentRegistry(ContentTables{
        .enemies = std::move(enemies),
        .maps = std::move(maps),
        .achievements = AchievementContent::Load(assets / "achievements.json"),
        .items = ItemCatalogue::Load(content / "items.json", icons),
        .forge = ForgeContent::Load(content / "forge.json"),
        .spells = SpellContent::Load(content / "spells.json"),
        .particles = ParticleContent::Load(content / "particles.json", icons),
        .links = OpenUrlForDiamonds::LoadLinks(content / "links.json"),
        .sounds = AudioManager::LoadSoundTable(assets / "sounds" / "sounds.json"),
        .caves = CaveContent::Load(content / "caves.json"),
        .daily = DailyContent::Load(content / "daily.json"),
        .chests = ChestContent::Load(content / "chests.json"),
        .pickaxes = PickAxeContent::Load(content / "pickaxes.json"),
        .shop = ShopContent::Load(content / "shop.json"),
        .rebirth = RebirthContent::Load(content / "rebirth.json"),
        .levelRewards = LevelRegards::Load(content / "level_rewards.json", ItemIds::Count),
        .potions = PotionContent::Load(content / "potions.json"),
        .tutorial = TutorialContent::Load(content / "tutorial.json", assets / "strings" / "tutorial.json"),
    });
}

// Each call reads the files again and returns its own registry, so reloading one leaves the others
// unchanged.
std::shared_ptr<ContentRegistry> ContentRegistry::Shipped() {
    return std::make_shared<ContentRegistry>(Load(TAPFORGE_ASSET_DIR));
}

// Load finishes before the assignment starts, so a throw leaves the old tables untouched. After a
// success, pointers to elements of the old vectors are no longer valid.
void ContentRegistry::Reload(const std::filesystem::path& assets) {
    *this = Load(assets);
}
