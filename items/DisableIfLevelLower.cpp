/*
 * Compares the saved level with the threshold once, at start; an equal level stays visible.
 */
#include "items/DisableIfLevelLower.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"

void DisableIfLevelLower::Start() {
    if (InventorySaver::Store().GetInt(CoreKeys::Level, 0) < level) gameObject()->SetActive(false);
}
