/*
 * Checks the pack offers each frame and, while none is showing, puts up a note naming the lowest
 * level among the packs not yet bought.
 */
#include "scenes/PackRowNote.hpp"

#include "core/InventorySaver.hpp"
#include "scenes/StoreCaption.hpp"

#include <algorithm>
#include <climits>
#include <string>

void PackRowNote::LateUpdate() {
    if (!note) return;
    bool anyShown = false;
    int nextLevel = INT_MAX;
    const InventorySaver& inv = InventorySaver::Store();
    for (const eng::Ref<InApPacksDisabler>& o : offers) {
        if (!o) continue;
        // An offer without a separate object is judged by the component's own object.
        const eng::GameObject* offer = o->offer ? o->offer.get() : o->gameObject();
        anyShown = anyShown || (offer && offer->activeSelf());
        // A pack counts as bought only when all its keys are saved; an empty key list counts as
        // bought too.
        const bool bought = std::all_of(o->packKeys.begin(), o->packKeys.end(),
                                        [&](const std::string& k) { return inv.HasKey(SaveKey{k}); });
        if (!bought) nextLevel = std::min(nextLevel, o->level);
    }
    if (anyShown) {
        note->SetActive(false);
        return;
    }
    const int level = nextLevel == INT_MAX ? -1 : nextLevel;
    // The caption is rewritten only when the level changes or the note was hidden. The starting
    // value -2 matches neither a level nor -1, so the first pass writes it.
    if (level != shownLevel_ || !note->activeSelf()) {
        shownLevel_ = level;
        if (level < 0)
            ShowCaption(text.get(), "store_packs_owned");
        else
            ShowCaption(text.get(), "store_packs_later", {std::to_string(level)});
        note->SetActive(true);
    }
}
