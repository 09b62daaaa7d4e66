#pragma once
// The display rules every item view shares (slots, panels, the forge, rewards): the icon tinted with
// the item's colour, the name in the stored language, the level, the price in short notation, and the
// stat lines, shown only for stats that are set. Catalogue entry 0 reads as no item.

#include "core/InventoryItem.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <optional>
#include <string>

class ItemView {
  public:
    static constexpr std::size_t kStatLines = 5; // health, damage, crit chance, crit multiplier, defence
    using StatTexts = std::array<eng::Ref<eng::Text>, kStatLines>;

    // The definition of id in the store's catalogue, or nullptr outside it.
    static const InventoryItem* Definition(int id);
    // Index of a catalogue entry; 0 for none or a definition from elsewhere.
    static int IdOf(const InventoryItem* item);
    // No item: none at all, or the empty catalogue entry.
    static bool IsNone(const InventoryItem* item) { return !item || item->icon.empty(); }

    // The stored language index, 0 to 3.
    static int Language();
    static std::string Name(const InventoryItem& item);
    static std::string Description(const InventoryItem& item);
    static std::string Price(const std::string& pay);

    // The value text of each stat line, or nullopt where the stat is not set.
    static std::array<std::optional<std::string>, kStatLines> StatLines(const ItemStats& stats);
    // Writes the set lines and shows their rows (a line's row is its text's parent object); lines of
    // unset stats are left as they are; closing a panel hides them with HideStatLines.
    static void WriteStats(const StatTexts& texts, const ItemStats& stats);
    static void HideStatLines(const StatTexts& texts);
    // The item's sprite in its tint.
    static void ShowIcon(eng::Image* image, const InventoryItem& item);
};
