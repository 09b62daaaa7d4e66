#pragma once
// The developer tools (assets/ui/developer.json), over the menu: one StoreKeyEditor per key it writes,
// each on its field, a keypad that types into the chosen field, a write control per entry and the
// outcome of the last write.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "progression/StoreKeyEditor.hpp"

#include <memory>
#include <vector>

struct DeveloperPanel {
    eng::Ref<eng::GameObject> panel;
    std::vector<eng::Ref<StoreKeyEditor>> entries;
    std::shared_ptr<int> chosen; // the entry the keypad types into

    // Builds the tools, closed, into the scene being built.
    static DeveloperPanel Build();
    // Shows the tools with every field holding its key's value now.
    void Open() const;
};
