// The game's content files. The first line names the file as it lies under assets/ ("content/items.json",
// "strings/common.json", ...), the rest is its text; scripts/fuzz.sh seeds the corpus with the shipped
// files in that form. The map table is read against the enemy table, and the enemy table against the
// clips, so the tables a case does not fuzz come from the shipped content; a screen file is checked against
// the shipped kit and captions (through a scratch folder, as the screen loader reads files). A bad file must
// end in ContentError or ScreenError naming the file; any other exception, a crash or a sanitizer report is a
// finding.
#include "combat/EnemyContent.hpp"
#include "core/ContentFile.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/ScreenLoader.hpp"
#include "frontend/StringTable.hpp"
#include "frontend/TutorialContent.hpp"
#include "idle/CaveContent.hpp"
#include "idle/DailyContent.hpp"
#include "items/ChestContent.hpp"
#include "items/ForgeContent.hpp"
#include "items/ItemCatalogue.hpp"
#include "items/PickAxeContent.hpp"
#include "items/ShopContent.hpp"
#include "magic/HelperStats.hpp"
#include "magic/ParticleContent.hpp"
#include "magic/SpellContent.hpp"
#include "progression/LevelRegards.hpp"
#include "progression/RebirthContent.hpp"
#include "services/AchievementContent.hpp"
#include "services/OpenUrlForDiamonds.hpp"
#include "timers/PotionContent.hpp"
#include "world/MapContent.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

enum Kind : std::uint8_t {
    Clips,
    Enemies,
    Maps,
    Items,
    Forge,
    Spells,
    Chests,
    PickAxes,
    Rebirth,
    Daily,
    Caves,
    Shop,
    Strings,
    Achievements,
    Links,
    Sounds,
    ScreenKit,
    ScreenFile,
    HelperTable,
    LevelRewards,
    Potions,
    Tutorial,
    Particles,
    Unknown
};

Kind KindOf(std::string_view name) {
    if (name == "content/clips.json") return Clips;
    if (name == "content/enemies.json") return Enemies;
    if (name == "content/maps.json") return Maps;
    if (name == "content/items.json") return Items;
    if (name == "content/forge.json") return Forge;
    if (name == "content/spells.json") return Spells;
    if (name == "content/chests.json") return Chests;
    if (name == "content/pickaxes.json") return PickAxes;
    if (name == "content/rebirth.json") return Rebirth;
    if (name == "content/daily.json") return Daily;
    if (name == "content/caves.json") return Caves;
    if (name == "content/shop.json") return Shop;
    if (name.starts_with("strings/")) return Strings;
    if (name == "achievements.json") return Achievements;
    if (name == "content/links.json") return Links;
    if (name == "sounds/sounds.json") return Sounds;
    if (name == "ui/kit.json") return ScreenKit;
    if (name.starts_with("ui/")) return ScreenFile;
    if (name == "resources/HelperStatic2") return HelperTable;
    if (name == "content/level_rewards.json") return LevelRewards;
    if (name == "content/potions.json") return Potions;
    if (name == "content/tutorial.json") return Tutorial;
    if (name == "content/particles.json") return Particles;
    return Unknown;
}

const fs::path& Assets() {
    static const fs::path dir(TAPFORGE_ASSET_DIR);
    return dir;
}

const StringTable& Captions() {
    static const StringTable table = StringTable::LoadDefault();
    return table;
}

// A folder of this process for a screen loader to read, holding the shipped kit; removed at the end.
struct ScreenFolder {
    explicit ScreenFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("tapforge-" + name + "-fuzz-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
        fs::copy_file(Assets() / "ui" / "kit.json", path / "kit.json");
    }
    ~ScreenFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path path;
};

const EnemySources& Shipped() {
    static const EnemySources sources = [] {
        const fs::path dir = Assets() / "content";
        EnemySources s;
        s.clipsFile = "clips.json";
        s.clipsText = ReadContentFile(dir / s.clipsFile);
        s.enemiesFile = "enemies.json";
        s.enemiesText = ReadContentFile(dir / s.enemiesFile);
        return s;
    }();
    return sources;
}

const std::string& ShippedMaps() {
    static const std::string text = ReadContentFile(Assets() / "content" / "maps.json");
    return text;
}

// A failure must point into the file it names: its line lies inside the text.
void CheckLine(const ContentError& e, const std::string& text) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (e.line() > lines) __builtin_trap();
}

