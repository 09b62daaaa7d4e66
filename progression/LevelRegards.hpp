#pragma once
// The extras of the level-up rewards: which levels give items and which a message, read from
// assets/content/level_rewards.json. Levels the file does not list give neither. A bad file throws
// ContentError naming the file and the field ("/levels/4/items/1").
#include <filesystem>
#include <string>
#include <vector>

// The extras of one level.
struct LevelRegard {
    std::vector<int> idItem;              // item ids given at this level, one of each; 0 gives nothing
    std::vector<std::string> discription; // one entry per language index; empty: no message
};

class LevelRegards {
  public:
    static constexpr int kMaxLevel = 1000;
    static constexpr int kLanguages = 4;
    static constexpr int kMaxItemsPerLevel = 4; // the panel has four item views

    static std::filesystem::path DefaultFile();
    // One entry per level 0..1000; entry 0 is never paid.
    static std::vector<LevelRegard> Parse(const std::string& file, const std::string& text, int itemCount);
    // Reads and parses `file`; throws ContentError.
    static std::vector<LevelRegard> Load(const std::filesystem::path& file, int itemCount);
};
