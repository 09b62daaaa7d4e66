/*
 * Polls the cache size each frame and rebuilds the label only when it differs from shown_, whose
 * starting -1 forces a first write even for zero.
 */
#include "items/WaitingItems.hpp"

#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "platform/engine/GameObject.hpp"

void WaitingItems::LateUpdate() {
    if (!text) return;
    const int waiting = ItemPlaces::CacheSize();
    if (waiting == shown_) return;
    shown_ = waiting;
    std::string t = texts[static_cast<std::size_t>(ItemView::Language())];
    if (const auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, std::to_string(waiting));
    text->text = waiting > 0 ? t : std::string();
}
