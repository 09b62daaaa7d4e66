/*
 * Fills in the text before showing the note; without a problem the note stays untouched.
 */
#include "frontend/LoadProblemNote.hpp"

#include "core/InventorySaver.hpp"

void LoadProblemNote::Start() {
    const InventorySaver& store = InventorySaver::Store();
    if (store.loadProblem.empty() || !note || !text) return;
    text->text = store.loadProblem;
    note->SetActive(true);
}
