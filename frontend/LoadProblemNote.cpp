#include "frontend/LoadProblemNote.hpp"

#include "core/InventorySaver.hpp"

void LoadProblemNote::Start() {
    InventorySaver* store = InventorySaver::inv;
    if (!store || store->loadProblem.empty() || !note || !text) return;
    text->text = store->loadProblem;
    note->SetActive(true);
}
