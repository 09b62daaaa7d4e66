/*
 * Passes achievement signals from the game to the service client, turning an index into the
 * service's identifier. Awake claims the single instance, subscribes and fills the index table;
 * Start then initializes the client and Update polls it. Without a client the table and lookups
 * still work, and unlocks do nothing.
 */
#include "services/GameServiceManager.hpp"

#include "core/AchievementSignal.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/GameServiceClient.hpp"

void GameServiceManager::Awake() {
    // A second copy leaves here, before it subscribes; otherwise one signal would unlock the
    // achievement twice.
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->DontDestroyOnLoad();
    reached_ = AchievementReached().Listen([this](int index) { SetAchieve(index); });
    // The loader checks there is exactly one entry per index, so the table has no holes.
    for (const AchievementDef& a : achievements_)
        if (a.index >= 0 && a.index < kAchievementCount)
            achieveName_[static_cast<std::size_t>(a.index)] = a.id;
}

void GameServiceManager::Start() {
    if (instance != this || !client_) return;
    client_->Initialize(cloudSaveEnabled, autoSignIn, autoCloudLoad);
}

void GameServiceManager::Update() {
    // Completions of the client reach their listeners here, on the main loop.
    if (instance == this && client_) client_->Poll();
}

void GameServiceManager::OnDestroy() {
    eng::ReleaseSingleInstance(instance, this);
}

const AchievementDef* GameServiceManager::FindAchievement(const std::string& id) const {
    for (const AchievementDef& a : achievements_)
        if (a.id == id) return &a;
    return nullptr;
}

void GameServiceManager::SetAchieve(int id) {
    // Checked before the table is indexed: 60 is the last index accepted, 61 is refused.
    if (id < 0 || id >= kAchievementCount) {
        eng::DebugManager::Current().LogWarning("SetAchieve: no achievement " + std::to_string(id));
        return;
    }
    if (client_) client_->UnlockAchievement(achieveName_[static_cast<std::size_t>(id)]);
}
