// The game's content files. The first line names the file as it lies under assets/ ("content/items.json",
// "strings/common.json", ...), the rest is its text; scripts/fuzz.sh seeds the corpus with the shipped
// files in that form. The enemy, clip and map tables are read together, so the two that are not fuzzed
// come from the shipped content. A bad file must end in ContentError naming the file; any other
// exception, a crash or a sanitizer report is a finding.
#include "core/ContentFile.hpp"
#include "core/GameContent.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/StringTable.hpp"
#include "items/ItemCatalogue.hpp"
#include "services/OpenUrlForDiamonds.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

enum Kind : std::uint8_t { Clips, Enemies, Maps, Items, Strings, Achievements, Links, Sounds, Unknown };

Kind KindOf(std::string_view name) {
    if (name == "content/clips.json") return Clips;
    if (name == "content/enemies.json") return Enemies;
    if (name == "content/maps.json") return Maps;
    if (name == "content/items.json") return Items;
    if (name.starts_with("strings/")) return Strings;
    if (name == "achievements.json") return Achievements;
    if (name == "content/links.json") return Links;
    if (name == "sounds/sounds.json") return Sounds;
    return Unknown;
}

const ContentSources& Shipped() {
    static const ContentSources sources = [] {
        const std::filesystem::path dir = std::filesystem::path(TAPFORGE_ASSET_DIR) / "content";
        ContentSources s;
        s.clipsFile = "clips.json";
        s.clipsText = ReadContentFile(dir / s.clipsFile);
        s.enemiesFile = "enemies.json";
        s.enemiesText = ReadContentFile(dir / s.enemiesFile);
        s.mapsFile = "maps.json";
        s.mapsText = ReadContentFile(dir / s.mapsFile);
        return s;
    }();
    return sources;
}

void Read(Kind kind, const std::string& file, const std::string& text) {
    switch (kind) {
    case Clips:
    case Enemies:
    case Maps: {
        ContentSources s = Shipped();
        (kind == Clips ? s.clipsText : kind == Enemies ? s.enemiesText : s.mapsText) = text;
        const GameContent content = GameContent::Parse(s);
        // Every map's enemies were checked against the enemy table.
        for (const MapDef& map : content.maps())
            for (const std::string& id : map.enemies)
                if (!content.FindEnemy(id)) __builtin_trap();
        break;
    }
    case Items:
        (void)ItemCatalogue::Parse(file, text);
        break;
    case Strings: {
        StringTable table;
        table.AddFile(file, text);
        for (const std::string& key : table.Keys())
            (void)table.Format(key, 3, {"1", "2", "3"});
        break;
    }
    case Achievements:
        (void)GameContent::ParseAchievements(file, text);
        break;
    case Links:
        (void)OpenUrlForDiamonds::ParseLinks(file, text);
        break;
    case Sounds:
        (void)AudioManager::ParseSoundTable(file, text);
        break;
    case Unknown:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    if (lf == std::string_view::npos) return 0;
    const std::string file(input.substr(0, lf));
    const Kind kind = KindOf(file);
    if (kind == Unknown) return 0;
    try {
        Read(kind, file, std::string(input.substr(lf + 1)));
    } catch (const ContentError&) {
    }
    return 0;
}
