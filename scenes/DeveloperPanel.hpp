#pragma once
// The developer tools (assets/ui/developer.json), over the menu: one StoreKeyEditor per key it writes,
// each on its field, a keypad that types into the chosen field, a write control per entry and the
// outcome of the last write.

#include "frontend/SceneChanger.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "progression/StoreKeyEditor.hpp"

#include <memory>
#include <vector>

struct DeveloperPanel {
    eng::Ref<eng::GameObject> panel;
    std::vector<eng::Ref<StoreKeyEditor>> entries;
    std::shared_ptr<int> chosen; // the entry the keypad types into
    std::shared_ptr<bool> wrote; // something was written since the tools opened

    // Builds the tools, closed, into the scene being built. Closed after a write, they load the start
    // scene again through `sc` (which saves first), so every screen reads the written values.
    static DeveloperPanel Build(const eng::Ref<SceneChanger>& sc);
    // Shows the tools with every field holding its key's value now.
    void Open() const;
};
