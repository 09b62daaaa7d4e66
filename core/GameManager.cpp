#include "core/GameManager.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/Resources.hpp"

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->DontDestroyOnLoad();

    const auto text = eng::Resources::Load(kResourceName);
    if (!text) {
        // Without the table every amount stays 0; say so loudly rather than play a broken game.
        eng::DebugManager::Current().LogError(std::string(kResourceName) + ": resource not found in " +
                                              eng::Resources::Root().string());
        return;
    }
    for (const std::string& warning : Load(*text))
        eng::DebugManager::Current().LogWarning(warning);
}

void GameManager::OnDestroy() {
    eng::ReleaseSingleInstance(instance, this);
}
