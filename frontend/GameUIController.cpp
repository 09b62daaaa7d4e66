/*
 * Copies the stored level into the label once, so later changes wait for another Start.
 */
#include "frontend/GameUIController.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

#include <string>

void GameUIController::Start() {
    level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    if (levelText) levelText->text = std::to_string(level);
}
