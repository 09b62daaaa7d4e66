#include "frontend/ContentRegistry.hpp"

#include "items/ItemCatalogue.hpp"

ContentRegistry::ContentRegistry(EnemyContent enemies, MapContent maps,
                                 std::vector<AchievementDef> achievements, std::vector<InventoryItem> items,
                                 ForgeContent forge, SpellContent spells, std::vector<SocialLink> links,
                                 std::vector<Sound> sounds)
    : enemies_(std::move(enemies)), maps_(std::move(maps)), achievements_(std::move(achievements)),
      items_(std::move(items)), forge_(std::move(forge)), spells_(std::move(spells)),
      links_(std::move(links)), sounds_(std::move(sounds)) {}

ContentRegistry ContentRegistry::Load(const std::filesystem::path& assets) {
    const std::filesystem::path content = assets / "content", icons = assets / "icons";
    EnemyContent enemies = EnemyContent::Load(content, icons);
    MapContent maps = MapContent::Load(content / "maps.json", enemies);
    return ContentRegistry(
        std::move(enemies), std::move(maps), AchievementContent::Load(assets / "achievements.json"),
        ItemCatalogue::Load(content / "items.json", icons), ForgeContent::Load(content / "forge.json"),
        SpellContent::Parse((content / "spells.json").string(), ReadContentFile(content / "spells.json")),
        OpenUrlForDiamonds::LoadLinks(content / "links.json"),
        AudioManager::LoadSoundTable(assets / "sounds" / "sounds.json"));
}

std::shared_ptr<ContentRegistry> ContentRegistry::Shipped() {
    return std::make_shared<ContentRegistry>(Load(TAPFORGE_ASSET_DIR));
}

void ContentRegistry::Reload(const std::filesystem::path& assets) {
    *this = Load(assets);
}
