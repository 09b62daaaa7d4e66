/*
 * Reads the scene number at Start; a press saves first, then changes scene if sc is set.
 */
#include "magic/MagicScene.hpp"

#include "core/InventorySaver.hpp"
#include "magic/MagicKeys.hpp"

void MagicScene::Start() {
    scene = InventorySaver::Store().GetInt(MagicKeys::MagicScene, 10);
}

void MagicScene::ChangeScene() {
    InventorySaver::Store().SaveWithTime();
    if (sc) sc(scene);
}
