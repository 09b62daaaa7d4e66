/*
 * Copies the current save summary into whichever text fields are set, once at start and again on
 * each UpdateCurrency call.
 */
#include "core/CurrencyViewer.hpp"

#include "core/InventorySaver.hpp"

void CurrencyViewer::UpdateCurrency() {
    const SaveDataViewContainer view = InventorySaver::Store().GetSaveDataViewContainer();
    if (gold) gold->text = view.gold;
    if (diamonds) diamonds->text = view.diamonds;
    if (level) level->text = view.level;
    if (magic) magic->text = view.magicPoints;
    if (keys) keys->text = view.keys;
}
