/*
 * Recolours every face each frame, matching its list position against selectedLang.
 */
#include "frontend/PickerHighlight.hpp"

void PickerHighlight::Update() {
    if (!set) return;
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i]) faces[i]->color = static_cast<int>(i) == set->selectedLang ? chosen : other;
}
