/*
 * Puts the number of keys in the save record on screen as plain digits, or 0 when the counts list
 * is too short.
 */
#include "core/KeyShower.hpp"

#include "core/InventorySaver.hpp"

#include <string>

void KeyShower::Start() {
    text_ = GetComponent<eng::Text>();
    KeyShow();
}

void KeyShower::KeyShow() {
    if (!text_) text_ = GetComponent<eng::Text>(); // called by the shop before our first frame
    if (!text_) return;
    const auto& counts = InventorySaver::Store().saveData.savedCount;
    text_->text = std::to_string(counts.Count() > kKeyItem ? counts[kKeyItem] : 0);
}
