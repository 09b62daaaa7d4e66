#include "frontend/HideAll.hpp"

void HideAll::Start() {
    if (hideOnStart) Hide();
}

void HideAll::Show() {
    SetAll(true);
}

void HideAll::Hide() {
    SetAll(false);
}

void HideAll::SetAll(bool active) {
    for (const auto& obj : close)
        if (obj) obj->SetActive(active); // an object destroyed since is skipped
}
