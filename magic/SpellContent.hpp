#pragma once
// The spell book's authored content (assets/content/spells.json): its pages, each of two columns of cards
// in display order (the card's name, the key its level is stored under, icon, path, the price of every
// level and the figure every level gives), and the spells cast from the battle buttons with their tables,
// cooldowns and cooldown keys.

#include <filesystem>
#include <string>
#include <vector>

struct SpellCardDef {
    std::string card;    // the card's object name; the ultimate spells are known by it
    std::string key;     // where its level is stored
    std::string caption; // strings "spell_<caption>" (name) and "spell_<caption>_text" (description)
    std::string icon;
    bool white = false;
    std::vector<int> cost;    // cost[i]: points from level i to i + 1; the last entry is never paid
    std::vector<int> figures; // what each level gives, shown with `unit`
    std::string unit;         // "percent" or "seconds"

    int maxLevel() const { return static_cast<int>(cost.size()) - 1; }
};

struct SpellPageDef {
    std::string caption;
    std::vector<SpellCardDef> columns[2];
};

// A spell cast from a battle button, or the demonic call brought by the spawner.
struct CastSpellDef {
    enum class Kind {
        Rain,
        Arrows,
        StarFall,
        Wounds,
        Poison,
        DeathMark,
        Apathy,
        Revival,
        Burst,
        DemonicCall
    };
    Kind kind = Kind::Rain;
    std::string id;         // "rain", "arrows", ...; the burst spells by their own id
    std::string key;        // level key, the same as its card's
    std::vector<int> table; // percent per hit by level; apathy: seconds; revival: health after it, percent
    float cooldown = 0.0f;  // seconds; none for the demonic call
    std::string timer;      // the cooldown's storage key
    std::vector<float> hitTimes; // a burst: when its blows land in its animation
    float length = 0.0f;         // a burst: the animation's length
    bool white = false;          // which side of the battle screen its button stands on
};

class SpellContent {
  public:
    std::vector<SpellPageDef> pages;
    std::vector<CastSpellDef> casts; // in button order

    static std::filesystem::path DefaultFile();
    // Throws ContentError naming the file and field.
    static SpellContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static SpellContent Load(const std::filesystem::path& file);

    const SpellCardDef* FindCard(const std::string& key) const;
    const CastSpellDef* FindCast(CastSpellDef::Kind kind) const;
};
