/*
 * Switches on the icon of each listed spell whose saved value is above zero.
 */
#include "timers/BaffViewer.hpp"

#include "core/InventorySaver.hpp"

void BaffViewer::Start() {
    Refresh();
}

void BaffViewer::Refresh() {
    const InventorySaver& inv = InventorySaver::Store();
    for (std::size_t k = 0; k < kSpells.size(); ++k)
        if (baffs[k] && inv.GetInt(kSpells[k], 0) > 0) baffs[k]->SetActive(true);
}
