/*
 * Reads one integer flag from the store and switches the object by it: Start can only hide,
 * Recheck works both ways.
 */
#include "items/UnlockByKay.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"

void UnlockByKay::Start() {
    if (InventorySaver::Store().GetInt(SaveKey{keyName}, 0) != 0) gameObject()->SetActive(false);
}

void UnlockByKay::Recheck() {
    gameObject()->SetActive(InventorySaver::Store().GetInt(SaveKey{keyName}, 0) == 0);
}
