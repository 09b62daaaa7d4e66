/*
 * Queues short notices and shows them one at a time through a single routine. Show stores only an
 * id, ShowMessage stores finished text, and an empty id is what tells the two apart later.
 * showing_ keeps a second routine from starting while one is draining the queue.
 */
#include "frontend/AchievementNotice.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/StringTable.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"
#include "services/GameServiceManager.hpp"

void AchievementNotice::Awake() {
    eng::ClaimSingleInstance(instance, this);
    if (panel) panel->SetActive(false);
    // Kept before any notice replaces the sprite; Show reads it for later achievements.
    if (icon) trophy_ = icon->sprite;
}

void AchievementNotice::OnDestroy() {
    eng::ReleaseSingleInstance(instance, this);
}

std::string AchievementNotice::Message(const std::string& achievementId) const {
    int language = InventorySaver::Store().GetInt(CoreKeys::Languague, 0);
    // The language indexes def->title below, so a stored value outside 0 to 3 falls back to 0.
    if (language < 0 || language > 3) language = 0;
    const AchievementDef* def =
        GameServiceManager::instance ? GameServiceManager::instance->FindAchievement(achievementId) : nullptr;
    if (!def) return strings ? strings->Get("achievement_unlocked", language) : achievementId;
    const std::string& title = def->title[static_cast<std::size_t>(language)];
    return strings ? strings->Format("achievement_unlocked_named", language, {title}) : title;
}

void AchievementNotice::Show(const std::string& achievementId) {
    queue_.push_back({achievementId, {}, trophy_});
    if (!showing_) StartRoutine(ShowQueue());
}

void AchievementNotice::ShowMessage(std::string message, std::string iconSprite) {
    queue_.push_back({{}, std::move(message), std::move(iconSprite)});
    if (!showing_) StartRoutine(ShowQueue());
}

// Real seconds: the notice must also go away while a panel holds the game's time at 0.
eng::Routine AchievementNotice::ShowQueue() {
    showing_ = true;
    // Tested again after each wait, so a notice queued meanwhile is shown by this same run.
    while (!queue_.empty()) {
        // A copy, because pop_front destroys the element while its text and icon are still needed.
        const Entry entry = queue_.front();
        queue_.pop_front();
        // An achievement's text is made as it shows, in the language of that moment.
        if (text) text->text = entry.achievementId.empty() ? entry.text : Message(entry.achievementId);
        if (icon) icon->sprite = entry.icon;
        if (panel) panel->SetActive(true);
        co_await eng::RealSeconds(showSeconds);
        if (panel) panel->SetActive(false);
    }
    showing_ = false;
}
