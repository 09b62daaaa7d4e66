/*
 * Copies the save store's current cloud problem into the note on each enable, so reopening
 * refreshes it.
 */
#include "frontend/CloudRefusedNote.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"

void CloudRefusedNote::OnEnable() {
    if (detail) detail->text = InventorySaver::Store().cloudProblem;
}

void CloudRefusedNote::Close() {
    gameObject()->SetActive(false);
}