void Read(Kind kind, const std::string& file, const std::string& text) {
    switch (kind) {
    case Clips:
    case Enemies: {
        EnemySources s = Shipped();
        (kind == Clips ? s.clipsText : s.enemiesText) = text;
        (kind == Clips ? s.clipsFile : s.enemiesFile) = file;
        const EnemyContent enemies = EnemyContent::Parse(s);
        for (const EnemyDef& e : enemies.enemies())
            if (!e.clips || e.clips != enemies.FindClipSet(e.animation)) __builtin_trap();
        (void)MapContent::Parse("maps.json", ShippedMaps(), enemies);
        break;
    }
    case Maps: {
        static const EnemyContent enemies = EnemyContent::Parse(Shipped());
        const MapContent maps = MapContent::Parse(file, text, enemies);
        // Every map's enemies were checked against the enemy table.
        for (const MapDef& map : maps.maps())
            for (const std::string& id : map.enemies)
                if (!enemies.FindEnemy(id)) __builtin_trap();
        break;
    }
    case Items:
        (void)ItemCatalogue::Parse(file, text);
        break;
    case Forge:
        (void)ForgeContent::Parse(file, text);
        break;
    case Spells: {
        // Every spell the battle casts found its card, with as many levels as its table.
        const SpellContent spells = SpellContent::Parse(file, text);
        for (const CastSpellDef& c : spells.casts) {
            const SpellCardDef* card = spells.FindCard(c.key);
            if (!card || card->cost.size() != c.table.size()) __builtin_trap();
        }
        break;
    }
    case Chests:
        for (const ChestDef& c : ChestContent::Parse(file, text).chests)
            // Every universal chest draws at any level; every gear chest has its five blocks.
            if (c.kind == ChestDef::Kind::Universal
                    ? ChestRandom::SumOfWeights(c.items) <= 0
                    : c.items.size() != static_cast<std::size_t>(5 * c.setItemCount))
                __builtin_trap();
        break;
    case PickAxes:
        (void)PickAxeContent::Parse(file, text);
        break;
    case Rebirth:
        (void)RebirthContent::Parse(file, text);
        break;
    case Daily:
        (void)DailyContent::Parse(file, text);
        break;
    case Caves:
        for (const CaveDef& c : CaveContent::Parse(file, text).caves)
            if (c.time <= 0 || (!c.diamonds && !c.gold && !c.magic)) __builtin_trap();
        break;
    case Shop:
        (void)ShopContent::Parse(file, text);
        break;
    case Strings: {
        StringTable table;
        table.AddFile(file, text);
        for (const std::string& key : table.Keys())
            (void)table.Format(key, 3, {"1", "2", "3"});
        break;
    }
    case Achievements:
        (void)AchievementContent::Parse(file, text);
        break;
    case Links:
        (void)OpenUrlForDiamonds::ParseLinks(file, text);
        break;
    case Sounds:
        (void)AudioManager::ParseSoundTable(file, text);
        break;
    case ScreenKit: {
        static const ScreenFolder folder("kit");
        folder.Put("kit.json", text);
        const ScreenLoader loader(Captions(), folder.path, Assets() / "icons");
        break;
    }
    case ScreenFile: {
        static const ScreenFolder folder("screen");
        static const ScreenLoader loader(Captions(), folder.path, Assets() / "icons");
        folder.Put("screen.json", text);
        loader.Check("screen");
        break;
    }
    case HelperTable: {
        // Never throws: whatever cannot be read is a warning and a 0.
        HelperStats table;
        (void)table.Load(text, file);
        break;
    }
    case LevelRewards: {
        const auto regards = LevelRegards::Parse(file, text, ItemIds::Count);
        for (const LevelRegard& r : regards)
            for (int id : r.idItem)
                if (id < 1 || id >= ItemIds::Count) __builtin_trap();
        break;
    }
    case Potions:
        for (const PotionSlotDef& d : PotionContent::Parse(file, text).slots)
            if (d.key.empty() || d.reloadTime <= 0) __builtin_trap();
        break;
    case Tutorial: {
        static const std::string captions = ReadContentFile(Assets() / "strings" / "tutorial.json");
        const TutorialContent tutorial = TutorialContent::Parse(file, text, "tutorial.json", captions);
        // Every sentence has its hide flag and its controls, and every control it names is the scene's.
        for (const TutorialScene& scene : tutorial.scenes())
            for (const Scenes& c : scene.conversations) {
                if (c.hideDialogue.size() != c.eng.size() || c.buttonUnhide.size() != c.eng.size())
                    __builtin_trap();
                for (const ButtonsUnhide& b : c.buttonUnhide) {
                    if (b.lastButton < 0 || static_cast<std::size_t>(b.lastButton) >= scene.controls.size())
                        __builtin_trap();
                    for (int k : b.buttonId)
                        if (k < 1 || static_cast<std::size_t>(k) >= scene.controls.size()) __builtin_trap();
                }
            }
        break;
    }
    case Particles:
        // Every emitter that loads can run: it throws something, lives a while and cannot grow unbounded.
        for (const eng::ParticleEmitter& e : ParticleContent::Parse(file, text).emitters)
            if ((e.rate <= 0.0f && e.burst <= 0) || e.lifeMin <= 0.0f || e.lifeMax < e.lifeMin ||
                e.maxParticles < 1 || e.maxParticles > 5000)
                __builtin_trap();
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
    const std::string text(input.substr(lf + 1));
    try {
        Read(kind, file, text);
    } catch (const ContentError& e) {
        if (e.file() == file) CheckLine(e, text);
    } catch (const ScreenError&) {
    }
    return 0;
}
