/*
 * Grants rewards for the game's reward requests through one instance that outlives scene changes.
 * Each request replaces the pending reward and runs it at once.
 */
#include "services/MonetizeManager.hpp"

#include "core/RewardedAd.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/engine/Time.hpp"

void MonetizeManager::Awake() {
    // Leaving here keeps an instance that failed the claim from listening too, which would grant
    // one request twice.
    if (!eng::ClaimSingleInstance(monetize, this)) return;
    gameObject()->DontDestroyOnLoad();
    // Every watch-an-ad button asks through here: its grant becomes the reward, which is granted.
    requests_ = RewardRequested().Listen([this](const RewardGrant& grant) {
        succeed.Assign(grant);
        ShowReward();
    });
}

void MonetizeManager::OnDestroy() {
    eng::ReleaseSingleInstance(monetize, this);
}

void MonetizeManager::ShowReward() {
    succeed.Invoke();
}

void MonetizeManager::OnComplianceSet() {
    if (succeed) succeed.Invoke();
    succeed.Clear();
}

void MonetizeManager::StopWaiting() {
    waiting_ = false;
    if (notLoaded) notLoaded->SetActive(false);
    // Game time returns to normal speed.
    eng::Time::SetTimeScale(1.0f);
}
