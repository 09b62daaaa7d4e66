/*
 * Fills the balance table from its text resource in the one component that claims the static
 * pointer; a duplicate returns before loading anything.
 */
#include "core/GameManager.hpp"

#include "core/TextTable.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->DontDestroyOnLoad();

    TextTable::LoadResource(kResourceName, [this](std::string_view text) { return Load(text); });
}

void GameManager::OnDestroy() {
    eng::ReleaseSingleInstance(instance, this);
}
