#include "frontend/AchievementList.hpp"

#include "frontend/Localization.hpp"
#include "frontend/StringTable.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "services/GameServiceManager.hpp"

#include <algorithm>

// Compares each row's id with the service's unlocked ids, then recolours the row and updates the
// count. Without a service the list stays empty and every row is drawn as open.
void AchievementList::Refresh() {
    std::vector<std::string> unlocked;
    if (GameServiceManager::instance && GameServiceManager::instance->client())
        unlocked = GameServiceManager::instance->client()->Unlocked();
    earned_ = 0;
    // Sized afresh from rows, so the flags match the present rows by index.
    earnedRows_.assign(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const bool earned = std::find(unlocked.begin(), unlocked.end(), r.id) != unlocked.end();
        earnedRows_[i] = earned;
        // Counts rows, not service ids: three unlocked ids of which one has no row show as 2.
        if (earned) ++earned_;
        if (r.face) r.face->color = earned ? earnedFace : openFace;
        if (r.icon) {
            r.icon->sprite = earned ? kEarnedIcon : kOpenIcon;
            r.icon->color = earned ? earnedInk : openInk;
        }
        if (r.title) r.title->color = earned ? earnedInk : openTitle;
    }
    if (countText && strings)
        countText->text = strings->Format("achievements_count", Localization::CurrentLanguage(),
                                          {std::to_string(earned_), std::to_string(rows.size())});
}
