/*
 * Sets each entry's mark and choose button from the stored map id and its lock, polling every
 * frame so that a new choice or an opened lock shows without an event.
 */
#include "world/MapChoice.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
    // Refresh repeats every frame, so SetActive is called only on a change.
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
} // namespace

void MapChoice::Refresh() {
    if (!list) return;
    const int chosen = InventorySaver::Store().GetInt(CombatKeys::Map, 0);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool locked = i < list->lockPass.size() && list->lockPass[i] && list->lockPass[i]->activeSelf();
        const bool isChosen = ids[i] == chosen;
        if (i < chosenMarks.size()) Show(chosenMarks[i], isChosen && !locked);
        if (i < chooseButtons.size()) Show(chooseButtons[i], !isChosen && !locked);
    }
}
