/*
 * Keeps enabled panels in one shared list, newest last, and lets back act on the newest one still
 * active. Enabling appends and disabling removes; CloseTop itself does not edit the list.
 */
#include "frontend/ClosesOnBack.hpp"

#include "platform/engine/GameObject.hpp"

#include <algorithm>

std::vector<eng::Ref<ClosesOnBack>>& ClosesOnBack::Open() {
    static std::vector<eng::Ref<ClosesOnBack>> open;
    return open;
}

void ClosesOnBack::OnEnable() {
    auto& open = Open();
    // Removing this panel first moves it to the top instead of listing it twice, and dead
    // references go too.
    std::erase_if(open, [this](const eng::Ref<ClosesOnBack>& r) { return !r || r.get() == this; });
    open.emplace_back(this);
}

void ClosesOnBack::OnDisable() {
    std::erase_if(Open(), [this](const eng::Ref<ClosesOnBack>& r) { return !r || r.get() == this; });
}

ClosesOnBack* ClosesOnBack::Top() {
    auto& open = Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it && (*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

bool ClosesOnBack::CloseTop() {
    ClosesOnBack* top = Top();
    if (!top) return false;
    if (!top->close) {
        top->gameObject()->SetActive(false);
        return true;
    }
    eng::Button* button = top->close.get();
    if (button->gameObject()->activeInHierarchy() && button->IsInteractable()) button->onClick.Invoke();
    return true;
}
