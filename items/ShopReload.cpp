#include "items/ShopReload.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"

void ShopReload::Awake() {
    if (!eng::ClaimSingleInstance(shopRel, this)) return;
    gameObject()->DontDestroyOnLoad();
}

void ShopReload::OnDestroy() {
    eng::ReleaseSingleInstance(shopRel, this);
}

void ShopReload::StartReload() {
    reload = true;
    // An earlier pending release would otherwise end the new lock early.
    CancelInvoke();
    Invoke([this] { StopReload(); }, kLockSeconds);
}

void ShopReload::StopReload() {
    reload = false;
}
