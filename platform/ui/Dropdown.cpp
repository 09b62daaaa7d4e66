/*
 * Keeps a chosen index and shows the options in a temporary list on a canvas of its own. A click
 * toggles Show and Hide; a click on a row closes the list and then goes through SetValue, the path
 * that notifies listeners. list_ and optionObjects_ follow the open list, and Hide empties both.
 */
#include "platform/ui/Dropdown.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

namespace eng {

namespace {
// The opened list is its own canvas above every other one.
constexpr int kListSortingOrder = 30000;
} // namespace

// With 3 options 7 becomes 2 and -1 becomes 0. No options must be handled first, as std::clamp
// needs an upper bound not below the lower.
int Dropdown::Clamp(int v) const {
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int v, bool notify) {
    const int nv = Clamp(v);
    // Compared after clamping: with 3 options and value_ 2, setting 9 gives 2 again and notifies
    // nobody.
    const bool changed = nv != value_;
    value_ = nv;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options may have shrunk since value_ was set; this correction is silent.
    value_ = Clamp(value_);
    if (Text* t = captionText.get())
        t->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)].text;
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    const UiRect r = UiSystem::WorldRect(gameObject());
    // Rows as tall as the control, lower when that many would not fit on the canvas, so every option
    // can be reached.
    const float canvasH = Canvas::Height();
    const float count = static_cast<float>(options.size());
    // On a canvas 1920 high, 30 options of a control 100 high get rows of 64.
    const float rowH = std::max(1.0f, std::min(r.h, canvasH / count));
    const float listH = rowH * count;

    GameObject* list = GameObject::Create(gameObject()->name + " List");
    list->AddComponent<Canvas>()->sortingOrder = kListSortingOrder;
    // A clear full-canvas blocker: tapping outside the options closes the list.
    list->AddComponent<RectTransform>()->Stretch();
    list->AddComponent<Image>()->color = Color::Clear();
    // The listeners may outlive this control, so they hold a Ref and check it instead of keeping
    // this.
    Ref<Dropdown> self(this);
    auto* blocker = list->AddComponent<Button>();
    blocker->tintByState = false;
    blocker->onClick.AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    GameObject* panel = GameObject::Create("Options", list);
    // Below the control, or above it when there is no room on the canvas, or as low as it fits.
    float top = r.y + r.h;
    // Control at 1700, 100 high, canvas 1920: a list of 600 would end at 2400, so it goes above,
    // at 1100; one of 1800 fits neither way and starts at 120.
    if (top + listH > canvasH) top = r.y - listH >= 0.0f ? r.y - listH : std::max(0.0f, canvasH - listH);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = prt->pivot = {0.0f, 0.0f};
    prt->sizeDelta = {r.w, listH};
    prt->SetAnchoredPosition({r.x, top});
    panel->AddComponent<Image>()->color = listColor;

    optionObjects_.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* row = GameObject::Create(options[i].text, panel);
        auto* rt = row->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->sizeDelta = {r.w, rowH};
        rt->SetAnchoredPosition({0.0f, rowH * static_cast<float>(i)});
        auto* bg = row->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.3f, 0.3f, 0.36f, 1.0f} : listColor;
        auto* label = row->AddComponent<Text>(options[i].text);
        label->alignment = TextAnchor::MiddleCenter;
        label->color = optionTextColor;
        label->fontSize = optionFontSize;
        label->raycastTarget = false;
        auto* b = row->AddComponent<Button>();
        b->targetGraphic = bg;
        const int index = static_cast<int>(i);
        b->onClick.AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                // Closed first, so listeners to the value change already find the list gone.
                d->Hide();
                d->SetValue(index);
            }
        });
        optionObjects_.emplace_back(row);
    }
    list_ = list;
}

void Dropdown::Hide() {
    // With no list open this only resets the members.
    if (GameObject* list = list_.get()) {
        list->SetActive(false);
        GameObject::Destroy(list);
    }
    list_ = nullptr;
    optionObjects_.clear();
}

std::vector<GameObject*> Dropdown::OptionObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : optionObjects_)
        if (GameObject* g = r.get()) out.push_back(g);
    return out;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    data.used = true;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is created without a parent, so it would not go away with this control by itself.
    Hide();
}

} // namespace eng
