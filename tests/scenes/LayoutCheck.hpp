#pragma once
// Finds widgets that sit on top of each other: two visible texts or buttons of one screen whose
// rectangles meet, neither inside the other's object. What the player sees as a caption under a button.

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

namespace layout_check {

inline void Collect(eng::GameObject* obj, std::vector<eng::GameObject*>& out) {
    if (!obj->activeSelf()) return;
    // A faded-out group is not on screen.
    if (const auto* group = obj->GetComponent<eng::CanvasGroup>(); group && group->alpha <= 0.0f) return;
    const auto* text = obj->GetComponent<eng::Text>();
    if ((text && !text->text.empty()) || obj->GetComponent<eng::Button>()) out.push_back(obj);
    for (std::size_t i = 0; i < obj->childCount(); ++i)
        Collect(obj->GetChild(i), out);
}

inline bool IsAncestor(const eng::GameObject* a, const eng::GameObject* b) {
    for (const eng::GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The part of obj's rectangle the player can see: clipped by every masking scroll view above it.
inline eng::UiRect Visible(const eng::GameObject* obj, const eng::RectTransform& rect) {
    eng::UiRect r = rect.WorldRect();
    for (const eng::GameObject* p = obj->parent(); p; p = p->parent())
        if (p->GetComponent<eng::RectMask2D>())
            if (const auto* mask = p->GetComponent<eng::RectTransform>())
                r = eng::UiRect::Intersect(r, mask->WorldRect());
    return r;
}

inline std::string Path(const eng::GameObject* obj) {
    std::string path = obj->name;
    for (const eng::GameObject* p = obj->parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

// One line per overlapping pair under `root` (widgets that fill `root` itself, like a tap-to-continue
// curtain, are the screen, not a widget on it, and are left out).
inline std::vector<std::string> Overlaps(eng::GameObject* root) {
    std::vector<eng::GameObject*> widgets;
    Collect(root, widgets);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            eng::GameObject *a = widgets[i], *b = widgets[j];
            if (a == root || b == root || IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const auto* ra = a->GetComponent<eng::RectTransform>();
            const auto* rb = b->GetComponent<eng::RectTransform>();
            if (!ra || !rb) continue;
            const eng::UiRect cut = eng::UiRect::Intersect(Visible(a, *ra), Visible(b, *rb));
            if (cut.w > 0.5f && cut.h > 0.5f)
                found.push_back(Path(a) + " and " + Path(b) + " meet in " + std::to_string(cut.w) + " x " +
                                std::to_string(cut.h));
        }
    }
    return found;
}

} // namespace layout_check
