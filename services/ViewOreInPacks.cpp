/*
 * Picks the ore picture, and its tint if there is one, for the player's saved level plus the
 * offset.
 */
#include "services/ViewOreInPacks.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

#include <algorithm>

void ViewOreInPacks::UpdateIcon() {
    if (!image) return;
    const long long level =
        static_cast<long long>(InventorySaver::Store().GetInt(CoreKeys::Level, 0)) + levelOffset;
    const std::size_t n = std::min(icons.size(), levels.size());
    // Searches from the highest entry down: with levels 1, 20 and 50, level 30 takes the second.
    // Below the first entry the picture stays as it was.
    for (std::size_t k = n; k-- > 0;)
        if (level >= levels[k]) {
            image->sprite = icons[k];
            if (k < tints.size()) image->color = tints[k];
            return;
        }
}
