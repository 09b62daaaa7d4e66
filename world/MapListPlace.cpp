/*
 * Rewrites the label only when the selection changes; starting shown_ at -1 gets index 0 written
 * too.
 */
#include "world/MapListPlace.hpp"

#include <string>

void MapListPlace::Update() {
    if (!list || !text || list->selectedMapId == shown_) return;
    shown_ = list->selectedMapId;
    text->text = std::to_string(shown_ + 1) + " / " + std::to_string(list->maps.size());
}
