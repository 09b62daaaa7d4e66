/*
 * Hides its own object at start once the stored level, 0 when missing, reaches neededLevel.
 */
#include "items/LockForLevel.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"

void LockForLevel::Start() {
    if (InventorySaver::Store().GetInt(CoreKeys::Level, 0) >= neededLevel) gameObject()->SetActive(false);
}
