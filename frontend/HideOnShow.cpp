#include "frontend/HideOnShow.hpp"

#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"

void HideOnShow::OnEnable() {
    if (!adms) return;
    // On the scene's first enable the offer has not read its count yet: the stored one is what it will
    // read (3 when none is stored, as the offer itself assumes).
    const int used = first_ ? InventorySaver::Store().GetInt(ItemsKeys::AddSlotsUsed, 3) : adms->used;
    first_ = false;
    if (used > 2) return;
    if (moneyPanel) moneyPanel->SetActive(true);
    gameObject()->SetActive(false);
}
